/*
 * Writes named events to the analytics_events table and reads them back, for the running game and
 * for the export command. Both readers share readEvents, which orders by seq, but they get their
 * database differently: the game uses the one LocalRecords holds, while the command opens its own
 * read-only handle and closes it. In the game a database failure is logged, and in the command it
 * becomes a message and an exit code.
 */
#include "engine/services/Analytics.h"

#include <sqlite3.h>

#include <ctime>
#include <span>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/LocalClock.h"
#include "engine/services/LocalRecords.h"
#include "engine/store/SqlStatement.h"

namespace engine {
namespace {

std::string localTimeText(int64_t ms) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03d", buf, static_cast<int>(((ms % 1000) + 1000) % 1000));
  return out;
}

// On failure this returns the rows read so far and sets error, so a caller must check error and
// not just an empty result. error may be null.
std::vector<AnalyticsEvent> readEvents(sqlite3* db, std::string* error) {
  std::vector<AnalyticsEvent> out;
  SqlStatement st;
  if (sqlite3_prepare_v2(db, "SELECT seq, at_ms, name FROM analytics_events ORDER BY seq", -1, &st.s, nullptr) !=
      SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.seq = sqlite3_column_int64(st.s, 0);
    e.atMs = sqlite3_column_int64(st.s, 1);
    const auto* text = sqlite3_column_text(st.s, 2);
    e.name = text ? reinterpret_cast<const char*>(text) : "";
    out.push_back(std::move(e));
  }
  // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that the whole table was
  // read.
  if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
  return out;
}

}  // namespace

namespace {
uint64_t gLogCount = 0;
}  // namespace

uint64_t Analytics::logCount() { return gLogCount; }

// The count rises before the database is looked at, so it includes events that could not be
// stored. An empty name throws before counting.
void Analytics::logEvent(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("an analytics event needs a name");
  ++gLogCount;
  sqlite3* db = LocalRecords::db();
  if (!db) return;
  SqlStatement st;
  // The conditions run in order and stop at the first failure, so one message covers prepare, bind
  // and step. The name's length is passed because a string_view need not end in a zero byte.
  if (sqlite3_prepare_v2(db, "INSERT INTO analytics_events (at_ms, name) VALUES (?1, ?2)", -1, &st.s, nullptr) !=
          SQLITE_OK ||
      sqlite3_bind_int64(st.s, 1, LocalClock::nowMs()) != SQLITE_OK ||
      sqlite3_bind_text(st.s, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
      sqlite3_step(st.s) != SQLITE_DONE) {
    Log::error("Analytics: the event \"" + std::string(name) + "\" was not recorded: " + sqlite3_errmsg(db));
  }
}

std::vector<AnalyticsEvent> Analytics::events() {
  sqlite3* db = LocalRecords::db();
  if (!db) return {};
  std::string error;
  auto out = readEvents(db, &error);
  if (!error.empty()) Log::error("Analytics: reading the events failed: " + error);
  return out;
}

nlohmann::json Analytics::toJson(const AnalyticsEvent& e) {
  return {{"seq", e.seq}, {"atMs", e.atMs}, {"time", localTimeText(e.atMs)}, {"name", e.name}};
}

int runAnalyticsCommand(const std::vector<std::string>& allArgs, const std::string& dataDir, std::ostream& out,
                        std::ostream& err) {
  std::span<const std::string> args(allArgs);
  if (!args.empty() && args[0] == "analytics") args = args.subspan(1);
  if (args.size() != 1 || args[0] != "export") {
    err << "usage: truckgame analytics export\n"
           "       prints every recorded analytics event as one JSON object a line, oldest first\n";
    return 2;
  }
  const std::string path = recordsPathFor(dataDir);
  std::string error;
  sqlite3* db = openRecordsReadOnly(path, error);
  if (!db) {
    // No handle and no error text means there is nothing to export, which counts as success.
    if (error.empty()) return 0;  // nothing recorded yet
    err << "analytics: cannot read " << path << ": " << error << "\n";
    return 1;
  }
  auto events = readEvents(db, &error);
  sqlite3_close_v2(db);
  // A database without the events table is treated as one with no events: nothing is printed and
  // the exit code is 0.
  if (!error.empty() && error.find("no such table") == std::string::npos) {
    err << "analytics: cannot read " << path << ": " << error << "\n";
    return 1;
  }
  // Replacing invalid UTF-8 keeps one odd name from making dump throw and cutting the export
  // short.
  for (const auto& e : events)
    out << Analytics::toJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace engine
