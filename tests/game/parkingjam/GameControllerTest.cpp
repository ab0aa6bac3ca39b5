// The parking-jam mode in its real scene: level order, start, finish, skip,
// replay and pause, skins and coins, the hint, and the saved values and level
// files it must survive.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/parkingjam/GameController.h"
#include "game/parkingjam/LevelGenerator.h"
#include "game/parkingjam/ParkingjamMnager.h"
#include "game/parkingjam/PuzzleData.h"
#include "game/parkingjam/PuzzleHint.h"
#include "game/parkingjam/PuzzleLevelController.h"
#include "game/parkingjam/PuzzleSolver.h"
#include "game/parkingjam/PuzzleSpawner.h"
#include "game/parkingjam/PuzzleStore.h"
#include "game/parkingjam/PuzzleTouchHandler.h"
#include "game/shell/Keys.h"

namespace {

using namespace jam;

// Gives each test a fresh Runtime and a common way to drive the scene. Saved values a test wants
// the scene to start from must be set before load(), because the controller reads and repairs them
// while loading. After load() the tests act through taps, keys or direct calls on gc, then run
// frames or seconds so that animations and delayed panels can happen. Prefs, the log and
// GameController's static members outlive one Runtime, which is why SetUp and TearDown reset
// shared state.
class ParkingJamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    // The log is shared by the whole process, so it starts empty here; otherwise logged() could
    // match a line left by an earlier test.
    engine::Log::clear();
    engine::Prefs::reset();
    // A fixed seed makes the random levels past the last one the same on each run.
    GameController::seedRandom(5);
  }
  void TearDown() override { engine::Prefs::reset(); }

  // Loads the scene and lets its first frames run.
  void load() {
    // The menu is a stub scene with one object, enough for Home to have somewhere to go. It must
    // be provided and listed before the loading starts.
    auto& scenes = rt.system<engine::SceneManager>();
    scenes.provideScene("MenuLiveFinal", nlohmann::json::parse(R"({"objects": [{"name": "InMenu"}]})"));
    scenes.setBuildList({"Startup", "MenuLiveFinal", "ParkingJam"});
    // ASSERT macros need a function returning void, and a failure leaves only this helper, not the
    // test that called it. The log goes into the message because it usually tells why a scene did
    // not load.
    ASSERT_NE(scenes.loadSceneNow("ParkingJam"), nullptr) << log();
    rt.runFrames(2);
    gc = GameController::instance;
    ASSERT_NE(gc, nullptr);
  }
  static std::string log() {
    std::string s;
    for (const auto& l : engine::Log::lines()) s += l.text + "\n";
    return s;
  }
  static bool logged(const std::string& text) { return engine::Log::contains(text); }
  // Walks the objects and keeps the first with this path. Inactive objects are visited too, which
  // lets active() answer false for a hidden panel instead of failing. A wrong path throws, and
  // gtest reports that as a failure of the test.
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* found = nullptr;
    rt.forEachObject([&](engine::GameObject& go) {
      if (!found && go.path() == path) found = &go;
    });
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  bool active(const std::string& path) { return object(path).activeInHierarchy(); }
  // The two frames let the button's effect settle before the caller looks. A test that needs the
  // state in between has to call the method behind the button directly.
  void tap(const std::string& path) {
    ASSERT_TRUE(rt.system<engine::UiSystem>().tap(object(path))) << path;
    rt.runFrames(2);
  }
  // Press and release each get a newFrame() and a frame of their own, so the game sees both edges
  // of the key. Two frames have passed when this returns.
  void key(const char* k) {
    engine::Input::newFrame();
    engine::Input::setKey(k, true);
    rt.runFrames(1);
    engine::Input::newFrame();
    engine::Input::setKey(k, false);
    rt.runFrames(1);
  }
  std::string levelText() { return object("Canvas/Hud/Level").getComponent<engine::Text>()->text; }
  PuzzleLevelController& lc() { return *gc->levelController; }
  // Swipes the cars out in the solver's order and waits for the complete panel.
  void win() {
    // The order is solved once, from the board as it stands at the start. No frame runs between
    // the swipes, so a car must give up its cells as soon as its swipe is accepted, not when it
    // has driven out of sight; otherwise the next car in the order would still be blocked.
    for (const auto& step : solve(lc().board()).order()) ASSERT_TRUE(lc().Swipe(step.car, step.forwards));
    // Long enough for the last car to drive out and for the two-second wait before the panel.
    rt.runFor(4);
  }
  // A database of n generated levels in place of the asset's.
  void useLevels(int n) { ASSERT_TRUE(gc->levelDatabase->load(writeLevelFile(generateDatabase(n, 3)), "test levels")); }

  engine::Runtime rt;
  // Borrowed from the loaded scene and null until load(). It must not be used once another scene
  // has replaced this one.
  GameController* gc = nullptr;
};

