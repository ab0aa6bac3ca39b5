// The fixture level: a chased car that releases the waiting traffic as it
// drives through the gates, and the police chase around it.
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/missions/scripting/LevelControllers.h"
#include "game/missions/scripting/TruckStartGates.h"
#include "game/shell/Keys.h"
#include "game/traffic/AITraffic.h"

namespace {

// The fixture lives with the tests, not among the game's scenes.
const std::string kFixtureFile = std::string(TRUCKGAME_TEST_DATA) + "/fixtures/ScriptingFixture.scene.json";

class ScriptingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::clear();
    engine::Log::setEcho(false);
    engine::Prefs::reset();
    auto& scenes = rt.system<engine::SceneManager>();
    std::string err;
    auto doc = engine::Assets::readJson(kFixtureFile, err);
    ASSERT_TRUE(doc) << err;
    scenes.provideScene("ScriptingFixture", std::move(*doc));
    scenes.setBuildList({"ScriptingFixture"});
    ASSERT_NE(scenes.loadSceneNow("ScriptingFixture"), nullptr);
    car = rt.find("ChasedCar");
    ASSERT_NE(car, nullptr);
    gates = car->getComponent<TruckStartLevel15>();
    lc = rt.findObjectOfType<LevelControllers>();
    ASSERT_NE(gates, nullptr);
    ASSERT_NE(lc, nullptr);
  }
  void TearDown() override {
    engine::Prefs::reset();
    engine::Log::setEcho(true);
  }
  // Drives the chased car along the road at `speed` m/s for that long.
  void drive(float speed, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      glm::vec3 p = car->transform().position();
      p.z += speed / 60.f;
      car->transform().setPosition(p);
      rt.frame(1.0 / 60);
    }
  }
  AITraffic* traffic(int i) { return rt.find("Traffic" + std::to_string(i))->getComponent<AITraffic>(); }
  bool frozen(int i) {
    return rt.find("Traffic" + std::to_string(i))->getComponent<engine::Rigidbody>()->constraints ==
           engine::RigidbodyConstraints::FreezeAll;
  }

  engine::Runtime rt;
  engine::GameObject* car = nullptr;
  TruckStartLevel15* gates = nullptr;
  LevelControllers* lc = nullptr;
};

TEST(ScriptingFixtureFile, ReadsWithoutErrors) {
  engine::Runtime rt;
  const auto errors = engine::checkSceneFile(kFixtureFile);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScriptingFixture, TrafficWaitsFrozenAndEachGateReleasesOneCarOnce) {
  drive(0, 3.6);
  EXPECT_TRUE(frozen(0));
  EXPECT_TRUE(frozen(1));
  EXPECT_FALSE(traffic(0)->enabled());
  const float parked = traffic(0)->transform().position().z;

  drive(10, 1.7);  // through the first gate and out of it
  EXPECT_EQ(gates->counter, 1);
  EXPECT_EQ(rt.find("Gate1"), nullptr);
  EXPECT_TRUE(traffic(0)->enabled());
  EXPECT_FALSE(frozen(0));
  EXPECT_FALSE(traffic(1)->enabled());
  drive(10, 2.5);  // and the second, past the third
  EXPECT_EQ(gates->counter, 3);
  EXPECT_TRUE(traffic(1)->enabled());
  EXPECT_GT(std::abs(traffic(0)->transform().position().z - parked), 1.f) << "the released car drives";

  drive(-10, 4.5);  // back over the places of the gates: they are gone and count no more
  EXPECT_EQ(gates->counter, 3);
  EXPECT_FALSE(engine::Log::containsError(""));
}

TEST_F(ScriptingFixture, PoliceChaseEndsWithTheBribeAfterTheArrest) {
  lc->ShowPoliceCars();
  lc->ShowPlayerHealth();
  EXPECT_TRUE(rt.find("PoliceCar0")->activeInHierarchy());
  EXPECT_TRUE(lc->audiosource->isPlaying());
  EXPECT_TRUE(rt.find("HealthBar")->activeInHierarchy());

  keys::GameScore.set(2000);
  for (int i = 0; i < 20; ++i) lc->policeContact();
  EXPECT_TRUE(rt.find("Arrested")->activeInHierarchy());
  EXPECT_FALSE(lc->MiniMap->activeSelf());
  lc->policeContact();  // the police keep hitting the arrested car
  EXPECT_TRUE(rt.find("Arrested")->activeInHierarchy());

  lc->BribingCopsAfterArrested();
  EXPECT_EQ(keys::GameScore.get(), 0);
  EXPECT_EQ(rt.find("PoliceCar1"), nullptr) << "the police cars are off";
  EXPECT_EQ(rt.find("Arrested"), nullptr);
  EXPECT_TRUE(rt.find("ParkPoint2")->activeInHierarchy());
  EXPECT_TRUE(lc->MiniMap->activeSelf());
  rt.runFor(5.1);
  EXPECT_FALSE(lc->BlackImg->activeSelf());
  EXPECT_FALSE(engine::Log::containsError(""));
}

}  // namespace
