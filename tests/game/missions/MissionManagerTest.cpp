// The mission manager: reward and unlock, pause, crash flag, time-out offer,
// next button, reward figure, list modes and the attempt events.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/CompleteStars.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/TruckCollision.h"
#include "game/shell/Keys.h"
#include "game/shell/LevelStars.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using missiontest::MissionsFixture;
// The suite adds nothing to the fixture. Each test gets its own runtime, emptied settings and an
// emptied log; tests that loop over cases keep one runtime and call startMission again, so
// whatever a case leaves in the settings or the log stays until the loop clears it.
class MissionsManager : public MissionsFixture {};
using engine::Time;

// A completion class as the carrier levels write them.
struct FixtureLevelClear {
  // Set by a test to signal a win. The manager copies it into GameManagerzz::LevelClear and then
  // clears it here, so one win cannot leak into the next mission.
  static inline bool LevelClear = false;
};
MISSION_FLAG(LevelClear, FixtureLevelClear::LevelClear);

// Wins the running mission the way a completion component does and lets the
// completion sequence run.
void winByFlag(engine::Runtime& rt) {
  FixtureLevelClear::LevelClear = true;
  // 75 frames of 1/60 s are 1.25 s of real time. Counting frames matters because the sequence ends
  // with game time stopped by the complete screen.
  rt.runFrames(75);
}

// ---- reward and unlock ----------------------------------------------------------------

struct UnlockCase {
  const char* what;
  int mode;
  int level;
  // Highest unlocked index saved before the mission. It grows by one only when the level played
  // equals it: level 3 with 3 stored gives 4, level 1 with 3 stored stays 3.
  int storedUnlock;
  int expectedUnlock;
};