// The two waits bracket the panel's delay: it is still hidden about 2.5 s after the key and must
// be there about 4.5 s after it. The level ids count from 0 and the text on screen from 1, so
// "parking_jam_0" and "LEVEL 1" are the same level.
TEST_F(ParkingJamTest, FirstVisitPlaysLevelOneAndAWinShowsThePanelTwoSecondsLater) {
  load();
  EXPECT_EQ(levelText(), "LEVEL 1");
  EXPECT_FALSE(GameController::StartStage);
  EXPECT_TRUE(active("Canvas/Hud/SkipBtn"));
  EXPECT_EQ(lc().board().remaining(), 1);
  rt.runFor(1.5);
  key("w");  // the first level's one car, picked from the start
  rt.runFor(2.5);
  EXPECT_TRUE(GameController::WinStage);
  EXPECT_TRUE(logged("Analytics: parking_jam_0_complete"));
  EXPECT_FALSE(active("Canvas/Hud/PauseBtn"));
  EXPECT_FALSE(active("Canvas/CompletePanel"));
  rt.runFor(2);
  EXPECT_TRUE(active("Canvas/CompletePanel"));
  EXPECT_EQ(GameController::CoinsCount(), 20);  // the win's puzzle coins, never "GameScore"
  EXPECT_EQ(keys::GameScore.get(), 0);

  tap("Canvas/CompletePanel/Card/Next");
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  EXPECT_EQ(levelText(), "LEVEL 2");
  EXPECT_TRUE(logged("Analytics: parking_jam_1_start"));
  EXPECT_FALSE(active("Canvas/CompletePanel"));
  EXPECT_TRUE(active("Canvas/Hud/PauseBtn"));
  EXPECT_FALSE(GameController::WinStage);
}

TEST_F(ParkingJamTest, PastTheLastLevelLevelsComeAtRandomNeverTheSameTwiceInARow) {
  load();
  useLevels(30);
  GameController::setCurrentLevelId(29);
  GameController::setActualLevelId(29);
  // Two numbers part company here. The current id keeps counting, 29 to 30, and the screen shows
  // it plus one, LEVEL 31; the actual id is the database index, drawn from 0 to 29 without the one
  // just played.
  gc->CalculateNextLevel(true);
  EXPECT_EQ(GameController::CurrentLevelId(), 30);
  EXPECT_NE(GameController::ActualLevelId(), 29);
  EXPECT_EQ(levelText(), "LEVEL 31");
  // With 30 levels, a draw that forgot to leave out the last one would still get through 200
  // rounds without a repeat only about once in a thousand. Each round also adds one to the current
  // id, from 30 to 230.
  for (int i = 0; i < 200; ++i) {
    const int before = GameController::ActualLevelId();
    gc->CalculateNextLevel(false);
    ASSERT_NE(GameController::ActualLevelId(), before);
    ASSERT_GE(GameController::ActualLevelId(), 0);
    ASSERT_LT(GameController::ActualLevelId(), 30);
  }
  EXPECT_EQ(GameController::CurrentLevelId(), 230);

  // Back one level from a random one: the shown number drops to the index.
  const int actual = GameController::ActualLevelId();
  gc->PreviousLevel();
  // The bool subtracts 1 above level 0 and nothing at 0: index 17 gives 16, index 0 stays 0. The
  // current id then falls from 230 to that same index.
  EXPECT_EQ(GameController::ActualLevelId(), actual - (actual > 0));
  EXPECT_EQ(GameController::CurrentLevelId(), GameController::ActualLevelId());

  gc->FirstLevel();
  gc->PreviousLevel();  // at 0 nothing changes, level 0 starts again
  EXPECT_EQ(GameController::ActualLevelId(), 0);
  EXPECT_EQ(GameController::CurrentLevelId(), 0);
  EXPECT_EQ(lc().board().remaining(), 1);

  // The rule against repeats has to give way here, since leaving out the last level would leave
  // nothing to draw.
  useLevels(1);  // one level can only follow itself
  gc->CalculateNextLevel(false);
  EXPECT_EQ(GameController::ActualLevelId(), 0);
}

