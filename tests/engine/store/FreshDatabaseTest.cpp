// A database made fresh skips SQLite's per-step syncs; what it leaves must be
// the same as the slow way: the tables, the write-ahead log, and a connection
// that syncs every later write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempDir.h"
#include "engine/store/FreshDatabase.h"

namespace {

int queryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  int v = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    v = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return v;
}

TEST(FreshDatabase, LeavesTheTablesTheLogAndFullSyncsAndRollsBackABadSchema) {
  testing_support::TempDir dir;
  const std::string path = dir.file("fresh.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::string mode;
  ASSERT_EQ(engine::makeFreshDatabase(db, path, "CREATE TABLE t (k TEXT PRIMARY KEY);PRAGMA user_version=3;", mode),
            SQLITE_OK);
  EXPECT_EQ(mode, "wal");
  EXPECT_EQ(queryInt(db, "PRAGMA synchronous"), 2) << "later writes must be synced (FULL)";
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO t VALUES ('a')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  // Another connection finds it all.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(queryInt(db, "PRAGMA user_version"), 3);
  EXPECT_EQ(queryInt(db, "SELECT count(*) FROM t"), 1);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);

  // A schema that fails half way leaves no table behind, so the file is still fresh the next time.
  const std::string bad = dir.file("bad.db");
  ASSERT_EQ(sqlite3_open(bad.c_str(), &db), SQLITE_OK);
  EXPECT_NE(engine::makeFreshDatabase(db, bad, "CREATE TABLE u (k);CREATE TABLE u (k);", mode), SQLITE_OK);
  EXPECT_EQ(queryInt(db, "SELECT count(*) FROM sqlite_schema"), 0);
  EXPECT_EQ(sqlite3_get_autocommit(db), 1) << "the transaction is not left open";
  sqlite3_close(db);
}

}  // namespace