TEST_F(MissionsManager, CompletionPays2000AndUnlocksOnlyFromTheHighestIndex) {
  const UnlockCase cases[] = {
      {"beginner, highest unlocked level", 0, 3, 3, 4},
      {"beginner, a level below the highest", 0, 1, 3, 3},
      {"beginner, fresh store", 0, 0, 0, 1},
      {"extreme, highest unlocked level", 1, 2, 2, 3},
      {"extreme, a level below the highest", 1, 0, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this reset the extreme cases would find the beginner key written by the earlier
    // cases, and the check that the other list's key is 0 would fail.
    engine::Prefs::reset();
    keys::GameScore.set(500);
    (c.mode == 0 ? keys::UnlockBeginnerLevels : keys::UnlockExtremeLevels).set(c.storedUnlock);
    startMission(c.mode, c.level);
    winByFlag(rt);
    EXPECT_TRUE(GameManagerzz::LevelClear);
    EXPECT_TRUE(active("complete"));
    // The 500 stored above plus the fixture's TempFinalScore of 2000.
    EXPECT_EQ(keys::GameScore.get(), 2500);
    EXPECT_EQ((c.mode == 0 ? keys::UnlockBeginnerLevels : keys::UnlockExtremeLevels).get(), c.expectedUnlock);
    EXPECT_EQ((c.mode == 0 ? keys::UnlockExtremeLevels : keys::UnlockBeginnerLevels).get(), 0)
        << "the other list's key is left alone";
    EXPECT_FALSE(FixtureLevelClear::LevelClear) << "the level's flag is cleared once copied";
    // Two more seconds on the open complete screen, while LevelClear is still set, would expose a
    // second payment.
    play(2);
    EXPECT_EQ(keys::GameScore.get(), 2500) << "paid once";
  }
}

TEST_F(MissionsManager, AFlagSetWhilePausedIsCopiedAtOnceButTheSuccessWaits) {
  startMission(0, 1);
  rt.runFor(2);
  gm().PauseClick();
  EXPECT_EQ(Time::timeScale(), 0.f);
  FixtureLevelClear::LevelClear = true;
  // A single frame at time scale 0 is enough, so copying the flag does not depend on game time.
  // The success sequence does: it starts paying only after Resume.
  rt.frame(1.0 / 60);
  EXPECT_TRUE(GameManagerzz::LevelClear) << "copied in the next frame";
  EXPECT_FALSE(FixtureLevelClear::LevelClear);
  rt.runFrames(120);
  EXPECT_EQ(keys::GameScore.get(), 0) << "no reward while the pause screen is open";
  EXPECT_TRUE(active("pause"));
  EXPECT_FALSE(active("complete"));

  gm().Resume();
  play(1.2);
  EXPECT_EQ(keys::GameScore.get(), 2000);
  EXPECT_TRUE(active("complete"));
}

// ---- the timer ---------------------------------------------------------------------------

TEST_F(MissionsManager, TheTimerStandsWhileTheCrashFlagIsSet) {
  startMission(0, 1);
  rt.runFor(11);  // the timer starts 1 s after the manager
  // One second of delay and ten of counting take the 60 s limit to 50. The tolerance absorbs the
  // few frames startMission already ran.
  EXPECT_NEAR(gm().CarBustedtimer, 50, 0.1);
  TruckCollision::VehicleDropBool = true;
  // Twice the whole limit, so a timer that merely ran slower would also be caught.
  rt.runFor(120);
  EXPECT_NEAR(gm().CarBustedtimer, 50, 0.1) << "well past the limit, and still no time-out";
  EXPECT_FALSE(active("offer"));
  EXPECT_FALSE(GameManagerzz::MissionFailed);
  gm().DElayPlay();  // the rewind's play button clears the flag
  EXPECT_FALSE(TruckCollision::VehicleDropBool);
  rt.runFor(5);
  EXPECT_NEAR(gm().CarBustedtimer, 45, 0.1);
}

TEST_F(MissionsManager, TheOffersYesLetsTheTimerRunNegativeAndTheMissionStillWins) {
  startMission(0, 1);
  // 62 s covers the 1 s delay, the 60 s limit and one second to spare for the offer to open and
  // stop game time.
  play(missiontest::kTimeLimit + 2);
  EXPECT_TRUE(active("offer"));
  EXPECT_EQ(Time::timeScale(), 0.f);
  // The timer is held at exactly 0 for the offer, so the display shows no negative remainder until
  // the player accepts.
  EXPECT_EQ(gm().CarBustedtimer, 0.f);
  EXPECT_EQ(text("TimerText"), "00:00:00");

  gm().Yes_Click();
  EXPECT_FALSE(active("offer"));
  EXPECT_EQ(keys::RewardAdCallDB.get(), 1);
  rt.runFor(5.3);
  EXPECT_LT(gm().CarBustedtimer, -5.f);
  // The minus sign appears in the seconds field, since 5.3 s past zero still gives 00 minutes.
  // Only the first six characters are compared because the last field changes with every frame.
  EXPECT_EQ(text("TimerText").substr(0, 6), "00:-05") << text("TimerText");
  EXPECT_FALSE(active("offer")) << "offered once";
  EXPECT_FALSE(GameManagerzz::MissionFailed);

  winByFlag(rt);
  EXPECT_TRUE(active("complete"));
  EXPECT_EQ(keys::GameScore.get(), 2000);
}

TEST_F(MissionsManager, TheOffersNoFailsTheMissionWithTheFailEvents) {
  startMission(0, 2);
  play(missiontest::kTimeLimit + 2);
  ASSERT_TRUE(active("offer"));
  gm().No_Click();
  // Refusing the offer has to restart game time at once; the fail sequence then runs and stops it
  // again when its screen opens.
  EXPECT_EQ(Time::timeScale(), 1.f);
  play(0.7);
  EXPECT_TRUE(GameManagerzz::MissionFailed);
  EXPECT_TRUE(active("fail"));
  EXPECT_FALSE(active("offer"));
  EXPECT_EQ(Time::timeScale(), 0.f) << "the fail screen holds the game";
  // The attempt key is unset in a fresh store, so the failure is reported twice: once as the first
  // attempt and once overall.
  const std::vector<std::string> expected = {"beginner2_start", "fail_beginner2_1stattempt", "fail_beginner2_overall"};
  EXPECT_EQ(events(), expected);
}

// ---- the complete screen --------------------------------------------------------------------

struct NextCase {
  const char* what;
  int mode;
  int level;
  bool nextShown;
};

TEST_F(MissionsManager, TheNextButtonIsHiddenOnlyAtTheLastIndexOfItsOwnList) {
  // Indexes count from zero: 8 for the nine beginner records and 2 for the three extreme ones.
  // Beginner index 2 therefore still has a next level, which tells apart a check against the wrong
  // list.
  const int lastBeginner = missiontest::kBeginnerRecords - 1, lastExtreme = missiontest::kExtremeRecords - 1;
  const NextCase cases[] = {
      {"beginner, last index", 0, lastBeginner, false},
      {"beginner, the last extreme index: the extreme list's length is not the beginner's", 0, lastExtreme, true},
      {"beginner, another index", 0, 1, true},
      {"extreme, last index", 1, lastExtreme, false},
      {"extreme, another index", 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs::reset();
    startMission(c.mode, c.level);
    winByFlag(rt);
    ASSERT_TRUE(active("complete"));
    EXPECT_EQ(active("next"), c.nextShown);
  }
}

TEST_F(MissionsManager, NextStoresTheNextIndexAndReloadsTheGameplayScene) {
  startMission(0, 3);
  winByFlag(rt);
  gm().Next();
  EXPECT_EQ(keys::CurrentLevel.get(), 4);
  // The reload needs frames to happen. Afterwards gm() follows the static pointer to the new
  // manager, so a reference taken before Next must not be reused here.
  rt.frame(1.0 / 60);
  rt.runFrames(3);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(gm().Current_Level, 4) << "a fresh manager reads the new index";
  EXPECT_FALSE(GameManagerzz::LevelClear);
}

TEST_F(MissionsManager, TheRewardFigureCountsUpInRealTimeWhileTheCompleteScreenStopsTime) {
  startMission(0, 1);
  winByFlag(rt);
  ASSERT_TRUE(gm().counterBool);
  ASSERT_EQ(Time::timeScale(), 0.f) << "the complete screen stops game time";
  play(1.0);
  EXPECT_GT(gm().TempCurrentScore, 500.f) << "the figure moves although game time stands";
  EXPECT_LT(gm().TempCurrentScore, 2000.f) << "it counts up, it does not jump";
  EXPECT_EQ(text("ScoreText"), std::to_string(static_cast<int>(gm().TempCurrentScore)));
  play(1.2);
  // Exact equality holds because the count stops on the amount itself and does not overshoot it.
  EXPECT_EQ(gm().TempCurrentScore, 2000.f) << "the amount paid, within about two seconds";
  EXPECT_FALSE(gm().counterBool);
  EXPECT_EQ(text("ScoreText"), "2000");
}

TEST_F(MissionsManager, TheCompleteScreenRatesTheWinByTheTimeLeftAndKeepsTheBest) {
  struct Case {
    // The timer starts a second late, so driving 50 s leaves about 11 s of 60 (18 percent, one
    // star), 10 s leaves about 51 (85 percent, three) and 35 s leaves about 26 (43 percent, two).
    double driveSeconds;  // before the win, of the fixture's 60 s limit
    int stars, best;
  };
  // Without thresholds in the record: two stars from a quarter, three from half the limit left.
  for (const Case c : {Case{50, 1, 1}, Case{10, 3, 3}, Case{35, 2, 3}}) {
    // The settings are deliberately not reset between cases: the third win earns two stars, and
    // the best must still be the three from the second.
    SCOPED_TRACE(c.driveSeconds);
    startMission(0, 1);
    auto* stars = obj("complete")->addComponent<CompleteStars>();
    rt.runFor(c.driveSeconds);
    winByFlag(rt);
    ASSERT_TRUE(active("complete"));
    EXPECT_EQ(stars->earned(), c.stars);
    EXPECT_EQ(levelstars::best(0, 1), c.best);
  }
}

// ---- one screen at a time ----------------------------------------------------------------

TEST_F(MissionsManager, TheTimerPanelComesBackWhenPlayGoesOn) {
  startMission(0, 1);
  rt.runFor(2);
  gm().PauseClick();
  play(0.5);
  EXPECT_FALSE(active("timerPanel")) << "the pause view hides it";
  gm().Resume();
  play(0.5);
  EXPECT_TRUE(active("timerPanel")) << "back after the pause";

  obj("timerPanel")->setActive(false);  // as a full-screen ad's return leaves it
  play(0.2);
  EXPECT_TRUE(active("timerPanel")) << "back whenever play runs";
}

TEST_F(MissionsManager, AScreenThatIsUpPutsThePauseButtonAndTheControlsBeneathAway) {
  // The fixture's manager has no ArrestedPanel by default, so the override links it to the hidden
  // object that stands for a level's own screen.
  startMission(0, 1, {{"ArrestedPanel", "#arrest"}});
  rt.runFor(2);
  ASSERT_TRUE(active("pauseBtn"));
  ASSERT_TRUE(active("driving"));
  obj("arrest")->setActive(true);  // a level's own screen
  play(0.1);
  EXPECT_FALSE(active("pauseBtn"));
  EXPECT_FALSE(active("driving"));
  gm().PauseClick();
  play(0.1);
  EXPECT_FALSE(GameManagerzz::isPause) << "no pause screen over another screen";
  EXPECT_FALSE(active("pause"));
  obj("arrest")->setActive(false);
  play(0.1);
  EXPECT_TRUE(active("pauseBtn")) << "play goes on: they come back";
  EXPECT_TRUE(active("driving"));
}

TEST_F(MissionsManager, TheFailDialogueReplacesTheCrashText) {
  startMission(0, 1);
  rt.runFor(2);
  // Called with no offer open, this is a short way into the fail sequence without waiting for the
  // timer.
  gm().No_Click();
  rt.frame(1.0 / 60);
  EXPECT_TRUE(active("crashText")) << "the crash text leads up to the fail dialogue";
  play(1);
  ASSERT_TRUE(active("fail"));
  EXPECT_FALSE(active("crashText")) << "and does not stay under it";
}

TEST_F(MissionsManager, OnlyTheFirstBeginnerLevelsLeaveTheEngineToThePlayer) {
  struct Case {
    int mode, level;
    bool hint;
  };
  // In this order: a later level must not inherit the engine left off before.
  for (const Case c : {Case{0, 8, true}, Case{1, 0, false}, Case{0, 2, true}, Case{0, 9, false}}) {
    // startEngineWhenCreated is static and outlives the scene, so each mission start has to set it
    // again. Beginner index 8 shows the hint, index 9 does not.
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level));
    startMission(c.mode, c.level, {{"StartKillEngine", "#engineHint"}});
    EXPECT_EQ(engine::VehicleController::startEngineWhenCreated, !c.hint);
    EXPECT_EQ(active("engineHint"), c.hint);
  }
}

