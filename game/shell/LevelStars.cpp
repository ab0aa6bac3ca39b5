/*
 * Rates a win by the time left and keeps the best star count per mode and level in a SQLite table.
 * Both best and record first make sure the table exists, then run one short-lived Statement on the
 * connection that LocalRecords holds. A failure comes back as 0 from best and as false from
 * record.
 */
#include "game/shell/LevelStars.h"

#include <algorithm>
#include <string>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/services/LocalRecords.h"

namespace levelstars {
namespace {

bool ensureTable() {
  return engine::LocalRecords::exec(
      "CREATE TABLE IF NOT EXISTS level_stars (mode INTEGER NOT NULL, level INTEGER NOT NULL, "
      "stars INTEGER NOT NULL, PRIMARY KEY (mode, level))");
}

// A prepared statement with its two leading integer parameters bound.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(const char* sql, int mode, int level) {
    if (sqlite3_prepare_v2(engine::LocalRecords::db(), sql, -1, &s, nullptr) != SQLITE_OK) {
      engine::Log::error(std::string("Level stars: ") + sqlite3_errmsg(engine::LocalRecords::db()));
      s = nullptr;
      return;
    }
    sqlite3_bind_int(s, 1, mode);
    sqlite3_bind_int(s, 2, level);
  }
  // sqlite3_finalize accepts null, so a failed prepare needs no special case. Copying is deleted
  // because two owners would finalize the same statement twice.
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

}  // namespace

// The higher limit has to be tested first: with limits of 20 and 40 seconds, 40 left gives 3, 25
// gives 2 and 5 gives 1.
int starsFor(float timeLeft, float twoStars, float threeStars) {
  if (timeLeft >= threeStars) return 3;
  if (timeLeft >= twoStars) return 2;
  return 1;
}

int best(int mode, int level) {
  if (!ensureTable()) return 0;
  Statement q("SELECT stars FROM level_stars WHERE mode = ?1 AND level = ?2", mode, level);
  if (!q.s || sqlite3_step(q.s) != SQLITE_ROW) return 0;
  return std::clamp(sqlite3_column_int(q.s, 0), 0, kMaxStars);
}

bool record(int mode, int level, int stars) {
  if (!ensureTable()) return false;
  // With 2 stars stored, recording 3 stores 3 and recording 1 leaves 2.
  Statement q(
      "INSERT INTO level_stars (mode, level, stars) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (mode, level) DO UPDATE SET stars = MAX(stars, excluded.stars)",
      mode, level);
  if (!q.s) return false;
  // The lower bound is 1, so a recorded win stays distinct from the 0 that best returns for a
  // missing row.
  sqlite3_bind_int(q.s, 3, std::clamp(stars, 1, kMaxStars));
  if (sqlite3_step(q.s) != SQLITE_DONE) {
    engine::Log::error(std::string("Level stars not kept: ") + sqlite3_errmsg(engine::LocalRecords::db()));
    return false;
  }
  return true;
}

}  // namespace levelstars
