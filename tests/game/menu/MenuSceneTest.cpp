// The menu scene as a player meets it: it loads cleanly, every mode is two
// taps from the main panel, the lists hold their buttons and locks, the
// showroom starts a mission, and the reward panel opens on the first start().
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"
#include "engine/services/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/shell/Keys.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

using nlohmann::json;

// Drives the menu scene through taps and simulated frames, then checks panels, saved keys and the
// name of the active scene. A test writes its keys and clock first, calls load(), and from then on
// reaches objects by path through find(), shown() and tap(). All of them work on the one runtime
// the fixture owns. restart() replaces that runtime and wipes the saved keys, so a pointer from
// find() must not be kept across it.
class MenuSceneTest : public MenuTest {
 protected:
  // The scenes a menu visit can lead to, as empty stand-ins that say who they are.
  static constexpr const char* kModeScenes[] = {"BeginnerMode", "TruckPark01", "ForkLift",
                                                "ParkingJam",   "StuntLevels", "AnimalRescue"};

  // Each mode scene gets a single object, such as "InForkLift", so a mode has something to load
  // without its real content. The ASSERT here only leaves load() itself, which is why callers wrap
  // it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void load() {
    auto& scenes = rt().system<engine::SceneManager>();
    std::vector<std::string> list = {"MenuLiveFinal"};
    for (const char* s : kModeScenes) {
      list.push_back(s);
      scenes.provideScene(s, json{{"objects", json::array({json{{"name", std::string("In") + s}}})}});
    }
    scenes.setBuildList(list);
    ASSERT_NE(scenes.loadSceneNow("MenuLiveFinal"), nullptr) << log();
    rt().runFor(2.1);  // the start-up loading panel lifts after 2 s
  }
  static std::string log() {
    std::string s;
    for (const auto& l : engine::Log::lines()) s += l.text + "\n";
    return s;
  }
  // Matches a full path or its tail after a slash, so "Day1/Amount" cannot pick "Day10/Amount".
  // The first object visited wins, so a tail that fits several objects needs more of its path. A
  // miss throws instead of returning null, and the list test relies on that to find the end of a
  // list.
  engine::GameObject* find(const std::string& path) {
    engine::GameObject* found = nullptr;
    rt().forEachObject([&](engine::GameObject& go) {
      if (!found && (go.path() == path || go.path().ends_with("/" + path))) found = &go;
    });
    if (!found) throw std::runtime_error("no object " + path);
    return found;
  }
  bool shown(const std::string& path) { return ui().inView(*find(path)); }
  // A refused tap is recorded as a failure but only ends this helper, so the calling test carries
  // on. The two frames let the menu react before the next check or tap.
  void tap(const std::string& path) {
    ASSERT_TRUE(ui().tap(*find(path))) << path << " cannot be tapped";
    rt().runFrames(2);
  }
  engine::UiSystem& ui() { return rt().system<engine::UiSystem>(); }
  std::string activeScene() { return rt().activeScene() ? rt().activeScene()->name : ""; }

  // The order matters: the old runtime goes first, so anything it saves while closing is wiped
  // too, and the new one is built when the keys are already empty.
  void restart() {
    runtime.reset();
    engine::Prefs::reset();
    runtime.emplace();
  }
  engine::Runtime& rt() { return *runtime; }
  // Built together with the fixture, so a test that never calls restart() can use rt() at once.
  // The optional lets restart() destroy and rebuild it in place.
  std::optional<engine::Runtime> runtime{std::in_place};
};

TEST_F(MenuSceneTest, LoadsWithoutErrorsAndOpensTheRewardOnTheFirstStart) {
  // Pins the date so the daily reward does not depend on the day the test runs.
  engine::LocalClock::set("2026-12-23 10:00:00");
  ASSERT_NO_FATAL_FAILURE(load());
  EXPECT_FALSE(engine::Log::containsError("")) << log();
  EXPECT_TRUE(shown("DailyRewardPanel/Card/Claim"));
  EXPECT_EQ(find("Day1/Amount")->getComponent<engine::Text>()->text, "100");
  EXPECT_EQ(find("Day10/Amount")->getComponent<engine::Text>()->text, "2000");
  tap("DailyRewardPanel/Card/Claim");
  // Day 1 pays its 100 into an empty purse; the saved key and the coin display must agree.
  EXPECT_EQ(keys::GameScore.get(), 100);
  EXPECT_EQ(find("Coins/Amount")->getComponent<engine::Text>()->text, "100");
  EXPECT_FALSE(shown("DailyRewardPanel/Card"));
  EXPECT_EQ(keys::ControlSelect.get(), 1);
}

