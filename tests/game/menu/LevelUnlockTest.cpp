// The level map: marks recomputed every frame from the per-level keys, the
// levels that differ from the rule, and the scene names of every mark.
#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/menu/LevelTileStars.h"
#include "game/menu/LevelUnlock.h"
#include "game/shell/Keys.h"
#include "game/shell/LevelStars.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

// Every mark the level map names, as the scene names them.
std::vector<std::string> markNames() {
  // loadMap() uses each name three times, as object name, as id and as field of the map, so the
  // spelling has to match the component, "ParkigLockLevelInfoPanel" included. The first level has
  // no lock, so the list begins at LockLevel2.
  std::vector<std::string> names;
  for (int n = 2; n <= 14; ++n) names.push_back("LockLevel" + std::to_string(n));
  for (int n = 1; n <= 6; ++n) names.push_back("LockLevel15_" + std::to_string(n));
  for (int n = 15; n <= 28; ++n) names.push_back("LockLevel" + std::to_string(n));
  for (int p = 1; p <= 20; ++p) {
    names.push_back("Complete_marked" + std::to_string(p));
    names.push_back("Play_marked" + std::to_string(p));
  }
  for (int p = 1; p <= 14; ++p) {
    names.push_back("Complete_Emarked" + std::to_string(p));
    names.push_back("Play_Emarked" + std::to_string(p));
  }
  for (const char* n : {"LockExtremeMode", "LockparkingMode", "LockForkliftMode", "ExtremeLockLevelInfoPanel",
                        "ParkigLockLevelInfoPanel"})
    names.push_back(n);
  return names;
}

class LevelMapTest : public MenuTest {
 protected:
  // Loads a scene with one object per mark (all switched off) and the map on
  // top, bound by name, and runs one frame.
  void startMap() {
    // An ASSERT inside loadMap() only leaves loadMap(); the wrapper keeps the frame from running
    // on a map that failed to load.
    ASSERT_NO_FATAL_FAILURE(loadMap());
    rt.runFrames(1);
  }
  void loadMap() {
    using nlohmann::json;
    json objects = json::array();
    json map = {{"type", "LevelUnlock"}};
    for (const std::string& n : markNames()) {
      // Everything starts off, so a mark that is on later was switched on by the map.
      objects.push_back({{"name", n}, {"id", n}, {"active", false}});
      map[n] = "#" + n;
    }
    objects.push_back({{"name", "Map"}, {"components", json::array({map})}});
    auto& scenes = rt.system<engine::SceneManager>();
    scenes.setBuildList({"Map"});
    scenes.provideScene("Map", json{{"objects", objects}});
    ASSERT_NE(scenes.loadSceneNow("Map"), nullptr) << logText();
  }
  bool on(const std::string& name) {
    GameObject* go = nullptr;
    // The search also has to reach objects that are switched off, since the checks for hidden
    // marks depend on it.
    rt.forEachObject([&](GameObject& o) {
      if (!go && o.name == name) go = &o;
    });
    // A misspelt mark fails the test with an exception instead of passing for a hidden one.
    if (!go) throw std::runtime_error("no object " + name);
    return go->activeSelf();
  }
  static std::string logText() {
    std::string s;
    for (const auto& l : engine::Log::lines()) s += l.text + "\n";
    return s;
  }
  // The marks that are on, among those named with this prefix and 1..count.
  std::vector<int> onOf(const std::string& prefix, int count) {
    std::vector<int> out;
    for (int i = 1; i <= count; ++i)
      if (on(prefix + std::to_string(i))) out.push_back(i);
    return out;
  }
  engine::Runtime rt;
};

TEST_F(LevelMapTest, FreshInstallShowsEveryLockButTheFirstOfEachList) {
  startMap();
  for (int n = 2; n <= 14; ++n) EXPECT_TRUE(on("LockLevel" + std::to_string(n))) << n;
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(on("LockLevel15_" + std::to_string(n))) << n;
  // The extreme list begins at level 15, so its first lock is open. LockLevel15_1 is something
  // else: beginner position 15.
  EXPECT_FALSE(on("LockLevel15"));
  for (int n = 16; n <= 28; ++n) EXPECT_TRUE(on("LockLevel" + std::to_string(n))) << n;
  EXPECT_TRUE(on("LockExtremeMode"));
  EXPECT_TRUE(on("LockparkingMode"));
  EXPECT_TRUE(on("LockForkliftMode"));
  // Positions 12 and 15 of the beginner list show their play mark with nothing unlocked, as do 1
  // and 13 of the extreme list below.
  EXPECT_EQ(onOf("Play_marked", 20), (std::vector<int>{12, 15}));
  EXPECT_EQ(onOf("Play_Emarked", 14), (std::vector<int>{1, 13}));
  EXPECT_TRUE(onOf("Complete_marked", 20).empty());
  EXPECT_TRUE(onOf("Complete_Emarked", 14).empty());
}

