/*
 * Keeps the scheduled notifications both as rows in the record database and as a cache in memory
 * sorted by id, and works out from the clock which are due. Methods that use the schedule go
 * through fresh(), which reads the rows again when LocalRecords reports another generation;
 * scheduling and cancelling then change both places. In each frame of a Runtime that has the
 * watcher, poll() turns due times into log lines and ShownNotification entries, and lastShown
 * stops a due time from being reported twice. The list command stays apart from this state and
 * reads through a read-only connection of its own.
 */
#include "engine/services/Notifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/LocalClock.h"
#include "engine/services/LocalRecords.h"
#include "engine/store/SqlStatement.h"

namespace engine {
namespace {

// The order is a contract: readAll() reads these as columns 0 to 15 and schedule() binds them as
// parameters 1 to 16, so a column added or moved here must change in both.
constexpr const char* kColumns =
    "id, title, body, small_icon, large_icon, channel, scheduled_ms, first_ms, repeat_ms,"
    " color_r, color_g, color_b, color_a, sound, vibrate, lights";

struct NotificationState {
  unsigned generation = ~0u;                 // of the record database the cache was read from
  std::vector<ScheduledNotification> cache;  // by id
  // Lets poll() tell a new due time from one already handled; fresh() also fills it with due times
  // that passed before the schedule was read.
  std::map<int, int64_t> lastShown;          // id -> due time of the last showing logged
  std::vector<ShownNotification> shown;
};

NotificationState& notificationState() {
  static NotificationState s;
  return s;
}

// Replacing the whole struct also drops the recorded showings and puts generation back to ~0u, so
// cached rows of an earlier database are not carried over.
ENGINE_RESET_STATIC(notificationState() = NotificationState{});

// Polls for due showings in the input phase of every frame.
class NotificationWatcher : public System {
 public:
  void input() override { Notifications::poll(); }
};

// Without a Runtime this does nothing, so a notification scheduled then is not polled by frames
// until a later schedule(), cancel(), cancelAll() or pending() call finds one.
void ensureWatcher() {
  if (Runtime::exists()) Runtime::current().system<NotificationWatcher>();
}

// SQLite returns a null pointer for a NULL column, from which a std::string must not be built;
// such a column reads as empty text.
std::string text(sqlite3_stmt* st, int col) {
  const auto* t = sqlite3_column_text(st, col);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// Clamps before narrowing: a stored 300 becomes 255, where the bare cast would wrap it to 44.
uint8_t byte(sqlite3_stmt* st, int col) {
  return static_cast<uint8_t>(std::clamp(sqlite3_column_int(st, col), 0, 255));
}

// A failed prepare, for example on a missing table, gives an empty list and puts SQLite's message
// in `error` when the caller passed one.
std::vector<ScheduledNotification> readAll(sqlite3* db, std::string* error) {
  std::vector<ScheduledNotification> out;
  SqlStatement st;
  const std::string sql = std::string("SELECT ") + kColumns + " FROM notifications ORDER BY id";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st.s, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    return out;
  }
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    ScheduledNotification s;
    LocalNotification& n = s.notification;
    n.id = sqlite3_column_int(st.s, 0);
    n.title = text(st.s, 1);
    n.text = text(st.s, 2);
    n.smallIcon = text(st.s, 3);
    n.largeIcon = text(st.s, 4);
    n.channel = text(st.s, 5);
    s.scheduledAtMs = sqlite3_column_int64(st.s, 6);
    s.firstAtMs = sqlite3_column_int64(st.s, 7);
    s.repeatMs = sqlite3_column_int64(st.s, 8);
    // The seconds are not stored but derived from the millisecond columns: a first showing 20000
    // ms after scheduling gives 20.0. schedule() does the same sum for its cached copy, so both
    // agree.
    n.fireDelaySeconds = static_cast<double>(s.firstAtMs - s.scheduledAtMs) / 1000.0;
    n.repeatIntervalSeconds = static_cast<double>(s.repeatMs) / 1000.0;
    n.accentColor = {byte(st.s, 9), byte(st.s, 10), byte(st.s, 11), byte(st.s, 12)};
    n.sound = sqlite3_column_int(st.s, 13) != 0;
    n.vibrate = sqlite3_column_int(st.s, 14) != 0;
    n.lights = sqlite3_column_int(st.s, 15) != 0;
    out.push_back(std::move(s));
  }
  return out;
}

bool deleteRow(int id) {
  sqlite3* db = LocalRecords::db();
  SqlStatement st;
  if (sqlite3_prepare_v2(db, "DELETE FROM notifications WHERE id = ?1", -1, &st.s, nullptr) != SQLITE_OK ||
      sqlite3_bind_int(st.s, 1, id) != SQLITE_OK || sqlite3_step(st.s) != SQLITE_DONE) {
    Log::error("Notifications: cancelling " + std::to_string(id) + " failed: " + sqlite3_errmsg(db));
    return false;
  }
  return true;
}

// A repeating notification is never spent, and a one-off due exactly at `now` is not spent yet.
bool spent(const ScheduledNotification& s, int64_t now) { return !s.nextAtOrAfter(now).has_value(); }

// Reads the database again when another one came into use. Showings that fell
// while the game was not running are not logged afterwards.
NotificationState& fresh() {
  NotificationState& s = notificationState();
  if (s.generation == LocalRecords::generation()) return s;
  std::string error;
  s.cache = readAll(LocalRecords::db(), &error);
  // Taken after db() was called, because that call may be the one that opens the connection. It is
  // set even when reading failed, so the error is logged once and not in every frame.
  s.generation = LocalRecords::generation();
  if (!error.empty()) Log::error("Notifications: reading the schedule failed: " + error);
  s.lastShown.clear();
  const int64_t now = LocalClock::nowMs();
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    if (spent(*it, now)) {
      deleteRow(it->notification.id);
      it = s.cache.erase(it);
      continue;
    }
    // Marks the latest past due time as handled, so poll() starts with the next one. With a first
    // showing at 20 s, repeats of 20 s and a read at 65 s, 60 s is marked and 80 s is the first to
    // be logged.
    if (auto last = it->latestAtOrBefore(now)) s.lastShown[it->notification.id] = *last;
    ++it;
  }
  return s;
}

