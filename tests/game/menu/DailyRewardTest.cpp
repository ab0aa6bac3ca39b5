// The daily reward: the ladder with its one-shot steps, the first start, the
// day check at 23 and 25 hours from both "PlayDate" forms, an unreadable
// date, and the countdown running past zero.
#include <chrono>
#include <optional>

#include "engine/services/LocalClock.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/menu/RewardClock.h"
#include "game/shell/Keys.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

using namespace std::chrono_literals;
using engine::LocalClock;

// The runtime sits in an optional so that a test can replace it halfway through. panel and reward
// point into the current runtime and hold only until restart(). Keys and clock are set first; the
// check then runs in the frame that start() plays.
class DailyRewardTest : public MenuTest {
 protected:
  // The reward panel with ten greyed-out days, a countdown and a coin text; not started.
  DailyRewardCheck& build() {
    panel = rt().createObject("RewardPanel");
    panel->setActive(false);
    reward = rt().createObject("Reward")->addComponent<DailyRewardCheck>();
    reward->DailyRewradPanel = panel;
    for (int i = 0; i < 10; ++i) reward->dullImage.emplace_back(rt().createObject("Dull" + std::to_string(i)));
    reward->TimeCountText = rt().createObject("Countdown")->addComponent<engine::Text>();
    reward->ScoreText = rt().createObject("Coins")->addComponent<engine::Text>();
    return *reward;
  }
  DailyRewardCheck& start() {
    if (!reward) build();
    rt().runFrames(1);
    return *reward;
  }
  // Not the first start: a reward day began `ago` before the clock's now.
  void dayBegan(std::chrono::seconds ago, bool firstStartForm = false) {
    // With FTime unset, the start would take the first-start path and write its own PlayDate.
    keys::FTime.set(1);
    // Reads the test clock, so LocalClock::set has to come before this call: at 08:00 on 12-23,
    // 23h gives 09:00 on 12-22.
    const auto when = LocalClock::now() - ago;
    keys::PlayDate.set(firstStartForm ? menu::firstStartDateText(when) : menu::laterDateText(when));
  }
  bool dull(int step) { return reward->dullImage[step]->activeSelf(); }
  // A fresh runtime and saved game, for one case of a table.
  void restart() {
    // start() builds only while reward is null, so a pointer left over here would lead it back
    // into the destroyed runtime.
    reward = nullptr;
    panel = nullptr;
    // The old runtime goes before the saved game is emptied, so nothing it might write while being
    // destroyed can reach the next case.
    runtime.reset();
    engine::Prefs::reset();
    runtime.emplace();
  }
  engine::Runtime& rt() { return *runtime; }

  std::optional<engine::Runtime> runtime{std::in_place};
  engine::GameObject* panel = nullptr;
  DailyRewardCheck* reward = nullptr;
};

TEST_F(DailyRewardTest, TheLadderGrantsByStepWithOneShotStepsAndWrapsAfterNine) {
  // Claims in a row from a fresh ladder: the coins each adds.
  const int expected[] = {
      100, 0,   500, 700, 900, 1100, 0,    1500, 1700, 2000,  // first round: steps 1 and 6 mark only
      100, 300, 500, 700, 900, 1100, 1300, 1500, 1700, 2000};
  DailyRewardCheck& r = build();
  keys::FTime.set(1);
  keys::ModesPanelOn.set(1);  // keep the start-up check out of the way
  start();
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("claim " + std::to_string(i + 1));
    const int before = keys::GameScore.get();
    // The key holds the step about to be claimed; claim 11 has i = 10 and expects step 0 again.
    EXPECT_EQ(keys::ClaimRewardDB.get(), i % 10);
    r.DailyReward_Claim_Btn_Click();
    EXPECT_EQ(keys::GameScore.get() - before, expected[i]);
    EXPECT_EQ(r.ScoreText->text, std::to_string(keys::GameScore.get()));
  }
  EXPECT_EQ(keys::BikeFivePurcahsed.get(), 1);
  EXPECT_EQ(keys::BikeElevenPurcahsed.get(), 1);
  EXPECT_EQ(keys::ClaimRewardDB.get(), 0);
}

TEST_F(DailyRewardTest, AStepOutsideTheLadderGrantsNothingButAdvances) {
  struct Case {
    int step, next;
  };
  DailyRewardCheck& r = build();
  keys::ModesPanelOn.set(1);
  start();
  // A step past nine falls back to 0, while a negative one just counts up by one. 9 is the
  // ordinary last step, which still pays its 2000 on top of the 5.
  for (const Case c : {Case{12, 0}, Case{9, 0}, Case{-3, -2}}) {
    keys::ClaimRewardDB.set(c.step);
    keys::GameScore.set(5);
    r.DailyReward_Claim_Btn_Click();
    EXPECT_EQ(keys::GameScore.get(), c.step == 9 ? 2005 : 5) << c.step;
    EXPECT_EQ(keys::ClaimRewardDB.get(), c.next) << c.step;
  }
}