TEST_F(ParkingJamTest, SkipCountsAsAWinWithoutCoinsAndRestartsSendStartOnlyFromTheCompletePanel) {
  load();
  tap("Canvas/Hud/SkipBtn");
  EXPECT_TRUE(GameController::WinStage);
  EXPECT_TRUE(logged("Analytics: parking_jam_0_complete"));
  gc->SkipLevel();  // a second skip of the same level is no second completion
  rt.runFor(2.5);
  EXPECT_TRUE(active("Canvas/CompletePanel"));
  EXPECT_EQ(GameController::CoinsCount(), 0);
  EXPECT_FALSE(gc->spawner->AnyCarShown());

  // Cleared so that the start event found next can only come from this restart.
  engine::Log::clear();
  tap("Canvas/CompletePanel/Card/Restart");
  EXPECT_TRUE(logged("Analytics: parking_jam_0_start"));
  EXPECT_EQ(GameController::CurrentLevelId(), 0);
  rt.runFor(1);
  EXPECT_TRUE(gc->spawner->AnyCarShown());

  // Cleared again, because the restart above logged a "_start" that would spoil the check after
  // the pause panel's restart.
  engine::Log::clear();
  tap("Canvas/Hud/PauseBtn");
  EXPECT_TRUE(active("Canvas/PausePanel"));
  EXPECT_FALSE(active("Canvas/TutorialCanvas"));
  // Pausing does not stop the clock. The board is held still by refusing input, which the key
  // press below checks.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  key("w");  // the board takes no keys under the pause panel
  EXPECT_EQ(lc().board().remaining(), 1);
  tap("Canvas/PausePanel/Card/Restart");
  EXPECT_FALSE(logged("_start"));
  EXPECT_FALSE(active("Canvas/PausePanel"));
  EXPECT_TRUE(active("Canvas/TutorialCanvas"));
  // The tap ran only two frames, so the first replay is still under way and isReplaying is set. It
  // drops within the next second, and the win after it shows that the board takes swipes again.
  gc->ReplayLevel();  // while the replay runs a second one is refused
  EXPECT_TRUE(logged("a replay is already running"));
  rt.runFor(1);
  EXPECT_FALSE(gc->touchHandler->isReplaying);
  EXPECT_TRUE(gc->spawner->AnyCarShown());
  win();
  EXPECT_TRUE(active("Canvas/CompletePanel"));
}

TEST_F(ParkingJamTest, HomeLeavesForTheMenuAndTheNextVisitReplaysTheWonLevel) {
  load();
  gc->SkipLevel();
  rt.runFor(2.5);
  ASSERT_TRUE(active("Canvas/CompletePanel"));
  // Called directly rather than tapped, because tap() would run two frames and the scene would
  // already have changed before the loading panel could be seen.
  gc->manager->Home();
  EXPECT_TRUE(active("Canvas/LoadingPanel"));
  EXPECT_FALSE(active("Canvas/CompletePanel"));
  rt.runFrames(2);
  EXPECT_EQ(rt.activeScene()->name, "MenuLiveFinal");
  // The id moves on with Next, not with the win itself, so leaving from the complete panel keeps
  // level 0 for the next visit.
  EXPECT_EQ(GameController::ActualLevelId(), 0);
}

TEST_F(ParkingJamTest, BadSavedValuesFallBackWithALogLine) {
  // All five values are out of range and are set before load(), which has to replace them: both
  // level ids, the coins and the car skin become 0.
  GameController::setActualLevelId(500);
  GameController::setCurrentLevelId(-3);
  GameController::setCoinsCount(-40);
  GameController::setCarsSkinId(9);
  GameController::setEnvironmentSkinId(-1);
  load();
  EXPECT_TRUE(logged("saved level index 500 is not one of the 120 levels")) << log();
  EXPECT_TRUE(logged("no car skin 9, the default skin is used"));
  EXPECT_TRUE(logged("no environment skin -1"));
  EXPECT_EQ(GameController::ActualLevelId(), 0);
  EXPECT_EQ(GameController::CurrentLevelId(), 0);
  EXPECT_EQ(GameController::CoinsCount(), 0);
  EXPECT_EQ(GameController::CarsSkinId(), 0);
  ASSERT_NE(GameController::characterSkinProduct, nullptr);
  EXPECT_EQ(GameController::characterSkinProduct->id, 0);
  EXPECT_EQ(lc().board().remaining(), 1);
}