TEST_F(MissionsManager, AStoredTruckOutsideTheListFallsBackToTruckOne) {
  // startMission would overwrite the stored truck with 0, so its steps are repeated by hand. The
  // fixture lists a single truck, which makes 9 out of range; index 0 is what the log calls truck
  // 1.
  keys::TruckSelectDb.set(9);
  keys::GameMode.set(0);
  keys::CurrentLevel.set(1);
  scenes().provideScene("BeginnerMode", missiontest::gameplayScene());
  ASSERT_NE(scenes().loadSceneNow("BeginnerMode"), nullptr);
  for (int i = 0; i < 10 && !gm().AdditiveLevelScript; ++i) rt.frame(1.0 / 60);
  ASSERT_TRUE(gm().CurrentTrucks) << "the player has a vehicle";
  EXPECT_EQ(gm().TruckSelectionCounter, 0);
  EXPECT_TRUE(engine::Log::contains("No truck 9 in the mission's truck list: truck 1 drives instead"));
}

TEST_F(MissionsManager, ALevelTheGameDoesNotHaveGoesBackToTheMenu) {
  // The gameplay scene sits at build position 2, behind Filler0 and Filler1, so Filler1 holds
  // position 1. It needs content here for the manager to have a scene to load.
  scenes().provideScene("Filler1", {{"objects", nlohmann::json::array()}});  // the menu's position
  startMission(0, missiontest::kBeginnerRecords);
  play(1);
  EXPECT_TRUE(engine::Log::contains("No level record 9 in the beginner list"));
  ASSERT_NE(rt.findScene("Filler1"), nullptr);
  EXPECT_EQ(rt.findScene("BeginnerMode"), nullptr);
}

