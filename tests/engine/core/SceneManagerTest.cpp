// Single, additive and asynchronous loads, the build list and objects kept
// across loads.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using enginetest::entries;
using enginetest::journal;

namespace {

// The Recorder is labelled with the object's name, so journal entries such as
// "MenuThing.onDestroy" tell which scene's object they came from. json::array is spelled out
// because a braced list of pairs that start with a string would become an object.
json sceneWith(const std::string& objName, bool keep = false) {
  json obj = {{"name", objName}, {"components", json::array({{{"type", "Recorder"}, {"label", objName}}})}};
  if (keep) obj["keepAcrossLoads"] = true;
  return {{"objects", json::array({obj})}};
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
    journal().clear();
    // The place in this list is the build index: Start is 0, Menu 1, Level 2 and Extra 3. Position
    // 4 is there to be refused as unused.
    sm.setBuildList({"Start", "Menu", "Level", "Extra", ""});
    sm.provideScene("Start", sceneWith("Manager", true));
    sm.provideScene("Menu", sceneWith("MenuThing"));
    sm.provideScene("Level", sceneWith("LevelThing"));
    sm.provideScene("Extra", sceneWith("ExtraThing"));
  }
  Runtime rt;
  // Bound from rt, so it must stay declared after it.
  SceneManager& sm = rt.system<SceneManager>();
};

TEST_F(Scenes, SingleLoadsReplaceEverythingButKeptObjectsAtTheEndOfTheFrame) {
  ASSERT_NE(sm.loadSceneNow("Start"), nullptr);
  EXPECT_EQ(sm.activeBuildIndex(), 0);
  sm.loadScene("Menu");
  EXPECT_NE(rt.find("Manager"), nullptr);
  EXPECT_EQ(rt.find("MenuThing"), nullptr) << "nothing changes before the frame ends";
  rt.frame(1.0 / 60);
  EXPECT_NE(rt.find("MenuThing"), nullptr);
  EXPECT_NE(rt.find("Manager"), nullptr) << "kept across loads";
  EXPECT_EQ(sm.activeBuildIndex(), 1);

  sm.loadScene(2);
  rt.frame(1.0 / 60);
  EXPECT_EQ(rt.find("MenuThing"), nullptr);
  // The list covers both loads so far, so it also shows that Manager was not destroyed by either.
  EXPECT_EQ(entries(".onDestroy"), std::vector<std::string>{"MenuThing.onDestroy"});
  EXPECT_EQ(sm.activeScene()->name, "Level");
}

TEST_F(Scenes, AdditiveLoadsAddWithoutBecomingActive) {
  sm.loadSceneNow("Level");
  sm.loadScene("Extra", LoadMode::Additive);
  rt.frame(1.0 / 60);
  EXPECT_NE(rt.find("LevelThing"), nullptr);
  EXPECT_NE(rt.find("ExtraThing"), nullptr);
  EXPECT_EQ(sm.activeScene()->name, "Level");
  EXPECT_EQ(sm.activeBuildIndex(), 2);
  // Extra arrives at the end of the first frame, too late to start in it, so its start needs a
  // second one.
  rt.frame(1.0 / 60);
  EXPECT_EQ(entries(".start"), (std::vector<std::string>{"LevelThing.start", "ExtraThing.start"}));
}

TEST_F(Scenes, AsyncProgressReachesNineTenthsThenOne) {
  sm.loadSceneNow("Menu");
  auto op = sm.loadSceneAsync("Level");
  ASSERT_TRUE(op);
  // While this is false the load may prepare but not switch scenes, which holds progress at 0.9
  // and isDone at false however many frames pass.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    rt.frame(1.0 / 60);
    progress.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(rt.find("LevelThing"), nullptr);
  op->allowSceneActivation = true;
  rt.frame(1.0 / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_NE(rt.find("LevelThing"), nullptr);
  // The usual sum for a loading bar: 0.9 / 0.9 fills it, and the final 1 / 0.9, about 1.11, is
  // capped at 1.
  EXPECT_FLOAT_EQ(std::min(1.f, op->progress() / 0.9f), 1.f);
}

TEST_F(Scenes, UnknownNamesAndPositionsAreLoggedNeverFatal) {
  sm.loadSceneNow("Menu");
  EXPECT_FALSE(sm.loadScene("Nowhere"));
  EXPECT_FALSE(sm.loadScene(99));
  EXPECT_EQ(sm.loadSceneAsync(-1), nullptr);
  EXPECT_FALSE(sm.loadScene(4)) << "an unused position";
  EXPECT_FALSE(sm.loadScene(""));
  rt.frame(1.0 / 60);
  EXPECT_TRUE(Log::containsError("Nowhere"));
  EXPECT_TRUE(Log::containsError("build index 99"));
  EXPECT_TRUE(Log::containsError("build index 4 couldn't be loaded: that position of the build list is unused"));
  EXPECT_EQ(sm.activeScene()->name, "Menu");
}

TEST_F(Scenes, ABrokenSceneFileKeepsTheCurrentScene) {
  sm.loadSceneNow("Menu");
  // Replaces the good Level given in SetUp. The old scene may be torn down only once the new one
  // has been built without errors.
  sm.provideScene("Level", json::parse(R"({"objects": [{"name": "X", "components": [{"type": "Missing"}]}]})"));
  sm.loadScene("Level");
  rt.frame(1.0 / 60);
  EXPECT_EQ(sm.activeScene()->name, "Menu");
  EXPECT_NE(rt.find("MenuThing"), nullptr);
  EXPECT_TRUE(Log::containsError("unknown component type \"Missing\""));
}

}  // namespace
