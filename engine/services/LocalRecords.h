#pragma once
// The local record database shared by the analytics events and the scheduled
// notifications: an SQLite file `records.db` in the data directory.
//
// Until open() is called (and again after close(), and whenever a Runtime is
// made or torn down) the records live in a private in-memory database, so
// tests and tools never touch a real file by accident. A file that cannot be
// opened or is not a record database is moved aside (never overwritten) and
// the run goes on in memory; nothing here stops the game.
#include <string>

struct sqlite3;

namespace engine {

class LocalRecords {
 public:
  // Opens (and creates) dataDir/records.db. False when it fell back to memory.
  static bool open(const std::string& dataDir);
  // Back to a fresh in-memory database.
  static void close();
  static bool persistent();
  // The file in use; empty while in memory.
  static const std::string& path();

  // The connection, opened on first use; never null.
  static sqlite3* db();
  // Runs statements without results; false (logged) on failure.
  static bool exec(const char* sql);
  // Changes whenever another database comes into use (open, close), so that
  // readers keeping copies know to read again.
  static unsigned generation();
};

// dataDir/records.db.
std::string recordsPathFor(const std::string& dataDir);

// Opens a record file read-only for the support commands. Null when the file
// does not exist; on other failures null with `error` set.
sqlite3* openRecordsReadOnly(const std::string& path, std::string& error);

}  // namespace engine