int64_t toMs(double seconds, const char* what, int id) {
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::error("Notifications: " + std::string(what) + " of notification " + std::to_string(id) +
               " must be a number of seconds from 0; using 0");
    return 0;
  }
  // The cap of 1e12 seconds gives at most 1e15 ms, which fits an int64_t with ample room left for
  // adding the current time; llround() on an uncapped huge double could overflow.
  return static_cast<int64_t>(std::llround(std::min(seconds, 1e12) * 1000.0));
}

std::string localText(int64_t ms) {
  return LocalClock::formatLocal(LocalClock::TimePoint(std::chrono::milliseconds(ms)));
}

}  // namespace

std::optional<int64_t> ScheduledNotification::nextAtOrAfter(int64_t now) const {
  if (now <= firstAtMs) return firstAtMs;
  if (repeatMs <= 0) return std::nullopt;
  // Rounds the division up to the first repeat not before `now`. With firstAtMs 1000 and repeatMs
  // 300, now 1300 gives k = 599 / 300 = 1 and returns 1300, while now 1301 gives k = 600 / 300 = 2
  // and returns 1600.
  const int64_t k = (now - firstAtMs + repeatMs - 1) / repeatMs;
  return firstAtMs + k * repeatMs;
}

std::optional<int64_t> ScheduledNotification::latestAtOrBefore(int64_t now) const {
  if (now < firstAtMs) return std::nullopt;
  if (repeatMs <= 0) return firstAtMs;
  // Integer division rounds down here: with firstAtMs 1000 and repeatMs 300, now 1599 gives 599 /
  // 300 = 1 and returns 1300. The checks above rule out a negative difference and a division by
  // zero.
  return firstAtMs + (now - firstAtMs) / repeatMs * repeatMs;
}

