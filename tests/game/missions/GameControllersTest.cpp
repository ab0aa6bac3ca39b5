// The vehicle component's delivery rule for a forklift carrying a car.
#include <gtest/gtest.h>

#include "game/missions/GameControllers.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/ForkLoad.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using missiontest::MissionsFixture;
class MissionsForklift : public MissionsFixture {};

// A fork that only holds the load flag, as the vehicle component sees it.
class TestFork : public engine::Component, public ForkLoad {
 public:
  bool CarpickUp = false;
  bool carriesLoad() const override { return CarpickUp; }
  void loadDelivered() override { CarpickUp = false; }
};

TEST_F(MissionsForklift, DeliveringTheCarriedCarAtTheForkFinishLineReachesTheStop) {
  startMission(0, 1);
  engine::GameObject* forklift = rt.createObject("Forklift");
  auto* lifter = forklift->addComponent<TestFork>();
  auto* controls = forklift->addComponent<GameControllers>();
  engine::GameObject* finish = rt.createObject("Delivery");
  finish->tag = "ForkFinishLine";

  controls->entered(*finish);  // nothing carried: nothing happens
  play(0.1);
  EXPECT_FALSE(GameManagerzz::LevelClear);

  lifter->CarpickUp = true;
  controls->entered(*finish);
  EXPECT_FALSE(lifter->CarpickUp) << "the load is delivered";
  EXPECT_TRUE(GameManagerzz::LevelClear) << "the level's only stop is reached";
}

}  // namespace
