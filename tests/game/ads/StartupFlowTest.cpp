// The real start-up scenes: consent, the advertising manager coming to life
// with the answer, the loader, and the arrival at the menu.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using namespace adstest;

// Runs the real Startup and MenuLoader scenes in game time, from the consent answer to the menu,
// and checks the stored keys, the manager's life and the requests it made. SetUp loads Startup
// with no answer stored, so a test of a later start has to store one and load the scene again.
// Advertising begins only after the answer, and the same manager is then expected to live on
// through both scene changes.
class StartupFlow : public AdsTest {
 protected:
  void SetUp() override {
    // Comes first: it empties the stored settings, so that Startup sees a first start, and puts
    // the scripted SDK in place before a scene can use it.
    AdsTest::SetUp();
    sdk.setReply(engine::ScriptedAdsSdk::Reply::Fill);
    scenes().setBuildList({"Startup", "MenuLoader", "MenuLiveFinal"});
    // The menu itself is not under test here: a stand-in to arrive in.
    scenes().provideScene("MenuLiveFinal", nlohmann::json::parse(R"({"objects": [{"name": "Menu"}]})"));
    ASSERT_NE(scenes().loadSceneNow("Startup"), nullptr) << log();
  }
  engine::SceneManager& scenes() { return rt.system<engine::SceneManager>(); }
  engine::UiSystem& ui() { return rt.system<engine::UiSystem>(); }
  std::string scene() { return rt.activeScene()->name; }
  // Runs until the scene changes (at most `limit` seconds); returns the time it took.
  double untilSceneChanges(double limit) {
    // A copy, because the name is compared again after the scene has changed. When the limit is
    // reached the result is about `limit`, so callers check the scene's name too.
    const std::string from = scene();
    const double t0 = engine::Time::time();
    while (scene() == from && engine::Time::time() - t0 < limit) rt.frame(kFrame);
    return engine::Time::time() - t0;
  }
  void expectEveryRequest(const std::vector<std::string>& keywords, const std::string& npa) {
    // Without this an empty record would pass, since the loop would check nothing.
    ASSERT_FALSE(sdk.record().requests().empty());
    for (const auto& r : sdk.record().requests()) {
      EXPECT_EQ(r.keywords, keywords) << r.unitId;
      EXPECT_EQ(r.extras.at("npa"), npa) << r.unitId;
    }
  }
};

TEST_F(StartupFlow, DeclineOnFirstStartReachesTheMenuWithNonPersonalisedRequestsOnly) {
  rt.runFrames(2);
  ASSERT_TRUE(ui().inView(*rt.find("Canvas/GDPR_Popup/Dialog/Decline")));
  EXPECT_EQ(AdsManager::Instance, nullptr) << "no advertising before the answer";
  EXPECT_TRUE(sdk.record().entries().empty());

  ASSERT_TRUE(ui().tap("Canvas/GDPR_Popup/Dialog/Decline"));
  EXPECT_EQ(keys::npa.get(), 1);
  EXPECT_EQ(keys::SetGDPRonce.get(), 1);
  // The manager comes to life in the frame after the tap, with the answer already stored, so its
  // first request can carry it.
  rt.runFrames(1);
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_EQ(AdsManager::Instance->npaValue, 1);
  EXPECT_TRUE(rt.find("Canvas/Loading")->activeInHierarchy());

  EXPECT_NEAR(untilSceneChanges(6), 5, 0.2);
  EXPECT_EQ(scene(), "MenuLoader");
  EXPECT_EQ(rt.find("Canvas/Loading/LoadingBar"), nullptr) << "the start-up scene is gone";
  EXPECT_NEAR(untilSceneChanges(4), 3, 0.1);
  EXPECT_EQ(scene(), "MenuLiveFinal");

  // About 13 s after the answer (5 + 3 + 5), past the app-open load that comes 8 s after
  // initialisation.
  rt.runFor(5);
  expectEveryRequest({}, "1");
  EXPECT_GE(requests(AdKind::AppOpen).size(), 1u);
  ASSERT_NE(AdsManager::Instance, nullptr) << "kept across the loads";
  ASSERT_NE(game::SoundManager::Instance, nullptr);
  game::SoundManager::Instance->PlayUiClipByID(game::SoundManager::ButtonClick1);
}

TEST_F(StartupFlow, ALaterStartSkipsTheDialogueAndLoadsFiveSecondsAfterStart) {
  keys::SetGDPRonce.set(1);
  keys::npa.set(0);
  // SetUp has already loaded this scene without an answer, so the dialogue can be absent only
  // after a second load.
  scenes().loadSceneNow("Startup");  // again, now with the answer stored
  rt.runFrames(1);
  EXPECT_FALSE(rt.find("Canvas/GDPR_Popup"));
  EXPECT_TRUE(rt.find("Canvas/Loading")->activeInHierarchy());
  ASSERT_NE(AdsManager::Instance, nullptr);

  float fill = 0;
  const double t0 = engine::Time::time();
  while (scene() == "Startup" && engine::Time::time() - t0 < 6) {
    // Read before each frame because the bar goes with the Startup scene. After the loop `fill`
    // holds the last value seen there.
    fill = rt.find("Canvas/Loading/LoadingBar")->getComponent<engine::Image>()->fillAmount();
    rt.frame(kFrame);
  }
  EXPECT_NEAR(engine::Time::time() - t0, 5, 0.2);
  EXPECT_GT(fill, 0) << "the bar showed the load";
  EXPECT_EQ(scene(), "MenuLoader");
  expectEveryRequest({"game"}, "0");
}

}  // namespace
