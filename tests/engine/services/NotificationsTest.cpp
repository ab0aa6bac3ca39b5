// Local notifications: scheduling by id (the same id replaces), cancelling,
// the list command, a pending one outliving the run, and the desktop's
// "would show now" line when one falls due while the game runs.
#include "engine/services/Notifications.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/LocalClock.h"
#include "engine/services/LocalRecords.h"
#include "tests/engine/services/ServicesTempDir.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;

// Schedules local notifications, moves the local clock and checks what is pending and what has
// been shown. This helper builds the notification the tests share, with id 1 and a repeat equal to
// its delay, and they change single fields from there. A pending one is kept under its id, and
// once LocalRecords::open has named a data directory, a later run or the list command finds it
// there. Showing depends on frames: a test sets LocalClock, runs a frame and then reads shown().
LocalNotification reminder(std::string title, double seconds) {
  LocalNotification n;
  n.id = 1;
  n.title = std::move(title);
  n.text = "Keep going with your rescue missions!";
  n.fireDelaySeconds = seconds;
  n.repeatIntervalSeconds = seconds;
  n.accentColor = {255, 68, 68, 255};
  return n;
}

// Runs the list command on a directory and parses its output, one object a line. A caller that
// doesn't need the exit code leaves the pointer null. The error text is dropped, so a failed
// command may look like an empty list.
std::vector<nlohmann::json> listCommand(const std::string& dir, int* code = nullptr) {
  std::ostringstream out, err;
  const int rc = runNotificationsCommand({"notifications", "list"}, dir, out, err);
  if (code) *code = rc;
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
  services_test::TempDir dir;
};

TEST_F(NotificationsTest, ScheduleReplaceOnTheSameIdAndCancel) {
  Runtime rt;
  LocalClock::set("2024-03-01 10:00:00");
  // Read after the clock is set, as the first showing is counted from the set time.
  const int64_t t0 = LocalClock::nowMs();
  Notifications::schedule(reminder("Dunerig", 172800));
  LocalNotification other = reminder("Other", 60);
  other.id = 7;
  other.repeatIntervalSeconds = 0;
  other.largeIcon = "icon_large";
  other.sound = false;
  Notifications::schedule(other);
  Notifications::schedule(reminder("4 Days", 20));  // id 1 again: replaces

  auto pending = Notifications::pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].notification.id, 1);
  EXPECT_EQ(pending[0].notification.title, "4 Days") << "the later schedule replaces the earlier one";
  EXPECT_EQ(pending[0].notification.repeatIntervalSeconds, 20);
  // 20 seconds are 20000 ms. The second of tolerance covers the real time that passes between
  // reading t0 and scheduling, since a set clock keeps running.
  EXPECT_NEAR(static_cast<double>(pending[0].firstAtMs - t0), 20000, 1000);
  EXPECT_EQ(pending[0].notification.accentColor, (NotificationColor{255, 68, 68, 255}));
  EXPECT_EQ(pending[1].notification, [&] {
    LocalNotification expect = other;
    return expect;
  }()) << "every field is kept";

  EXPECT_TRUE(Notifications::cancel(1));
  EXPECT_FALSE(Notifications::cancel(1)) << "already gone";
  EXPECT_FALSE(Notifications::find(1));
  ASSERT_TRUE(Notifications::find(7));
}

TEST_F(NotificationsTest, APendingNotificationOutlivesTheRunAndIsListedByTheCommand) {
  {
    Runtime rt;
    ASSERT_TRUE(LocalRecords::open(dir.str()));
    Notifications::schedule(reminder("4 Days", 172800));
    LocalNotification gone = reminder("Cancelled", 100);
    gone.id = 2;
    Notifications::schedule(gone);
    // Cancelled in the same run, so the file must end up with one notification and not two.
    Notifications::cancel(2);
  }
  int code = -1;
  const auto lines = listCommand(dir.str(), &code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 1u);
  const auto& j = lines[0];
  EXPECT_EQ(j.at("id"), 1);
  EXPECT_EQ(j.at("title"), "4 Days");
  EXPECT_EQ(j.at("text"), "Keep going with your rescue missions!");
  EXPECT_EQ(j.at("fireDelaySeconds"), 172800);
  EXPECT_EQ(j.at("repeatIntervalSeconds"), 172800);
  EXPECT_EQ(j.at("accentColor"), nlohmann::json::array({255, 68, 68, 255}));
  EXPECT_EQ(j.at("largeIcon"), "");
  EXPECT_TRUE(j.at("sound") && j.at("vibrate") && j.at("lights"));
  EXPECT_TRUE(j.at("next").is_string());

  // The next run sees it, and cancels it as the game does when it starts.
  Runtime rt;
  // A new run knows nothing of the file until it opens the directory, so this has to come before
  // find.
  ASSERT_TRUE(LocalRecords::open(dir.str()));
  ASSERT_TRUE(Notifications::find(1));
  EXPECT_TRUE(Notifications::cancel(1));
  // The run still has the records open here, so the command must see the cancellation without
  // waiting for the run to end.
  EXPECT_TRUE(listCommand(dir.str()).empty());
}

