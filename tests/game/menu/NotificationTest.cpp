// Reminder notifications: cancelled at start, scheduled on pause and resume
// ("4 Days") and while the back key is held ("Dunerig"), only while the
// progress keys run unbroken from level 2; the quick variant's 20 seconds.
#include "engine/core/Input.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Notifications.h"
#include "game/menu/AndLocalNotification.h"
#include "game/shell/Keys.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

// Checks which reminder is pending after a start, a pause, a resume or a held back key. Each test
// builds its own runtime, adds the component and runs a frame so that it starts, then triggers the
// event and reads the notification service. That service is static and not part of the runtime, so
// reminders are cancelled explicitly between steps. pending() returns a blank notification when
// none is found, so a missing reminder shows up as a mismatch in its fields.
engine::LocalNotification pending() {
  auto n = engine::Notifications::find(ReminderNotification::kId);
  return n ? n->notification : engine::LocalNotification{};
}

TEST_F(MenuTest, StartCancelsAndPauseOrResumeSchedulesTheTwoDayReminder) {
  engine::Runtime rt;
  engine::LocalClock::set("2026-12-23 10:00:00");
  engine::LocalNotification old;
  old.id = 1;
  old.title = "left over";
  old.fireDelaySeconds = 60;
  engine::Notifications::schedule(old);
  rt.createObject("Reminder")->addComponent<AndLocalNotification>();
  rt.runFrames(1);
  EXPECT_FALSE(engine::Notifications::find(1).has_value()) << "starting cancels a pending reminder";

  for (const bool paused : {true, false}) {
    // Cleared on each pass, so the resume case cannot pass on the reminder the pause case
    // scheduled.
    engine::Notifications::cancelAll();
    rt.applicationPause(paused);
    const engine::LocalNotification n = pending();
    EXPECT_EQ(n.title, "4 Days");
    EXPECT_EQ(n.text, "Don't leave the tourist stuck in the offroad, keep going with your rescue missions!");
    // 172800 s is 2 x 86400, two days, for the first delay and the repeat alike.
    EXPECT_DOUBLE_EQ(n.fireDelaySeconds, 172800);
    EXPECT_DOUBLE_EQ(n.repeatIntervalSeconds, 172800);
    EXPECT_EQ(n.accentColor, (engine::NotificationColor{255, 68, 68, 255}));
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "");
  }
}

TEST_F(MenuTest, HoldingTheBackKeySchedulesTheReminderUnderItsOwnTitle) {
  engine::Runtime rt;
  rt.createObject("Reminder")->addComponent<AndLocalNotification>();
  // The quick variant sits on a switched-off object, so the title checked below comes from the
  // other component.
  rt.createObject("Quick")->addComponent<AndLocalNotification2>()->gameObject().setActive(false);
  rt.runFrames(1);
  engine::Input::setKey("escape", true);
  rt.runFrames(1);
  EXPECT_EQ(pending().title, "Dunerig");
  engine::Input::setKey("escape", false);
  engine::Notifications::cancelAll();
  // With the key released and the list emptied, another frame must schedule nothing: the reminder
  // depends on the key being down now, not on an earlier press.
  rt.runFrames(1);
  EXPECT_FALSE(engine::Notifications::find(1).has_value());
}

TEST_F(MenuTest, TheQuickVariantRemindsEveryTwentySecondsAndIgnoresTheBackKey) {
  engine::Runtime rt;
  rt.createObject("Quick")->addComponent<AndLocalNotification2>();
  rt.runFrames(1);
  engine::Input::setKey("escape", true);
  rt.runFrames(2);
  engine::Input::setKey("escape", false);
  EXPECT_FALSE(engine::Notifications::find(1).has_value());
  rt.applicationPause(true);
  EXPECT_EQ(pending().title, "4 Days");
  EXPECT_DOUBLE_EQ(pending().fireDelaySeconds, 20);
  EXPECT_DOUBLE_EQ(pending().repeatIntervalSeconds, 20);
}

TEST_F(MenuTest, RemindersNeedTheLevelKeysToRunUnbrokenFromLevelTwo) {
  struct Case {
    std::vector<std::pair<int, int>> keys;  // level, value
    bool holds;
  };
  // A key of 1 must have every key from level 2 up to it at 1 as well: {2, 4} fails because 3 is
  // unset. Any other value breaks the run too, as {2: 2} shows, while no keys at all pass.
  const Case cases[] = {
      {{}, true},
      {{{2, 1}, {3, 1}, {4, 1}}, true},
      {{{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}}, true},
      {{{3, 1}}, false},
      {{{2, 1}, {4, 1}}, false},
      {{{2, 2}}, false},
      {{{14, 1}}, true},  // beyond the keys the condition reads
  };
  for (const Case& c : cases) {
    engine::Prefs::reset();
    engine::Runtime rt;
    for (auto [level, value] : c.keys) keys::UnlockedLevel(level).set(value);
    EXPECT_EQ(ReminderNotification::progressCondition(), c.holds) << ::testing::PrintToString(c.keys);
    rt.createObject("Reminder")->addComponent<AndLocalNotification>();
    // This frame starts the component, which cancels the reminder a passing case left behind; the
    // loop itself cancels nothing.
    rt.runFrames(1);
    rt.applicationPause(true);
    EXPECT_EQ(engine::Notifications::find(1).has_value(), c.holds) << ::testing::PrintToString(c.keys);
  }
}

}  // namespace
}  // namespace menutest