TEST_F(MissionsManager, TheLevelDataPassesTheLevelsOwnButtonsToTheManager) {
  startMission(0, 3, {{"DrivingControls", "#driving"}});
  ASSERT_TRUE(gm().AdditiveLevelScript);
  AdditivteLevelData& level = *gm().AdditiveLevelScript;
  obj("driving")->setActive(false);
  level.ShowDrivingControls();
  EXPECT_TRUE(active("driving"));
  EXPECT_FALSE(GameManagerzz::MissionFailed);
  // The failure flag is set within the call itself; no frame runs before the check.
  level.FailMission();
  EXPECT_TRUE(GameManagerzz::MissionFailed);
}

// ---- modes and events ---------------------------------------------------------------------

TEST_F(MissionsManager, AGameModeOtherThanBeginnerOrExtremeLoadsNoLevel) {
  for (int mode : {2, -1}) {
    SCOPED_TRACE(mode);
    engine::Prefs::reset();
    // No level scene ever hands itself over in these modes, so startMission uses up its ten frames
    // and returns normally.
    startMission(mode, 1);
    rt.runFor(2);
    EXPECT_EQ(rt.findScene("MissionTestLevel"), nullptr);
    EXPECT_FALSE(gm().AdditiveLevelScript);
    EXPECT_FALSE(gm().CurrentTrucks);
    EXPECT_TRUE(events().empty());
  }
}