TEST_F(NotificationsTest, ADueNotificationIsLoggedOncePerShowingWhileTheGameRuns) {
  Runtime rt;
  LocalClock::set("2024-03-01 10:00:00");
  // Each step sets the clock from this fixed start, so the time the test itself takes doesn't add
  // up over the steps.
  const auto start = LocalClock::now();
  Notifications::schedule(reminder("4 Days", 20));
  LocalNotification once = reminder("Once", 30);
  once.id = 3;
  once.repeatIntervalSeconds = 0;
  Notifications::schedule(once);

  struct Step {
    std::chrono::seconds at;
    size_t shownSoFar;
  };
  // The repeating one falls due at 20, 40, 60, 80 and 100 s, the one-off at 30 s. So 21 s has one
  // showing, 31 s two and 41 s three. From 45 to 100 s three more fall due, but a single frame
  // logs only the latest, which makes four.
  const Step steps[] = {{19s, 0}, {21s, 1}, {25s, 1}, {31s, 2}, {41s, 3}, {45s, 3}, {100s, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.at.count()) + " s");
    LocalClock::set(start + s.at);
    rt.frame(kFrameSeconds);
    EXPECT_EQ(Notifications::shown().size(), s.shownSoFar);
  }
  // A jump over several showings logs the latest once, not each one missed.
  EXPECT_EQ(Notifications::shown().back().title, "4 Days");
  // Showings are listed in the order they came: 20 s, then the one-off at 30 s.
  EXPECT_EQ(Notifications::shown()[1].title, "Once");
  EXPECT_TRUE(Log::contains("Notification 1 would show now: \"4 Days\""));
  EXPECT_FALSE(Notifications::find(3)) << "a one-off is gone once shown";
  EXPECT_TRUE(Notifications::find(1));
}

TEST_F(NotificationsTest, NextShowingFollowsTheRepeatInterval) {
  ScheduledNotification s;
  s.firstAtMs = 1000;
  s.repeatMs = 500;
  struct Case {
    int64_t now;
    std::optional<int64_t> next, latest;
  };
  // Showings fall at 1000, 1500, 2000 and so on. At 2600 the latest is 1000 + 3 * 500 = 2500 and
  // the next is 3000. Exactly on a showing, both answers are that showing, and before the first
  // there is no latest.
  const Case cases[] = {
      {0, 1000, std::nullopt}, {1000, 1000, 1000}, {1001, 1500, 1000}, {1500, 1500, 1500}, {2600, 3000, 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(s.nextAtOrAfter(c.now), c.next);
    EXPECT_EQ(s.latestAtOrBefore(c.now), c.latest);
  }
  s.repeatMs = 0;
  EXPECT_EQ(s.nextAtOrAfter(1001), std::nullopt) << "a one-off has no later showing";
}

TEST_F(NotificationsTest, BadTimesAreTakenAsZeroAndTheListCommandChecksItsWords) {
  Runtime rt;
  LocalNotification n = reminder("x", 60);
  // NaN is neither below nor above any limit, so a plain "less than 0" test would let it through.
  n.repeatIntervalSeconds = std::numeric_limits<double>::quiet_NaN();
  Notifications::schedule(n);
  auto p = Notifications::find(1);
  ASSERT_TRUE(p);
  // Only the bad field becomes 0. The notification is still scheduled, with its delay of 60 s
  // untouched.
  EXPECT_EQ(p->notification.repeatIntervalSeconds, 0) << "taken as a one-off";
  EXPECT_EQ(p->notification.fireDelaySeconds, 60);
  EXPECT_TRUE(Log::containsError("must be a number of seconds from 0"));

  std::ostringstream out, err;
  // Any word but "list" ends with code 2, and the usage goes to the error stream.
  EXPECT_EQ(runNotificationsCommand({"show"}, dir.str(), out, err), 2);
  EXPECT_NE(err.str().find("usage: truckgame notifications list"), std::string::npos);
}

}  // namespace