void Notifications::schedule(const LocalNotification& n) {
  // Must come before the insert: it brings the cache in line with the current database, so the new
  // row is added to the right schedule.
  NotificationState& s = fresh();
  ScheduledNotification row;
  row.notification = n;
  row.scheduledAtMs = LocalClock::nowMs();
  row.firstAtMs = row.scheduledAtMs + toMs(n.fireDelaySeconds, "the delay", n.id);
  row.repeatMs = toMs(n.repeatIntervalSeconds, "the repeat interval", n.id);
  // A repeatMs of 0 means a one-off, so a tiny interval such as 0.0004 s, which rounds to 0 ms, is
  // raised to 1 ms to stay repeating.
  if (n.repeatIntervalSeconds > 0 && row.repeatMs == 0) row.repeatMs = 1;
  row.notification.fireDelaySeconds = static_cast<double>(row.firstAtMs - row.scheduledAtMs) / 1000.0;
  row.notification.repeatIntervalSeconds = static_cast<double>(row.repeatMs) / 1000.0;

  sqlite3* db = LocalRecords::db();
  SqlStatement st;
  // The upsert makes scheduling on a stored id overwrite every other column of that row, so no
  // separate delete is needed.
  const std::string sql = std::string("INSERT INTO notifications (") + kColumns +
                          ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)"
                          " ON CONFLICT (id) DO UPDATE SET title = excluded.title, body = excluded.body,"
                          " small_icon = excluded.small_icon, large_icon = excluded.large_icon,"
                          " channel = excluded.channel, scheduled_ms = excluded.scheduled_ms,"
                          " first_ms = excluded.first_ms, repeat_ms = excluded.repeat_ms,"
                          " color_r = excluded.color_r, color_g = excluded.color_g, color_b = excluded.color_b,"
                          " color_a = excluded.color_a, sound = excluded.sound, vibrate = excluded.vibrate,"
                          " lights = excluded.lights";
  // Once a step fails, `ok` stays false and the short-circuits skip the remaining binds and the
  // step, so a statement that was not prepared is never used and the logged message belongs to the
  // call that failed.
  bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &st.s, nullptr) == SQLITE_OK;
  auto bindText = [&](int i, const std::string& v) {
    ok = ok && sqlite3_bind_text(st.s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) == SQLITE_OK;
  };
  auto bindInt = [&](int i, int64_t v) { ok = ok && sqlite3_bind_int64(st.s, i, v) == SQLITE_OK; };
  bindInt(1, n.id);
  bindText(2, n.title);
  bindText(3, n.text);
  bindText(4, n.smallIcon);
  bindText(5, n.largeIcon);
  bindText(6, n.channel);
  bindInt(7, row.scheduledAtMs);
  bindInt(8, row.firstAtMs);
  bindInt(9, row.repeatMs);
  bindInt(10, n.accentColor.r);
  bindInt(11, n.accentColor.g);
  bindInt(12, n.accentColor.b);
  bindInt(13, n.accentColor.a);
  bindInt(14, n.sound);
  bindInt(15, n.vibrate);
  bindInt(16, n.lights);
  ok = ok && sqlite3_step(st.s) == SQLITE_DONE;
  if (!ok) Log::error("Notifications: storing notification " + std::to_string(n.id) + " failed: " + sqlite3_errmsg(db));

  // The run's view follows the request even if the file could not take it.
  auto it = std::find_if(s.cache.begin(), s.cache.end(), [&](const auto& c) { return c.notification.id >= n.id; });
  // The search stops at the first id not below the new one, which keeps the cache sorted: with ids
  // 1, 3 and 7, id 5 goes in before 7 and id 3 is replaced in place.
  if (it != s.cache.end() && it->notification.id == n.id) *it = row;
  else s.cache.insert(it, row);
  // Otherwise the last showing of the replaced schedule could hide the first one of the new
  // schedule in poll(), as when both fall on the same millisecond.
  s.lastShown.erase(n.id);
  ensureWatcher();
}

bool Notifications::cancel(int id) {
  NotificationState& s = fresh();
  ensureWatcher();
  auto it = std::find_if(s.cache.begin(), s.cache.end(), [&](const auto& c) { return c.notification.id == id; });
  // Runs even when the cache has no such id, which clears a row left in the file by an earlier
  // failed delete. The result still depends on the cache alone.
  deleteRow(id);
  s.lastShown.erase(id);
  if (it == s.cache.end()) return false;
  s.cache.erase(it);
  return true;
}

// Forgets the schedule but keeps the showings already recorded in `shown`.
void Notifications::cancelAll() {
  NotificationState& s = fresh();
  ensureWatcher();
  LocalRecords::exec("DELETE FROM notifications");
  s.cache.clear();
  s.lastShown.clear();
}

std::vector<ScheduledNotification> Notifications::pending() {
  ensureWatcher();
  const int64_t now = LocalClock::nowMs();
  std::vector<ScheduledNotification> out;
  // The filter is needed because a one-off whose time has just passed stays in the cache until the
  // next poll() logs and removes it.
  for (const auto& n : fresh().cache)
    if (!spent(n, now)) out.push_back(n);
  return out;
}