TEST_F(LevelMapTest, LevelsTwoToTwelveOpenAndThirteenLocked) {
  // Opening a level completes the position before it, so keys 2 to 12 tick positions 1 to 11.
  for (int n = 2; n <= 12; ++n) keys::UnlockedLevel(n).set(1);
  startMap();
  EXPECT_EQ(onOf("Complete_marked", 20), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TRUE(on("LockLevel13"));
  EXPECT_FALSE(on("LockLevel12"));
  // Positions 2 to 11 are open but already complete, so they show no play mark.
  EXPECT_EQ(onOf("Play_marked", 20), (std::vector<int>{12, 15}));
  EXPECT_FALSE(on("LockForkliftMode")) << "level 4 is open";
}

TEST_F(LevelMapTest, TheMarksFollowTheKeysEveryFrame) {
  // The first frame runs with nothing unlocked, so what the second one changes must come from the
  // keys set in between.
  startMap();
  keys::UnlockedLevel(13).set(1);
  // Level 15 is extreme position 1, so level 16 is position 2: it completes the first and puts the
  // play mark on the second.
  keys::UnlockedLevel(16).set(1);
  keys::UnlockedLevel(22).set(1);
  // Level numbers and lock names part ways here: level 22 opens LockLevel15_1, while LockLevel22
  // belongs to extreme position 8 (14 + 8) and is opened by level 28.
  keys::UnlockedLevel(28).set(1);
  keys::UnlockedExtremeMode.set(1);
  rt.runFrames(1);
  EXPECT_FALSE(on("LockLevel13"));
  EXPECT_FALSE(on("Play_marked13")) << "level 13 leaves its own play mark alone";
  EXPECT_TRUE(on("Complete_marked12"));
  EXPECT_FALSE(on("LockLevel16"));
  EXPECT_TRUE(on("Complete_Emarked1"));
  EXPECT_TRUE(on("Complete_marked20")) << "level 16 ticks the last beginner position too";
  EXPECT_TRUE(on("Play_Emarked2"));
  EXPECT_FALSE(on("LockLevel15_1")) << "level 22 is beginner position 15";
  EXPECT_TRUE(on("Complete_marked14"));
  EXPECT_FALSE(on("LockLevel22")) << "level 28 is extreme position 8";
  EXPECT_TRUE(on("Complete_Emarked7"));
  EXPECT_FALSE(on("LockExtremeMode"));
  EXPECT_FALSE(on("LockparkingMode"));
}

TEST_F(LevelMapTest, LockedModeButtonsOpenTheirInformation) {
  startMap();
  auto* map = rt.find("Map")->getComponent<LevelUnlock>();
  // No frame runs after the clicks, so the handlers themselves must switch the panels on.
  map->ExtremeModeLock_Click();
  EXPECT_TRUE(on("ExtremeLockLevelInfoPanel"));
  map->ParkingModeLock_Click();
  EXPECT_TRUE(on("ParkigLockLevelInfoPanel"));
}

}  // namespace
}  // namespace menutest

// The game's own stars on the level tiles.

TEST(LevelTileStarsTest, EachWonLevelsTileShowsItsBestStars) {
  engine::Runtime rt;
  engine::GameObject* panel = rt.createObject("Panel");
  // While the panel is off, the sprites, tiles and records can be put in place; switching it on at
  // the end fills the tiles, with no frame needed.
  panel->setActive(false);
  auto* view = panel->addComponent<LevelTileStars>();
  view->OnSprite = "on";
  view->OffSprite = "off";
  for (int t = 0; t < 2; ++t) {
    engine::GameObject* row = rt.createObject("Stars", &panel->transform());
    for (int k = 1; k <= 3; ++k)
      rt.createObject("Star" + std::to_string(k), &row->transform())->addComponent<engine::Image>();
    // Tiles are in level order: index 0 is level 1.
    view->Tiles.emplace_back(row);
  }
  levelstars::record(0, 1, 2);  // beginner level 1 won with two stars; level 2 never won
  levelstars::record(1, 2, 3);  // the extreme list's level 2 is not this list's
  panel->setActive(true);
  engine::GameObject* first = view->Tiles[0].get();
  EXPECT_TRUE(first->activeSelf());
  // With a best of two, the second star is the last one lit.
  EXPECT_EQ(first->findChild("Star2")->getComponent<engine::Image>()->sprite, "on");
  EXPECT_EQ(first->findChild("Star3")->getComponent<engine::Image>()->sprite, "off");
  EXPECT_FALSE(view->Tiles[1]->activeSelf()) << "a level never won shows no stars";
}
