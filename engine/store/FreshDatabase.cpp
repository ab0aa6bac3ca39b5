/*
 * Sets up a new database with SQLite's own syncing off, then syncs the file and its folder once
 * and turns full syncing on for later writes.
 */
#include "engine/store/FreshDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

namespace engine {
namespace {

// Syncs what is written to a file (or a folder's list of names); false when it cannot be opened or synced.
bool syncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

int makeFreshDatabase(sqlite3* db, const std::string& path, const std::string& schemaSql, std::string& mode) {
  mode.clear();
  int rc = sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  // COMMIT is appended directly, so schemaSql must end with a semicolon.
  const std::string sql = "BEGIN IMMEDIATE;" + schemaSql + "COMMIT;";
  if ((rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
    // A failed statement can leave the transaction open; `rc` keeps the original error.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }
  // SQLite cannot enter WAL mode inside a transaction, so this follows the COMMIT. The row names
  // the mode now in force, which callers must check.
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    mode = text ? text : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return rc;
  if (path != ":memory:") {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!syncPath(path) || !syncPath(folder.string())) return SQLITE_IOERR_FSYNC;
  }
  return sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

}  // namespace engine
