#pragma once
// A database file just made (it has no tables yet), given its tables and the
// write-ahead log at a cost of two disk syncs: the file's and its folder's,
// once all is written. SQLite alone syncs at every step (the journal, the file,
// the folder, the log: seven syncs on a fresh data folder, for each of the
// settings and the records), which was most of a short run's disk time.
// Nothing is lost by not syncing the steps: the file holds nothing yet, and a
// file cut short by a power loss is found bad at the next start, moved aside
// and made again. The sync at the end makes the first real write as safe as
// any later one.
#include <string>

struct sqlite3;

namespace engine {

// Runs schemaSql (statements without a transaction of their own) in one
// transaction, switches the file to the write-ahead log, syncs the file and
// its folder and leaves the connection at synchronous=FULL. Returns the
// SQLite result (SQLITE_OK, or the failing step's code with the transaction
// rolled back); `mode` gets the journal mode the file ended in ("wal" when it
// took).
int makeFreshDatabase(sqlite3* db, const std::string& path, const std::string& schemaSql, std::string& mode);

}  // namespace engine