TEST_F(ParkingJamTest, BadLevelFilesLeaveOutTheBadLevelOrFallBackToBuiltInLevels) {
  load();
  LevelDatabase& db = *gc->levelDatabase;
  // A file that cannot be parsed makes load() return false, yet the database is not left empty:
  // two built-in levels take its place.
  EXPECT_FALSE(db.load("{ not json", "broken.json"));
  EXPECT_TRUE(logged("the level database broken.json cannot be read"));
  EXPECT_EQ(db.count(), 2);

  // Three good levels, of which the second and third are then damaged and a fourth is added that
  // cannot be solved. The log counts levels from 1, so f.levels[1] is reported as level 2.
  LevelFile f = generateDatabase(3, 3);
  f.levels[1].movableObjects.push_back(f.levels[1].movableObjects[0]);  // a car on top of another
  f.levels[2].depth += 1;                                               // figures that lie
  Level stuck;  // a car wedged between cones in the way of another: no way out
  stuck.size = {4, 4};
  stuck.movableObjects = {{f.carCatalogue[0], {1, 1}, 90}, {f.carCatalogue[0], {3, 1}, 0}};
  for (glm::ivec2 c : {glm::ivec2{0, 1}, {3, 0}, {3, 3}}) stuck.obstacles.push_back({f.obstacleCatalogue[0], c, 0});
  stuck.minSwipes = 2;
  stuck.depth = 1;
  f.levels.push_back(stuck);
  // One good level is enough for load() to succeed; the bad ones are dropped one by one with a
  // reason.
  EXPECT_TRUE(db.load(writeLevelFile(f), "bad.json"));
  EXPECT_TRUE(logged("level 2 of bad.json is left out: car")) << log();
  EXPECT_TRUE(logged("level 3 of bad.json is left out: it says"));
  EXPECT_TRUE(logged("level 4 of bad.json is left out: it cannot be cleared (cars 0, 1 stay blocked)"));
  EXPECT_EQ(db.count(), 1);
  // An index past the end still gives a level, and with one level left it can only be the first.
  EXPECT_EQ(&db.levelAt(7), &db.levelAt(0));
}

TEST_F(ParkingJamTest, SkinsAreBoughtWithPuzzleCoinsAndChangeEveryCar) {
  load();
  PuzzleStore& store = *gc->store;
  tap("Canvas/Hud/StoreBtn");
  ASSERT_TRUE(active("Canvas/StorePanel"));
  // The purse is followed from here: with 0 coins the purchase is refused, then 400 - 150 = 250,
  // reselecting costs nothing, and 250 - 200 = 50.
  tap("Canvas/StorePanel/Card/Product1");  // Taxi, 150 coins, with none
  EXPECT_EQ(GameController::CarsSkinId(), 0);
  EXPECT_FALSE(store.owned(store.products[1]));

  GameController::setCoinsCount(400);
  tap("Canvas/StorePanel/Card/Product1");
  EXPECT_EQ(GameController::CarsSkinId(), 1);
  EXPECT_EQ(GameController::CoinsCount(), 250);
  // Compares addresses: the chosen skin points into the store's own list, so that list must stay
  // in place while a skin is in use.
  EXPECT_EQ(GameController::characterSkinProduct, &store.products[1]);
  EXPECT_TRUE(gc->spawner->AnyCarShown());  // the cars came back in the new paint
  tap("Canvas/StorePanel/Card/Product0");   // the free one: owned, no charge
  tap("Canvas/StorePanel/Card/Product1");   // bought once, selected again for nothing
  EXPECT_EQ(GameController::CoinsCount(), 250);

  tap("Canvas/StorePanel/Card/Product5");  // Beach, 200
  EXPECT_EQ(GameController::EnvironmentSkinId(), 1);
  EXPECT_EQ(GameController::CoinsCount(), 50);
  tap("Canvas/StorePanel/Card/Close");
  EXPECT_FALSE(active("Canvas/StorePanel"));
}

TEST_F(ParkingJamTest, ACarSkinChosenOnTheStartScreenSpawnsNothingUntilPlay) {
  load();
  // Builds the start screen by hand, as load() goes straight into play: no cars out and StartStage
  // set. The skin is saved at once, but cars appear only with StartGame().
  gc->spawner->ReturnCars();
  GameController::StartStage = true;
  gc->SetCarSkin(gc->store->products[2]);
  EXPECT_EQ(GameController::CarsSkinId(), 2);
  EXPECT_FALSE(gc->spawner->AnyCarShown());
  gc->StartGame();
  EXPECT_TRUE(gc->spawner->AnyCarShown());
}