TEST_F(MenuSceneTest, EveryModeIsTwoTapsFromTheMainPanel) {
  struct Case {
    const char* card;
    const char* opens;  // a level list's first tile, or the scene loaded
  };
  // Parking jam is the one mode without a level list: its card loads the scene directly.
  const Case cases[] = {{"Beginner", "BeginnerSelectLevelPanel/Level1"},
                        {"Extreme", "ExtremeLevelPanel/Level1"},
                        {"Parking", "ParkingLevelPanel/Level1"},
                        {"Forklift", "ForkliftLevelPanel/Level1"},
                        {"ParkingJam", "ParkingJam"},
                        {"Stunt", "StuntLevelPanel/Level1"},
                        {"AnimalRescue", "AnimalLevelSelectionPanel/Level1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    restart();
    keys::FTime.set(1);
    // The last play lies one hour before the pinned clock, on the same day, and the main panel's
    // Play button must be in view after loading.
    keys::PlayDate.set("2026-12-23 09:00:00");
    keys::UnlockBeginnerLevels.set(5);  // parking, forklift and parking jam open
    engine::LocalClock::set("2026-12-23 10:00:00");
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_TRUE(shown("MainMenuPanel/Play"));
    tap("MainMenuPanel/Play");
    tap("SelectModePanel/" + std::string(c.card));
    // A slash marks a tile's path, its absence a scene name. "ParkingJam" therefore takes the
    // first branch, where a few more frames let the scene change finish before the active scene is
    // read.
    if (std::string(c.opens).find('/') == std::string::npos) {
      rt().runFrames(3);
      EXPECT_EQ(activeScene(), c.opens);
    } else {
      EXPECT_TRUE(shown(c.opens));
      // A list in view is not enough: its first tile must accept a press and its lock must be
      // hidden.
      EXPECT_TRUE(find(std::string(c.opens) + "/Tile")->getComponent<engine::Button>()->interactable);
      EXPECT_FALSE(find(std::string(c.opens) + "/Lock")->activeSelf());
    }
  }
}

TEST_F(MenuSceneTest, TheListsHoldTheirButtonsAndLocks) {
  keys::FTime.set(1);
  keys::ModesPanelOn.set(1);
  ASSERT_NO_FATAL_FAILURE(load());
  struct Case {
    const char* panel;
    int tiles;
    int openOnFreshInstall;
  };
  // The open counts hold with no level progress saved. The animal list then opens nothing, while
  // the two-tap test finds its first tile open with UnlockBeginnerLevels at 5.
  for (const Case c :
       {Case{"BeginnerSelectLevelPanel", 20, 1}, Case{"ExtremeLevelPanel", 14, 1}, Case{"ParkingLevelPanel", 10, 1},
        Case{"ForkliftLevelPanel", 10, 1}, Case{"StuntLevelPanel", 10, 10}, Case{"AnimalLevelSelectionPanel", 8, 0}}) {
    SCOPED_TRACE(c.panel);
    int tiles = 0, open = 0;
    // The limit of 30 lies beyond the longest list, 20, so surplus tiles are counted too. For the
    // parking list Level1 to Level10 are found, Level11 throws, and the count stops at 10. A gap
    // in the numbering would end it early in the same way.
    for (int i = 1; i <= 30; ++i) {
      engine::GameObject* tile = nullptr;
      try {
        tile = find(std::string(c.panel) + "/Level" + std::to_string(i));
      } catch (const std::exception&) {
        break;
      }
      ++tiles;
      // A tile counts as open only if both signs agree; one that can be pressed under a visible
      // lock does not.
      if (tile->findChild("Tile")->getComponent<engine::Button>()->interactable &&
          !tile->findChild("Lock")->activeSelf())
        ++open;
    }
    EXPECT_EQ(tiles, c.tiles);
    EXPECT_EQ(open, c.openOnFreshInstall);
  }
  tap("MainMenuPanel/Play");
  for (const char* mode : {"Parking", "Forklift", "ParkingJam"}) {
    EXPECT_TRUE(find(std::string("SelectModePanel/") + mode + "/Lock")->activeSelf()) << mode;
    // Goes to the UI system directly and ignores the result, because the tap() helper would fail
    // the test if the press is refused.
    ui().tap(*find(std::string("SelectModePanel/") + mode));  // the lock takes the finger
    rt().runFrames(3);
    EXPECT_TRUE(shown("SelectModePanel/Beginner")) << mode;
    EXPECT_EQ(activeScene(), "MenuLiveFinal") << mode;
  }
}

TEST_F(MenuSceneTest, ABeginnerLevelAndTheFreeTruckStartTheMission) {
  keys::FTime.set(1);
  keys::ModesPanelOn.set(1);
  ASSERT_NO_FATAL_FAILURE(load());
  tap("MainMenuPanel/Play");
  tap("SelectModePanel/Beginner");
  tap("BeginnerSelectLevelPanel/Level1");
  EXPECT_EQ(keys::CurrentLevel.get(), 1);
  EXPECT_EQ(keys::disablebuttonsanim.get(), 1);
  EXPECT_TRUE(shown("TruckSelectionPanel/Drive"));
  tap("Strip/Thumb2");  // truck 2 is not bought: its offer shows and driving does nothing
  EXPECT_TRUE(shown("BuyTruck2/Card/Buy"));
  EXPECT_EQ(find("BuyTruck2/Card/Buy/Price")->getComponent<engine::Text>()->text, "800");
  tap("TruckSelectionPanel/Drive");
  EXPECT_EQ(activeScene(), "MenuLiveFinal");
  // The refused drive must leave the showroom usable, so the same visit goes on with the free
  // truck.
  tap("Strip/Thumb1");
  tap("TruckSelectionPanel/Drive");
  rt().runFrames(5);
  EXPECT_EQ(activeScene(), "BeginnerMode");
  // The saved truck counts from 0 while the thumbnails count from 1, so Thumb1 is stored as 0.
  EXPECT_EQ(keys::TruckSelectDb.get(), 0);
  EXPECT_EQ(keys::GameMode.get(), 0);
}

// The showroom has a back button for each list, BackToExtreme and Back, and each must reopen the
// list the player came from.
TEST_F(MenuSceneTest, BackFromTheShowroomReturnsToTheListItCameFrom) {
  keys::FTime.set(1);
  keys::ModesPanelOn.set(1);
  ASSERT_NO_FATAL_FAILURE(load());
  tap("MainMenuPanel/Play");
  tap("SelectModePanel/Extreme");
  tap("ExtremeLevelPanel/Level1");
  EXPECT_EQ(keys::GameMode.get(), 1);
  EXPECT_FALSE(shown("ExtremeLevelPanel/Level1"));
  tap("TruckSelectionPanel/BackToExtreme");
  EXPECT_TRUE(shown("ExtremeLevelPanel/Level1"));
  tap("ExtremeLevelPanel/Back");
  EXPECT_TRUE(shown("SelectModePanel/Beginner"));
  // Leaving the extreme list must put the mode back to 0. Left at 1, it would still name the
  // extreme list when a beginner level is picked next.
  EXPECT_EQ(keys::GameMode.get(), 0);
  tap("SelectModePanel/Beginner");
  tap("BeginnerSelectLevelPanel/Level1");
  tap("TruckSelectionPanel/Back");
  EXPECT_TRUE(shown("BeginnerSelectLevelPanel/Level1"));
}

TEST_F(MenuSceneTest, TheMenuTrafficDrivesItsLoop) {
  keys::FTime.set(1);
  keys::ModesPanelOn.set(1);
  ASSERT_NO_FATAL_FAILURE(load());
  std::vector<engine::GameObject*> cars;
  for (const char* name : {"MenuCar1", "MenuCar2", "MenuCar3"}) cars.push_back(find(name));
  std::vector<glm::vec3> before;
  for (auto* c : cars) before.push_back(c->transform().position());
  // The check below measures the straight line from the start, not the distance driven. A
  // different running time could catch a car close to its starting point again and fail although
  // it drives.
  rt().runFor(20);
  for (size_t i = 0; i < cars.size(); ++i) {
    const glm::vec3 p = cars[i]->transform().position();
    EXPECT_GT(glm::length(p - before[i]), 30.f) << cars[i]->name << " drives";
    EXPECT_NEAR(p.y, 0.05f, 0.5f) << cars[i]->name << " stays on its wheels";
    // The y part of the up vector is the cosine of the tilt, so 0.9 allows a lean of about 25
    // degrees.
    EXPECT_GT(cars[i]->transform().up().y, 0.9f) << cars[i]->name << " stays upright";
  }
}

}  // namespace
}  // namespace menutest
