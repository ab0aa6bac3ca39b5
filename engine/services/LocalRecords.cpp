/*
 * Keeps the analytics events and planned notifications in one SQLite database, and falls back to
 * memory when the file cannot be used. Opening closes the previous connection, prepares the file
 * and, if its content proves unusable, moves it aside and tries once more with a new one. The
 * connection, its path and a generation number live in one static state. An empty path means the
 * records are not on disk, whether the database is in memory or not open yet.
 */
#include "engine/services/LocalRecords.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/FreshDatabase.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;

// IF NOT EXISTS lets this text run again on a file that already has one or both tables.
// AUTOINCREMENT keeps the seq of a deleted event from being reused, and STRICT makes SQLite reject
// values that do not fit the column type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " at_ms INTEGER NOT NULL,"
    " name TEXT NOT NULL) STRICT;"
    "CREATE TABLE IF NOT EXISTS notifications ("
    " id INTEGER PRIMARY KEY,"
    " title TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " small_icon TEXT NOT NULL,"
    " large_icon TEXT NOT NULL,"
    " channel TEXT NOT NULL,"
    " scheduled_ms INTEGER NOT NULL,"
    " first_ms INTEGER NOT NULL,"
    " repeat_ms INTEGER NOT NULL,"
    " color_r INTEGER NOT NULL, color_g INTEGER NOT NULL, color_b INTEGER NOT NULL, color_a INTEGER NOT NULL,"
    " sound INTEGER NOT NULL, vibrate INTEGER NOT NULL, lights INTEGER NOT NULL) STRICT;";

// Owns the connection. The generation changes at every close and again when a file is opened, so
// compare it for equality only: it is no count of opens. The switch to memory inside db() leaves
// it as it is.
struct RecordsState {
  sqlite3* db = nullptr;
  std::string path;
  unsigned generation = 0;
  ~RecordsState() { closeDb(); }
  void closeDb() {
    // With close_v2, statements that are still unfinalized do not make the close fail; SQLite
    // frees the connection once the last of them is finalized.
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    path.clear();
    ++generation;
  }
};

RecordsState& recordsState() {
  static RecordsState s;
  return s;
}

ENGINE_RESET_STATIC(LocalRecords::close());

std::string stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Opens and prepares one database; on failure returns null with the SQLite code.
sqlite3* openPrepared(const std::string& where, int& rc, std::string& why) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(where.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&] {
    // The message belongs to the connection, so it is copied before the close. Without a
    // connection the text comes from the code alone.
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return failed();
  sqlite3_busy_timeout(db, 2000);
  int version = 0;
  sqlite3_stmt* st = nullptr;
  // SQLite opens files lazily, so a file that is no database usually passes the open and is first
  // noticed by this read.
  rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    version = sqlite3_column_int(st, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return failed();
  // CANTOPEN is chosen because badFile does not list it: a file with schema 2 stays where it is,
  // untouched, and this run's records go to memory instead of the file being moved aside.
  if (version > kSchemaVersion) {
    rc = SQLITE_CANTOPEN;
    why = "written by a newer version of the game (schema " + std::to_string(version) + ")";
    sqlite3_close_v2(db);
    return nullptr;
  }
  const std::string schema = std::string(kSchema) + "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
  // The records (events and planned notifications, nothing the player saves)
  // are written at NORMAL: with the write-ahead log a crash of the game loses
  // none of them and the file stays whole; only a power cut may take the last
  // few. Each event then costs no disk sync.
  auto normal = [&] { sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); };
  // Version 0 is what SQLite reports for a new file, but also for one whose version was never set.
  // Only a count of 0 objects takes the fresh path; with tables present, or when the count fails
  // (-1), the general steps below go on.
  if (version == 0 && where != ":memory:") {
    int objects = -1;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) objects = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (objects == 0) {
      std::string mode;
      if ((rc = makeFreshDatabase(db, where, schema, mode)) != SQLITE_OK) return failed();
      normal();
      return db;
    }
  }
  if (where != ":memory:") {
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    normal();
  }
  // A file at the current version that has its tables is opened without a
  // write, so it costs no sync; any other gets them, with the version, in one.
  if (version == kSchemaVersion) {
    int tables = 0;
    rc = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('analytics_events', 'notifications')",
        -1, &st, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) tables = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (tables == 2) return db;
  }
  // IMMEDIATE takes the write lock at the start, and the tables and version are committed
  // together, so no other connection sees the version without its tables.
  rc = sqlite3_exec(db, ("BEGIN IMMEDIATE;" + schema + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed();
  }
  return db;
}

// Tells damaged or foreign content from passing trouble: a locked, unreadable or unopenable file
// gives false and is not moved. The mask drops the extended part of a code, so 267 (11 + 256) is
// treated as 11, SQLITE_CORRUPT.
bool badFile(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // e.g. a table of the same name with other columns
      return true;
    default:
      return false;
  }
}

// Returns the new name, or an empty string when the rename failed. A taken name gets a counter:
// "records.db.bad-20240301-235950", then the same with "-1".
std::string moveAside(const std::string& path) {
  std::string target = path + ".bad-" + stamp();
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) target = path + ".bad-" + stamp() + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  // The side files go along under the new name, since a write-ahead log left behind would sit
  // beside the next database created at path.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code e2;
    if (fs::exists(path + suffix, e2)) fs::rename(path + suffix, target + suffix, e2);
  }
  return target;
}

void useMemory() {
  int rc = 0;
  std::string why;
  recordsState().db = openPrepared(":memory:", rc, why);
  if (!recordsState().db) Log::error("Records: the in-memory database failed: " + why);
}

}  // namespace

std::string recordsPathFor(const std::string& dataDir) { return (fs::path(dataDir) / "records.db").string(); }

bool LocalRecords::open(const std::string& dataDir) {
  close();
  RecordsState& s = recordsState();
  const std::string file = recordsPathFor(dataDir);
  std::error_code ec;
  // An error here is not checked; a missing folder shows up as a failed open just below.
  fs::create_directories(fs::path(file).parent_path(), ec);
  int rc = 0;
  std::string why;
  sqlite3* db = openPrepared(file, rc, why);
  if (!db && badFile(rc) && fs::exists(file, ec)) {
    const std::string aside = moveAside(file);
    if (!aside.empty()) {
      Log::error("Records: " + file + " is not a record database (" + why + "); moved it to " + aside);
      db = openPrepared(file, rc, why);
    }
  }
  if (!db) {
    Log::error("Records: cannot use " + file + " (" + why + "); keeping this run's records in memory");
    useMemory();
    return false;
  }
  s.db = db;
  s.path = file;
  ++s.generation;
  return true;
}

void LocalRecords::close() { recordsState().closeDb(); }

bool LocalRecords::persistent() { return !recordsState().path.empty(); }
const std::string& LocalRecords::path() { return recordsState().path; }
unsigned LocalRecords::generation() { return recordsState().generation; }

// Opens the in-memory database on first use, so records can be written without a prior open(). If
// that failed the result is null, and the next call tries again.
sqlite3* LocalRecords::db() {
  if (!recordsState().db) useMemory();
  return recordsState().db;
}

bool LocalRecords::exec(const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db(), sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  Log::error(std::string("Records: ") + (msg ? msg : "failed"));
  sqlite3_free(msg);
  return false;
}

// A missing file returns null with error left unchanged, which lets a caller that passed an empty
// string tell it from a failed open. The caller must close the returned connection; it is separate
// from the one LocalRecords holds.
sqlite3* openRecordsReadOnly(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return nullptr;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  return db;
}

}  // namespace engine
