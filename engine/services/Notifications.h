#pragma once
// Local notifications: repeating reminders scheduled by id, kept in the local
// record database (LocalRecords) so that a pending one outlives the run, as
// it does on a phone.
//
// Scheduling on an id that is already pending replaces it. Times run on the
// local clock (LocalClock). On the desktop nothing pops up: while a Runtime
// runs, a line is logged each time a pending notification would show, and
// the showing is recorded (shown()).
//
// `truckgame notifications list` prints the pending ones as JSON lines by id:
//   {"id":1,"title":"...","text":"...","smallIcon":"","largeIcon":"","channel":"",
//    "fireDelaySeconds":20,"repeatIntervalSeconds":20,"accentColor":[255,68,68,255],
//    "sound":true,"vibrate":true,"lights":true,"scheduledAt":"2024-03-01 10:00:00",
//    "next":"2024-03-01 10:00:20"}
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct NotificationColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const NotificationColor&) const = default;
};

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::string smallIcon;             // empty: the platform's default icon
  std::string largeIcon;             // empty: none
  std::string channel;               // empty: the platform's default channel
  double fireDelaySeconds = 0;       // from scheduling to the first showing
  double repeatIntervalSeconds = 0;  // between showings; 0 shows it once
  NotificationColor accentColor;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  bool operator==(const LocalNotification&) const = default;
};

struct ScheduledNotification {
  LocalNotification notification;
  int64_t scheduledAtMs = 0;  // local clock, ms since 1970-01-01 UTC
  int64_t firstAtMs = 0;
  int64_t repeatMs = 0;
  // The next showing at or after `nowMs`; nothing for a one-off already shown.
  std::optional<int64_t> nextAtOrAfter(int64_t nowMs) const;
  // The latest showing at or before `nowMs`; nothing before the first.
  std::optional<int64_t> latestAtOrBefore(int64_t nowMs) const;
};

struct ShownNotification {
  int id = 0;
  std::string title;
  std::string text;
  int64_t atMs = 0;  // the showing's due time
};

class Notifications {
 public:
  static void schedule(const LocalNotification& notification);
  // True when a notification with that id was pending.
  static bool cancel(int id);
  static void cancelAll();
  // Pending notifications by id. One-off notifications whose time has passed
  // have been shown and are no longer pending.
  static std::vector<ScheduledNotification> pending();
  static std::optional<ScheduledNotification> find(int id);

  // Showings noticed while a Runtime ran, oldest first (desktop stand-in for
  // the system tray).
  static const std::vector<ShownNotification>& shown();
  static nlohmann::json toJson(const ScheduledNotification& n);
  static nlohmann::json shownJson();

  // Looks for due showings now (the frame does this in its input phase).
  static void poll();
};

// `truckgame notifications list`. Exit code 0 done, 1 unreadable file, 2 bad usage.
int runNotificationsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                            std::ostream& err);

}  // namespace engine
