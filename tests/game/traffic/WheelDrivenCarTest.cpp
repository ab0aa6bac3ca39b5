// The wheel-driven traffic cars: one implementation, four members.
#include <gtest/gtest.h>

#include "TrafficScene.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "game/traffic/AICarScript.h"

using namespace traffictest;

namespace {

// The order matters: the starting torques in the first test are matched to these names by index.
const char* const kMembers[] = {"AICarScriptLevel19", "AICarScriptLevel25", "AICarScriptStraight", "MainMenuAiCar"};

// Puts one wheeled car at the origin, facing +Z toward a waypoint 5000 units ahead, so it will not
// run out of path. Tests change its fields after construction and before the first frame.
struct WheeledCar : TrafficScene {
  GameObject* go = nullptr;
  WheelDrivenCar* ai = nullptr;
  // A car on the ground driving toward a far waypoint, or floating in place.
  WheeledCar(const char* member, bool onGround) {
    Log::setEcho(false);
    if (onGround) ground();
    GameObject* p = path({{0, 0, 5000}});
    go = car("TrafficCarWheeled", {0, 0, 0}, 0, member);
    ai = go->getComponent<WheelDrivenCar>();
    ai->PathGroup = &p->transform();
    if (!onGround) {
      go->getComponent<Rigidbody>()->useGravity = false;
      // Out of reach, so braking for excess speed cannot mix with the brake torques a floating
      // test looks at.
      ai->topSpeed = 1e6f;
    }
  }
  std::vector<WheelCollider*> wheels() const {
    return {ai->wheelFL.get(), ai->wheelFR.get(), ai->wheelRL.get(), ai->wheelRR.get()};
  }
  // Brake torque when all four wheels agree, else -1.
  float brakeOnAll() const {
    float b = ai->wheelFL->brakeTorque;
    for (WheelCollider* w : wheels())
      if (w->brakeTorque != b) return -1;
    return b;
  }
};

TEST(WheelDrivenCar, EachMemberStartsFromItsOwnTorqueAndTwoIncreaseTriggersReturnItTo500) {
  const float sceneTorque = 800;
  // The first two members keep the torque set in the scene, while AICarScriptStraight and
  // MainMenuAiCar replace it with 500.
  const float expectedStart[] = {sceneTorque, sceneTorque, 500, 500};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kMembers[i]);
    WheeledCar c(kMembers[i], false);
    EXPECT_EQ(c.ai->typeName(), kMembers[i]);
    c.ai->maxTorque = sceneTorque;
    // A trigger 50 units to the side, which the car touches only when the test moves it there.
    GameObject* gate = c.block("Increase", {50, 0, 0}, {6, 4, 6});
    gate->getComponent<BoxCollider>()->isTrigger = true;
    c.rt.frame(kFrameSeconds);
    EXPECT_EQ(c.ai->requiredmaxtorque, expectedStart[i]);
    EXPECT_FALSE(c.ai->Increase);

    // Successive entries alternate: the first raises the torque to 2000, the second returns it to
    // 500, and the third raises it again.
    const float after[] = {2000, 500, 2000};
    for (float torque : after) {
      c.go->transform().setPosition({50, 0, 0});
      c.rt.runFor(0.1);
      // The car has to leave the trigger and time has to pass outside it, so that the next visit
      // counts as a new entry.
      c.go->transform().setPosition({0, 0, 0});
      c.rt.runFor(0.1);
      EXPECT_EQ(c.ai->requiredmaxtorque, torque);
      EXPECT_EQ(c.ai->maxTorque, torque);
    }
  }
}

TEST(WheelDrivenCar, SensorsBrakeAllFourWheelsForTheTagsOfTheirMember) {
  // The car stands at the origin facing +Z; its rays start 2.3 ahead, 0.9 up, 0.8 to either side.
  const glm::vec3 middle{0, 0.9f, 5}, right{0.8f, 0.9f, 5}, left{-0.8f, 0.9f, 5};
  // The last two columns say whether AICarScriptStraight and MainMenuAiCar brake. They differ only
  // for StopTraffic, which the menu car ignores.
  const struct Case {
    const char* tag;
    glm::vec3 at;
    bool straightBrakes, menuBrakes;
  } cases[] = {
      {"Traffic", middle, true, true},      {"Traffic", right, true, true},     {"Player", left, true, true},
      {"StopTraffic", middle, true, false}, {"StopTraffic", left, true, false}, {"Untagged", middle, false, false},
      {"Increase", right, false, false},
  };
  for (const Case& k : cases) {
    for (const char* member : {"AICarScriptStraight", "MainMenuAiCar"}) {
      const bool brakes = std::string(member) == "MainMenuAiCar" ? k.menuBrakes : k.straightBrakes;
      SCOPED_TRACE(testing::Message() << member << " and " << k.tag << " at x=" << k.at.x);
      WheeledCar c(member, false);
      c.ai->frontSensorstartpoint = 2.3f;
      c.ai->sensorPlace = 0.9f;
      c.ai->frontSensorSideDist = 0.8f;
      c.ai->decellerationSpeed = 1500;
      c.rt.frame(kFrameSeconds);
      // Drops whatever sounded during start-up, so the horn check covers only the frame with the
      // block in place.
      AudioLog::clear();
      // At 0.6 wide, the middle block spans x from -0.3 to 0.3 and the right one from 0.5 to 1.1,
      // so each stands before one ray origin only. The near face is at z = 4.7, 2.4 beyond where
      // the rays start.
      c.block(k.tag, k.at, {0.6f, 0.6f, 0.6f});
      c.rt.frame(kFrameSeconds);
      // A zero here also means that all four wheels agree, since a mixed state would read -1.
      EXPECT_EQ(c.brakeOnAll(), brakes ? 1500.f : 0.f);
      EXPECT_TRUE(AudioLog::ofClip("horn").empty()) << "only the middle ray honks, and only at the player";
    }
  }
}