TEST_F(DailyRewardTest, FirstStartOpensThePanelWithStepZeroAndClaimingGives100) {
  // An afternoon hour, since in the morning a 12-hour text and a 24-hour one would show the same
  // digits.
  LocalClock::set("2026-12-23 15:04:05");
  DailyRewardCheck& r = start();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(dull(0));
  EXPECT_TRUE(dull(1));
  EXPECT_EQ(keys::FTime.get(), 1);
  EXPECT_EQ(keys::PlayDate.get(), "12/23/2026 15:04:05") << "the first-start form, on the 24-hour clock";
  EXPECT_TRUE(r.dayDue());
  r.DailyReward_Claim_Btn_Click();
  EXPECT_EQ(keys::GameScore.get(), 100);
  EXPECT_EQ(keys::ClaimRewardDB.get(), 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(r.dayDue()) << "the same day cannot be claimed twice";
}

TEST_F(DailyRewardTest, TheDayCheckReadsBothDateForms) {
  struct Case {
    std::chrono::hours ago;
    bool firstStartForm;
    bool due;
  };
  // Elapsed hours count, not the calendar date: 23 hours before 08:00 is 09:00 the day before, and
  // still not due. The 13-hour case starts at 19:00; read as 07:00 it would be 25 hours old and
  // count as due.
  for (const Case c : {Case{23h, false, false}, Case{25h, false, true}, Case{25h, true, true}, Case{5h, true, false},
                       // an afternoon start 13 hours ago (19:00) is no new day yet
                       Case{13h, true, false}}) {
    SCOPED_TRACE(std::to_string(c.ago.count()) + " h, " + (c.firstStartForm ? "first-start form" : "later form"));
    restart();
    LocalClock::set("2026-12-23 08:00:00");
    keys::ClaimRewardDB.set(3);
    dayBegan(c.ago, c.firstStartForm);
    const std::string before = keys::PlayDate.get();
    DailyRewardCheck& r = start();
    EXPECT_EQ(panel->activeSelf(), c.due);
    EXPECT_EQ(keys::ClaimedDB.get(), c.due ? 1 : 0);
    EXPECT_EQ(r.TimeCountBool, !c.due);
    if (c.due) {
      // The restarted day is written in the later form even when the old text was in the
      // first-start form.
      EXPECT_EQ(keys::PlayDate.get(), menu::laterDateText(LocalClock::now())) << "the new day starts now";
      EXPECT_FALSE(dull(3));
      EXPECT_TRUE(dull(2));
    } else {
      EXPECT_EQ(keys::PlayDate.get(), before);
    }
  }
}

TEST_F(DailyRewardTest, TheRewardButtonShowsTheCountdownOrTheNextDay) {
  LocalClock::set("2026-12-23 10:00:00");
  // The day runs from 11:00 yesterday to 11:00 today, which leaves one hour.
  dayBegan(23h);
  keys::ClaimedDB.set(1);  // a day was detected before and closed without claiming
  DailyRewardCheck& r = start();
  r.DailRewardBtn_Click();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(keys::ClaimedDB.get(), 0);
  rt().runFrames(1);
  // The remainder is just under one hour by now and the fraction of a second is dropped, so it
  // reads 0:59:59 and not 1:0:0.
  EXPECT_EQ(r.TimeCountText->text, "0:59:59");
  EXPECT_FALSE(r.dayDue());

  r.DailyReward_Cancel_Btn_Click();
  EXPECT_FALSE(panel->activeSelf());
  LocalClock::set("2026-12-23 12:00:00");  // 25 hours after the day began
  // ClaimedDB is 0 by now, and a click would then only show the countdown; 1 sends it through the
  // day check.
  keys::ClaimedDB.set(1);
  r.DailRewardBtn_Click();
  EXPECT_TRUE(r.dayDue());
  EXPECT_EQ(keys::ClaimedDB.get(), 1);
  EXPECT_EQ(keys::PlayDate.get(), "2026-12-23 12:00:00");
}

TEST_F(DailyRewardTest, ClosingADueDayWithoutClaimingLosesItUntilTheNextDay) {
  LocalClock::set("2026-12-23 10:00:00");
  keys::ClaimRewardDB.set(4);
  dayBegan(25h);
  DailyRewardCheck& r = start();
  // Finding the day due has already moved PlayDate to now, which is why closing the panel costs
  // the day.
  ASSERT_TRUE(r.dayDue());
  r.DailyReward_Cancel_Btn_Click();
  EXPECT_EQ(keys::ClaimRewardDB.get(), 4) << "the ladder stays where it was";
  r.DailRewardBtn_Click();  // "ClaimedDB" 1: the check runs again, from the day that began just now
  EXPECT_FALSE(r.dayDue());
  EXPECT_EQ(keys::ClaimedDB.get(), 0);
  rt().runFrames(1);
  EXPECT_EQ(r.TimeCountText->text, "23:59:59");
}

TEST_F(DailyRewardTest, TheCountdownTurnsNegativeOnceTheDayRunsOut) {
  LocalClock::set("2026-12-23 10:00:00");
  // The day began at 10:00:02 yesterday, so two seconds are left.
  dayBegan(24h - 2s);
  DailyRewardCheck& r = start();
  r.DailRewardBtn_Click();
  rt().runFrames(1);
  EXPECT_EQ(r.TimeCountText->text, "0:0:1");
  // 10:00:07.5 is 5.5 seconds past the end. The display cuts toward zero, giving -5, and the half
  // second keeps a small clock step from tipping it into another second.
  LocalClock::set(LocalClock::parseLocal("2026-12-23 10:00:07").value() + 500ms);
  rt().runFrames(1);
  EXPECT_EQ(r.TimeCountText->text, "-0:-0:-5");
  r.DailyReward_Claimed_Btn_Click();
  // Seven seconds past the end: a display still running would read -0:-0:-7.
  LocalClock::set("2026-12-23 10:00:09");
  rt().runFrames(1);
  EXPECT_EQ(r.TimeCountText->text, "-0:-0:-5") << "the claimed button stops the display";
}

TEST_F(DailyRewardTest, AnUnreadableDayStartStopsTheCheck) {
  // Month 13, 30 February and hour 25 have the right shape but do not exist. The far years test
  // the range: a signed 64-bit count of nanoseconds since 1970 ends in 2262.
  for (const char* text : {"", "not a date", "13/45/2026 10:00:00", "2026-02-30 10:00:00", "12/23/2026 25:00:00 PM",
                           "12/23/2300 10:00:00", "2263-01-01 00:00:00", "01/01/1500 10:00:00"}) {  // beyond the clock
    SCOPED_TRACE(text);
    restart();
    keys::FTime.set(1);
    keys::PlayDate.set(text);
    DailyRewardCheck& r = start();
    r.DailRewardBtn_Click();  // "ClaimedDB" 0: the countdown would run, but has no date
    keys::ClaimedDB.set(1);
    r.dayCheck();
    rt().runFrames(2);
    EXPECT_EQ(r.TimeCountText->text, "");
    EXPECT_FALSE(r.dayDue());
    // The unreadable text is left as it was, not replaced by the current time as on a due day.
    EXPECT_EQ(keys::PlayDate.get(), text);
    EXPECT_TRUE(engine::Log::containsError("is not a date"));
  }
}

TEST_F(DailyRewardTest, NothingAtStartWhileTheModesPanelMarkerIsSet) {
  keys::ModesPanelOn.set(1);
  start();
  EXPECT_FALSE(panel->activeSelf());
  // Neither key is written, so the first start is still to come.
  EXPECT_FALSE(keys::FTime.isSet());
  EXPECT_FALSE(keys::PlayDate.isSet());
}

TEST(RewardClock, DateTextsAndTheCountdown) {
  engine::Runtime rt;
  const auto pm = engine::LocalClock::parseLocal("2026-07-04 21:05:09").value();
  EXPECT_EQ(menu::firstStartDateText(pm), "07/04/2026 21:05:09");
  EXPECT_EQ(menu::readPlayDate(menu::firstStartDateText(pm)), pm) << "the first-start form reads back exactly";
  EXPECT_EQ(menu::laterDateText(pm), "2026-07-04 21:05:09");
  EXPECT_EQ(menu::readPlayDate("07/04/2026 09:05:09 PM"), pm);
  EXPECT_EQ(menu::readPlayDate("7/4/2026 9:05:09 pm"), pm);
  EXPECT_EQ(menu::readPlayDate("2026-07-04 21:05:09"), pm);
  EXPECT_EQ(menu::readPlayDate("07/04/2026 09:05:09"), pm - 12h)
      << "the form earlier versions wrote still reads, its hour as it stands";

  struct Case {
    std::chrono::milliseconds remaining;
    const char* text;
  };
  // Parts are not padded, and milliseconds are cut off, not rounded. Hours stay below 24, so 25h
  // shows 1:0:0. A negative remainder puts a minus on each part, even on a zero one.
  for (const Case c : {Case{5h + 7min + 3s, "5:7:3"}, Case{0ms, "0:0:0"}, Case{23h + 59min + 59s + 999ms, "23:59:59"},
                       Case{-5s, "-0:-0:-5"}, Case{-(1h + 2min + 3s), "-1:-2:-3"}, Case{25h, "1:0:0"}})
    EXPECT_EQ(menu::countdownText(c.remaining), c.text);
}

}  // namespace
}  // namespace menutest
