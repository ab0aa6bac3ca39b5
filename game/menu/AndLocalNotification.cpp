/*
 * Schedules a repeating local reminder under one shared notification id. start() cancels the
 * pending one; pausing, resuming or, where the row allows it, the back key leads to schedule(),
 * which first asks progressCondition(). The delay comes from the subclass through delaySeconds().
 */
#include "game/menu/AndLocalNotification.h"

#include "engine/core/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/services/Notifications.h"
#include "game/shell/Keys.h"

namespace {
constexpr int kFirstLevel = 2, kLastLevel = 13;
constexpr engine::NotificationColor kAccent{255, 68, 68, 255};
}  // namespace

// Levels read 1,1,0,0 and so on pass, as do all zeros or all ones; 1,0,1 fails at the second 1,
// and a 2 fails at once.
bool ReminderNotification::progressCondition() {
  bool runEnded = false;
  for (int n = kFirstLevel; n <= kLastLevel; ++n) {
    const int v = keys::UnlockedLevel(n).get();
    if (v != 0 && v != 1) return false;
    if (v == 0) runEnded = true;
    else if (runEnded) return false;
  }
  return true;
}

void ReminderNotification::start() { engine::Notifications::cancel(kId); }

void ReminderNotification::update() {
  if (row_.backKeySchedules && engine::Input::getKey("escape")) schedule(kBackKeyTitle);
}

void ReminderNotification::onApplicationPause(bool) { schedule(kPauseTitle); }

void ReminderNotification::schedule(std::string_view title) {
  // A failed check returns before the service is touched, so a reminder already pending stays.
  if (!progressCondition()) return;
  engine::LocalNotification n;
  n.id = kId;
  n.title = title;
  n.text = kText;
  n.fireDelaySeconds = delaySeconds();
  n.repeatIntervalSeconds = delaySeconds();
  n.accentColor = kAccent;
  n.sound = n.vibrate = n.lights = true;
  engine::Notifications::schedule(n);
}

void AndLocalNotification::reflect(engine::Reflector<AndLocalNotification>& r) {
  r.field(reminderRow("AndLocalNotification").row.delayField, &AndLocalNotification::TwodayTime);
}
void AndLocalNotification2::reflect(engine::Reflector<AndLocalNotification2>& r) {
  r.field(reminderRow("AndLocalNotification2").row.delayField, &AndLocalNotification2::FourdayTime);
}

REGISTER_COMPONENT(AndLocalNotification)
REGISTER_COMPONENT(AndLocalNotification2)