TEST_F(MissionsManager, TheFirstAttemptKeyIsSharedByBothListsAndSendsOneFirstAttemptEvent) {
  // Fail extreme index 1, then clear beginner index 1.
  startMission(1, 1);
  // The failure stores the attempt under index 1 alone, without the mode. The settings must stay
  // as they are before the beginner mission, or it would count as a first attempt again.
  gm().No_Click();
  play(1);
  ASSERT_TRUE(active("fail"));
  EXPECT_EQ(keys::FirstAttempt(1).get(), 1);

  // events() reads the log, so clearing it drops the extreme mission's events from the comparison
  // below.
  engine::Log::clear();
  startMission(0, 1);
  winByFlag(rt);
  const std::vector<std::string> expected = {"beginner1_start", "clear_beginner1_overall"};
  EXPECT_EQ(events(), expected) << "no second _1stattempt for index 1";
}

TEST_F(MissionsManager, StartClearAndPauseEventsFollowTheRecordAndTheBuildPosition) {
  startMission(0, 1);
  gm().PauseClick();
  gm().Resume();
  winByFlag(rt);
  const std::vector<std::string> expected = {"beginner1_start", "beginner1_pause", "beginner1_resume",
                                             "clear_beginner1_1stattempt", "clear_beginner1_overall"};
  EXPECT_EQ(events(), expected);

  // The extreme pause event is sent only by gameplay scenes at positions 16 to 21.
  for (const auto& [position, sent] : {std::pair{16, true}, std::pair{21, true}, std::pair{22, false}}) {
    SCOPED_TRACE(position);
    engine::Log::clear();
    // The position equals the number of fillers placed before the gameplay scene: 16 fillers put
    // it at index 16. The list must be set before startMission loads the scene.
    setBuildPosition(position);
    startMission(1, 0);
    gm().PauseClick();
    std::vector<std::string> want = {"extreme0_start"};
    if (sent) want.push_back("extreme0_pause");
    // No frame is needed after PauseClick, because the event is logged during the call.
    EXPECT_EQ(events(), want);
  }
}

}  // namespace