TEST_F(ParkingJamTest, AHintCostsCoinsAndPicksTheCarThatCanLeave) {
  GameController::setActualLevelId(9);
  GameController::setCurrentLevelId(9);
  load();
  PuzzleHint& hintButton = *object("PuzzleKit").getComponent<PuzzleHint>();
  // Without coins the hint is refused. With 45 it takes 30 and leaves 15.
  EXPECT_FALSE(hintButton.ShowHint());
  GameController::setCoinsCount(45);
  ASSERT_TRUE(hintButton.ShowHint());
  EXPECT_EQ(GameController::CoinsCount(), 15);
  // ShowHint() only selects the car and moves nothing, so asking the solver again on the same
  // board gives the step it chose.
  const auto step = hint(lc().board());
  ASSERT_TRUE(step);
  EXPECT_EQ(gc->touchHandler->selected(), step->car);
  key(step->forwards ? "w" : "s");
  EXPECT_FALSE(lc().board().present(step->car));
}

TEST_F(ParkingJamTest, ABlockedCarBouncesBackToWhereItStood) {
  GameController::setActualLevelId(1);
  GameController::setCurrentLevelId(1);
  load();
  const Board& b = lc().board();
  int blocked = -1;
  bool forwards = true;
  // Finds the first car and direction that probe() says is blocked. The break leaves only the
  // inner loop; the outer one ends because blocked is no longer negative.
  for (int c = 0; c < b.carCount() && blocked < 0; ++c)
    for (bool fw : {true, false})
      if (!b.probe(c, fw).exits) {
        blocked = c;
        forwards = fw;
        break;
      }
  ASSERT_GE(blocked, 0);
  PuzzleCar* car = gc->spawner->carObject(blocked);
  const glm::vec3 home = car->transform().position();
  // A blocked swipe still counts as accepted, because the car drives up to the obstacle and
  // returns. Its place on the board never changes.
  ASSERT_TRUE(lc().Swipe(blocked, forwards));
  EXPECT_FALSE(lc().Swipe(blocked, forwards));  // busy until it is back
  rt.runFor(2);
  EXPECT_EQ(car->state, PuzzleCar::State::Idle);
  EXPECT_LT(glm::length(car->transform().position() - home), 1e-3f);
  EXPECT_TRUE(b.present(blocked));
}

// A finger (the mouse) dragged over a car along its axis sends it; a drag that
// starts on a button is the button's, and the pad's buttons tap theirs.
TEST_F(ParkingJamTest, DragsOnTheBoardSwipeCarsAndPadButtonsTapTheirButtons) {
  GameController::setActualLevelId(4);
  GameController::setCurrentLevelId(4);
  load();
  rt.runFor(1.5);
  const Board& b = lc().board();
  // The first step of the solver's order can leave the board as it stands, so the drag needs no
  // other car moved first.
  const auto first = solve(b).order().front();
  PuzzleCar* car = gc->spawner->carObject(first.car);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The screen points are worked out from where the car is now, so it must have come to rest. The
  // press aims a little above the car's origin, and the drag ends 2 units along its axis, behind
  // it when the step is backwards.
  const glm::vec3 at = car->transform().position() + glm::vec3(0, 0.6f, 0);
  const glm::vec3 ahead = at + car->transform().forward() * (first.forwards ? 2.f : -2.f);
  const glm::vec2 from = glm::vec2(cam->worldToScreenPoint(at)), to = glm::vec2(cam->worldToScreenPoint(ahead));
  auto step = [&](glm::vec2 p, bool held) {  // one frame as a front end runs it
    engine::Input::newFrame();
    engine::Input::setPointer(p, held);
    rt.runFrames(1);
  };
  auto drag = [&](glm::vec2 a, glm::vec2 z) {
    step(a, true);
    step((a + z) * 0.5f, true);
    step(z, false);
  };
  // Selects some other car first, so that the tap has a visible effect. This needs a level with at
  // least two cars.
  gc->touchHandler->select(first.car == 0 ? 1 : 0);
  // Three pixels of movement are still a tap: the car is picked but stays on the board.
  drag(from, from + glm::vec2(3, 0));  // a tap picks it
  EXPECT_EQ(gc->touchHandler->selected(), first.car);
  EXPECT_TRUE(b.present(first.car));
  drag(from, to);
  EXPECT_FALSE(b.present(first.car)) << glm::length(to - from) << " px";

  key("gamepad lb");  // the hint, for coins the player has not got
  EXPECT_NE(object("Canvas/Hud/Message").getComponent<engine::Text>()->text.find("costs 30 coins"), std::string::npos);
}

}  // namespace