std::optional<ScheduledNotification> Notifications::find(int id) {
  for (auto& n : pending())
    if (n.notification.id == id) return n;
  return std::nullopt;
}

// Refers to the live list, which later polls append to, so references to its elements do not
// outlast a poll.
const std::vector<ShownNotification>& Notifications::shown() { return notificationState().shown; }

void Notifications::poll() {
  NotificationState& s = fresh();
  if (s.cache.empty()) return;
  const int64_t now = LocalClock::nowMs();
  std::vector<int> finished;
  for (const auto& n : s.cache) {
    // Only the latest due time counts, so repeats missed between two polls merge into one showing:
    // with a first at 20 s, repeats of 20 s and polls at 19 s and 65 s, only 60 s is recorded.
    const auto due = n.latestAtOrBefore(now);
    if (!due) continue;
    auto last = s.lastShown.find(n.notification.id);
    // Comparing with >= also keeps quiet when the clock was set back, until a due time later than
    // the last one logged comes up.
    if (last != s.lastShown.end() && last->second >= *due) continue;
    s.lastShown[n.notification.id] = *due;
    s.shown.push_back({n.notification.id, n.notification.title, n.notification.text, *due});
    Log::info("Notification " + std::to_string(n.notification.id) + " would show now: \"" + n.notification.title +
              "\": " + n.notification.text);
    // Collected first and removed after the loop, because erasing from the cache here would
    // invalidate the iteration.
    if (n.repeatMs <= 0) finished.push_back(n.notification.id);
  }
  for (int id : finished) {
    deleteRow(id);
    s.cache.erase(
        std::remove_if(s.cache.begin(), s.cache.end(), [&](const auto& c) { return c.notification.id == id; }),
        s.cache.end());
  }
}

nlohmann::json Notifications::toJson(const ScheduledNotification& s) {
  const LocalNotification& n = s.notification;
  nlohmann::json j = {
      {"id", n.id},
      {"title", n.title},
      {"text", n.text},
      {"smallIcon", n.smallIcon},
      {"largeIcon", n.largeIcon},
      {"channel", n.channel},
      {"fireDelaySeconds", n.fireDelaySeconds},
      {"repeatIntervalSeconds", n.repeatIntervalSeconds},
      {"accentColor", {n.accentColor.r, n.accentColor.g, n.accentColor.b, n.accentColor.a}},
      {"sound", n.sound},
      {"vibrate", n.vibrate},
      {"lights", n.lights},
      {"scheduledAt", localText(s.scheduledAtMs)},
  };
  // JSON null marks a one-off whose time has passed.
  if (auto next = s.nextAtOrAfter(LocalClock::nowMs())) j["next"] = localText(*next);
  else j["next"] = nullptr;
  return j;
}

nlohmann::json Notifications::shownJson() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& s : notificationState().shown)
    out.push_back({{"id", s.id}, {"title", s.title}, {"text", s.text}, {"at", localText(s.atMs)}});
  return out;
}

int runNotificationsCommand(const std::vector<std::string>& allArgs, const std::string& dataDir, std::ostream& out,
                            std::ostream& err) {
  std::span<const std::string> args(allArgs);
  if (!args.empty() && args[0] == "notifications") args = args.subspan(1);
  if (args.size() != 1 || args[0] != "list") {
    err << "usage: truckgame notifications list\n"
           "       prints every pending local notification as one JSON object a line, by id\n";
    return 2;
  }
  const std::string path = recordsPathFor(dataDir);
  std::string error;
  sqlite3* db = openRecordsReadOnly(path, error);
  if (!db) {
    // No connection and no error means the file does not exist: nothing was ever scheduled, so the
    // command succeeds without output.
    if (error.empty()) return 0;
    err << "notifications: cannot read " << path << ": " << error << "\n";
    return 1;
  }
  auto rows = readAll(db, &error);
  sqlite3_close_v2(db);
  // A record file without the notifications table counts as an empty schedule, not as a failure.
  if (!error.empty() && error.find("no such table") == std::string::npos) {
    err << "notifications: cannot read " << path << ": " << error << "\n";
    return 1;
  }
  const int64_t now = LocalClock::nowMs();
  for (const auto& r : rows)
    if (!spent(r, now))
      out << Notifications::toJson(r).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace engine