TEST(WheelDrivenCar, HonksAtThePlayerAtMostOnceEveryTenSeconds) {
  WheeledCar c("AICarScriptLevel19", false);
  GameObject* flash = c.ai->HeadLightFlASH.get();
  ASSERT_NE(flash, nullptr);
  c.rt.frame(kFrameSeconds);
  EXPECT_FALSE(flash->activeSelf());
  AudioLog::clear();
  c.block("Player", {0, 0.9f, 5}, {0.6f, 0.6f, 0.6f});
  // With the player in view from the start, horns fall at about 0, 10 and 20 seconds, which makes
  // three in 25 seconds.
  c.rt.runFor(25.0);  // the player stays in front all along
  const auto horns = AudioLog::ofClip("horn");
  ASSERT_EQ(horns.size(), 3u);
  for (size_t i = 1; i < horns.size(); ++i) EXPECT_NEAR(horns[i].time - horns[i - 1].time, 10.0, 0.05);
  EXPECT_EQ(c.brakeOnAll(), c.ai->decellerationSpeed);
  EXPECT_TRUE(flash->activeSelf());
}

TEST(WheelDrivenCar, AboveTopSpeedItLosesDriveAndBrakesAllFourWheelsAt200InTheSameFrame) {
  WheeledCar c("AICarScriptLevel19", true);
  c.ai->topSpeed = 12;
  c.ai->decellerationSpeed2 = 400;
  // Gives the car at most 20 seconds to pass its top speed; the assertion after the loop tells a
  // slow car from a wrong reaction.
  int frames = 0;
  while (c.ai->currentSpeed <= c.ai->topSpeed && frames++ < 60 * 20) c.rt.frame(kFrameSeconds);
  ASSERT_GT(c.ai->currentSpeed, c.ai->topSpeed) << "never got past its top speed";
  // The loop ended right after the first frame above the limit and no further frame has run, so
  // the cut in drive and the brakes must belong to that same frame.
  EXPECT_EQ(c.ai->wheelRL->motorTorque, 0);
  EXPECT_EQ(c.ai->wheelRR->motorTorque, 0);
  EXPECT_EQ(c.ai->maxTorque, 0);
  EXPECT_EQ(c.brakeOnAll(), 200);

  // From then on it holds its top speed.
  float fastest = 0;
  // Over ten more seconds the speed may peak at 14 and must end at 9 or more, so a car that brakes
  // to a standstill fails as well.
  for (int i = 0; i < 60 * 10; ++i) {
    c.rt.frame(kFrameSeconds);
    fastest = std::max(fastest, c.ai->currentSpeed);
  }
  EXPECT_LE(fastest, c.ai->topSpeed + 2);
  EXPECT_GE(c.ai->currentSpeed, c.ai->topSpeed - 3);
}

TEST(WheelDrivenCar, SteersRoundItsLoopAndWrapsToTheFirstWaypoint) {
  WheeledCar c("AICarScriptStraight", true);
  GameObject* loop = c.path({{0, 0, 40}, {30, 0, 40}, {30, 0, 0}, {0, 0, 0}}, "Loop");
  // Replaces the distant waypoint before the first frame, so the car only ever follows the loop.
  c.ai->PathGroup = &loop->transform();
  c.ai->distFrompath = 5;
  c.ai->topSpeed = 15;
  // Starts with waypoint 0, the one the car heads for first; after that only changes are recorded.
  std::vector<int> visited{0};
  for (int i = 0; i < 60 * 60; ++i) {
    c.rt.frame(kFrameSeconds);
    if (c.ai->currentPathobj != visited.back()) visited.push_back(c.ai->currentPathobj);
  }
  // Must stop the test when too few were visited, because the next line reads six elements.
  ASSERT_GE(visited.size(), 6u);
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 6), (std::vector<int>{0, 1, 2, 3, 0, 1}));
  const glm::vec3 p = c.go->transform().position();
  // The loop is centred on x = 15, z = 20, so the car may stray to x from -15 to 45 and z from -15
  // to 55.
  EXPECT_LT(std::abs(p.x - 15), 30);  // still about the loop
  EXPECT_LT(std::abs(p.z - 20), 35);
}

// The offset to the first waypoint is zero and gives no direction to steer by. A NaN angle would
// fail the comparison with 0, and a distance of 0 must count as reached even with a reach of 0,
// which moves the index to 1.
TEST(WheelDrivenCar, AWaypointRightOnTheCarSteersStraight) {
  WheeledCar c("AICarScriptStraight", false);
  GameObject* here = c.path({{0, 0, 0}, {0, 0, 50}}, "Here");
  c.ai->PathGroup = &here->transform();
  c.ai->distFrompath = 0;
  c.rt.frame(kFrameSeconds);
  EXPECT_EQ(c.ai->wheelFL->steerAngle, 0);
  EXPECT_EQ(c.ai->currentPathobj, 1);
}

}  // namespace
