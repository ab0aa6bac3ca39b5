// The kinematic traffic car: speed per physics step, sensors, waypoints, bumps.
#include <gtest/gtest.h>

#include "TrafficScene.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "game/traffic/AITraffic.h"

using namespace traffictest;

namespace {

struct StepCounter : Component {
  // Counts physics steps, which don't match the number of frames, so a distance can be divided by
  // the steps that really ran.
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

struct KinematicCar : TrafficScene {
  GameObject* go = nullptr;
  AITraffic* ai = nullptr;
  explicit KinematicCar(const std::vector<glm::vec3>& waypoints, glm::vec3 start = {0, 0, 0}) {
    Log::setEcho(false);
    GameObject* p = path(waypoints);
    go = car("TrafficCar", start);
    ai = go->getComponent<AITraffic>();
    // Set before the first frame, so the car has its waypoints by the time its script starts.
    ai->PathGroup = &p->transform();
  }
};

TEST(KinematicCar, CruisesAtCarSpeedPerPhysicsStepWhateverTheFrameRate) {
  for (double frame : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144}) {
    SCOPED_TRACE(1 / frame);
    // The waypoint is 5000 m off, far more than the car covers in seven seconds, so no arrival or
    // turn disturbs the measurement.
    KinematicCar c({{0, 0, 5000}});
    auto* counter = c.rt.createObject("Counter")->addComponent<StepCounter>();
    c.rt.runFor(5.0, frame);  // up to speed
    const float z0 = c.go->transform().position().z;
    const int s0 = counter->steps;
    c.rt.runFor(2.0, frame);
    const int steps = counter->steps - s0;
    // Makes sure there are enough steps for a fair average and rules out a division by zero.
    ASSERT_GT(steps, 90);
    EXPECT_NEAR((c.go->transform().position().z - z0) / steps, 0.3f, 1e-4f);
    EXPECT_NEAR(c.ai->currentSpeed, 0.3f, 1e-4f);
  }
}

TEST(KinematicCar, BrakesForWhatTheFirstRayToHitSees) {
  struct Block {
    const char* tag;
    glm::vec3 at;
  };
  // The cubes are 0.8 wide. With the sensor values set below, a ray straight ahead ends at 2.5 + 6
  // = 8.5, and the cube centred at 9 begins at 8.6, just out of reach.
  const glm::vec3 middle{0, 1, 6}, leftOnly{2.5f, 0, 3}, rightOnly{2.5f, 1, 6}, beyond{0, 1, 9};
  const struct Case {
    const char* what;
    std::vector<Block> blocks;
    bool brakes, playerAhead;
  } cases[] = {
      {"traffic ahead", {{"Traffic", middle}}, true, false},
      {"the scene's traffic tag", {{"Bus", middle}}, true, false},
      {"the player", {{"Truck", middle}}, true, true},
      {"something untagged", {{"Untagged", middle}}, false, false},
      {"traffic seen by the left ray only", {{"Traffic", leftOnly}}, true, false},
      {"traffic seen by the right ray only", {{"Traffic", rightOnly}}, true, false},
      {"an untagged wall ahead hides traffic on the right",
       {{"Untagged", middle}, {"Traffic", rightOnly}},
       false,
       false},
      {"traffic beyond the rays", {{"Traffic", beyond}}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KinematicCar c({{0, 0, 500}});
    // Keeps the car at the origin, so the distances to the blocks stay as laid out.
    c.ai->carSpeed = 0;
    c.ai->SensorOrigin = 2.5f;
    c.ai->SensorHeight = 1;
    c.ai->SensorLength = 6;
    c.ai->LeftAndRightSensorAngle = 1.7f;
    // The tags are set to names of this test's choosing, to show that the script compares with its
    // fields. Blocks tagged "Traffic" must brake the car as well, although the field says "Bus".
    c.ai->PlayerTag = "Truck";
    c.ai->AITrafficTag = "Bus";
    std::vector<GameObject*> blocks;
    for (const Block& b : k.blocks) blocks.push_back(c.block(b.tag, b.at, glm::vec3(0.8f)));
    c.rt.frame(kFrameSeconds);
    EXPECT_EQ(c.ai->ApplyBrakes, k.brakes);
    EXPECT_EQ(c.ai->PlayerAhead, k.playerAhead);

    // Released in the first frame in which no ray hits anything.
    for (GameObject* b : blocks) b->setActive(false);
    c.rt.frame(kFrameSeconds);
    EXPECT_FALSE(c.ai->ApplyBrakes);
    EXPECT_FALSE(c.ai->PlayerAhead);
  }
}

TEST(KinematicCar, TriggerVolumesAheadNeitherHideTrafficNorHoldTheBrakes) {
  KinematicCar c({{0, 0, 500}});
  c.ai->carSpeed = 0;
  c.ai->SensorOrigin = 2.5f;
  c.ai->SensorHeight = 1;
  // The gate fills z 3.5 to 4.5 and the traffic behind it starts at 6.6, so the rays must pass
  // through the trigger to see the traffic.
  GameObject* gate = c.block("Increase", {0, 1, 4}, {8, 3, 1});
  gate->getComponent<BoxCollider>()->isTrigger = true;
  GameObject* traffic = c.block("Traffic", {0, 1, 7}, glm::vec3(0.8f));
  c.rt.frame(kFrameSeconds);
  EXPECT_TRUE(c.ai->ApplyBrakes);
  // With the traffic gone just the gate is left in front, and it must not count as something to
  // brake for.
  traffic->setActive(false);
  c.rt.frame(kFrameSeconds);
  EXPECT_FALSE(c.ai->ApplyBrakes);
}

TEST(KinematicCar, AHeldCarStaysBrakedWhenItsRaysSeeNothing) {
  KinematicCar c({{0, 0, 500}});
  c.rt.frame(kFrameSeconds);
  // Without stop, rays that see nothing release the brakes; with it, the brakes must hold.
  c.ai->stop = true;
  c.ai->ApplyBrakes = true;
  c.rt.runFor(1.0);
  EXPECT_TRUE(c.ai->ApplyBrakes);
  EXPECT_LT(c.go->transform().position().z, 0.01f);
}

TEST(KinematicCar, AWaypointIsReachedAtPointThreeOnTheGroundWhateverTheHeight) {
  const struct {
    glm::vec3 offset;
    // Distance is measured along x and z alone. (0.2, 0.2) is 0.283 away and counts as reached,
    // (0.25, 0.25) is 0.354 away and does not, and the 30 m of height change nothing.
    bool reached;
  } cases[] = {{{0.299f, 0, 0}, true},  {{0, 30, 0.299f}, true},  {{0.2f, -30, 0.2f}, true},
               {{0.301f, 0, 0}, false}, {{0, 30, 0.301f}, false}, {{0.25f, -30, 0.25f}, false}};
  for (auto k : cases) {
    SCOPED_TRACE(testing::Message() << k.offset.x << " " << k.offset.y << " " << k.offset.z);
    KinematicCar c({k.offset, {0, 0, 500}});
    c.rt.frame(kFrameSeconds);
    c.ai->stop = true;  // standing still, so only the distance decides
    c.ai->ApplyBrakes = true;
    c.rt.runFor(0.1);
    // Index 1 means the car has moved on to the far waypoint; 0 means it still aims for the near
    // one.
    EXPECT_EQ(c.ai->currentPathObject, k.reached ? 1 : 0);
  }
}

TEST(KinematicCar, DrivesItsPathForeverContinuingAtTheRestartPoint) {
  KinematicCar c({{0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {0, 0, 0}});
  // After the last waypoint, index 3, the car goes on at index 1 and not at 0, so 0 appears once
  // in the list of visits.
  c.ai->RestartingPoint = 1;
  std::vector<int> visited{0};
  for (int i = 0; i < 60 * 20; ++i) {
    c.rt.frame(kFrameSeconds);
    if (c.ai->currentPathObject != visited.back()) visited.push_back(c.ai->currentPathObject);
  }
  // Stops the test here when there are too few visits, because the next line reads the first
  // eight.
  ASSERT_GE(visited.size(), 8u);
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 8), (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 1}));
  EXPECT_LT(std::abs(c.go->transform().position().y), 1e-4f);  // keeps its own height
}

TEST(KinematicCar, BrakeLightShowsWhileBrakingAndWheelsTurnOnlyWhileDriving) {
  KinematicCar c({{0, 0, 500}});
  GameObject* light = c.ai->BreakLight.get();
  ASSERT_NE(light, nullptr);
  // at() throws if the car has no wheel, where plain indexing would read past the end.
  Transform* wheel = c.ai->Wheel.at(0).get();
  c.rt.runFor(1.0);
  EXPECT_FALSE(light->activeSelf());
  const glm::quat turning = wheel->localRotation();
  c.rt.runFor(0.1);
  EXPECT_NE(wheel->localRotation(), turning);

  c.ai->stop = c.ai->ApplyBrakes = true;
  c.rt.runFor(0.1);
  EXPECT_TRUE(light->activeSelf());
  // Taken after the brakes are already on, so a wheel still turning would show half a second
  // later.
  const glm::quat held = wheel->localRotation();
  c.rt.runFor(0.5);
  EXPECT_EQ(wheel->localRotation(), held);

  // Without a brake light the car drives and brakes all the same.
  c.ai->stop = c.ai->ApplyBrakes = false;
  c.ai->BreakLight = nullptr;
  const float z = c.go->transform().position().z;
  c.rt.runFor(1.0);
  EXPECT_GT(c.go->transform().position().z, z + 5);
}

TEST(KinematicCar, WithoutWaypointsItStandsStill) {
  KinematicCar c({});
  c.rt.runFor(2.0);
  // Compared exactly, so even a small drift fails.
  EXPECT_EQ(c.go->transform().position(), glm::vec3(0));
}

// The player's vehicle, touching the car's rear while `touching` holds.
struct Bump : KinematicCar {
  GameObject* player = nullptr;
  Bump() : KinematicCar({{0, 0, 5000}}) {
    player = block("Player", {0, 0, -100}, {2, 1.5f, 2}, true);
    rt.runFor(2.0);  // driving
  }
  // Puts the player back behind the car before each frame, as a moving car would otherwise drive
  // out of the contact. At 2.8 m behind, with a box 2 m deep, the player's front lies 1.8 m behind
  // the car's centre.
  void touch(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) {
      player->transform().setPosition(go->transform().position() + glm::vec3(0, 0.4f, -2.8f));
      rt.frame(kFrameSeconds);
    }
  }
  void leave() { player->transform().setPosition({0, 0, -100}); }
  // Both flags are needed: ApplyBrakes alone is also set by the sensors.
  bool held() const { return ai->stop && ai->ApplyBrakes; }
};

TEST(KinematicCar, ABumpHoldsTheCarUntilSixSecondsAfterTheContactEnds) {
  Bump b;
  b.touch(0.2);
  EXPECT_TRUE(b.ai->Colliding);
  EXPECT_TRUE(b.held());
  b.touch(3.0);  // a long contact holds it all along
  EXPECT_TRUE(b.held());
  b.leave();
  b.rt.runFor(0.1);
  EXPECT_FALSE(b.ai->Colliding);
  // 5.8 s after the contact ended the car is still held; the 0.3 s below brings it to 6.1 s and
  // frees it.
  b.rt.runFor(5.7);
  EXPECT_TRUE(b.held());
  const float z = b.go->transform().position().z;
  b.rt.runFor(0.3);
  EXPECT_FALSE(b.held());
  b.rt.runFor(1.0);
  EXPECT_GT(b.go->transform().position().z, z + 3);  // drives on
}

TEST(KinematicCar, ASecondBumpWithinTheWaitStartsTheSixSecondsAgain) {
  Bump b;
  b.touch(0.2);
  b.leave();
  b.rt.runFor(3.0);
  b.touch(0.5);
  b.leave();
  // 3 + 0.5 + 3.2 = 6.7 s after the first contact ended, but just 3.2 s after the second, so a
  // wait that wasn't started again would be over by now.
  b.rt.runFor(3.2);  // past the first bump's six seconds
  EXPECT_TRUE(b.held());
  b.rt.runFor(2.6);
  EXPECT_TRUE(b.held());
  b.rt.runFor(0.4);  // six seconds after the second contact ended
  EXPECT_FALSE(b.held());
}

TEST(KinematicCar, FlashesAndHonksAtThePlayerAtMostOnceEveryTenSeconds) {
  KinematicCar c({{0, 0, 500}});
  c.ai->carSpeed = 0;
  c.ai->PlayerTag = "Player";
  GameObject* headlight = c.ai->Headlight.get();
  ASSERT_NE(headlight, nullptr);
  c.rt.frame(kFrameSeconds);
  // Cleared before the player appears, so the horns counted below all belong to this meeting.
  AudioLog::clear();
  GameObject* player = c.block("Player", {0, 0.8f, 5}, glm::vec3(1.5f));
  c.rt.frame(kFrameSeconds);
  EXPECT_TRUE(c.ai->PlayerAhead);
  EXPECT_TRUE(headlight->activeSelf());
  // The light changes about every half second, and each of these samples falls shortly after a
  // change.
  const bool expected[] = {false, true, false};  // at 0.6, 1.1 and 1.6 s
  for (bool on : expected) {
    c.rt.runFor(0.5);
    EXPECT_EQ(headlight->activeSelf(), on);
  }
  c.rt.runFor(22.0);
  const auto horns = AudioLog::ofClip("horn");
  // About 23.5 s have passed since the player appeared, which leaves room for horns at roughly 0,
  // 10 and 20 s.
  ASSERT_EQ(horns.size(), 3u);
  EXPECT_NEAR(horns[1].time - horns[0].time, 10.0, 0.05);

  // The flash stops as soon as the player is gone.
  for (int i = 0; i < 60 * 8 && !headlight->activeSelf(); ++i) c.rt.frame(kFrameSeconds);  // the next greeting
  ASSERT_TRUE(headlight->activeSelf());
  player->setActive(false);
  // Samples half a second apart catch both halves of the flashing, so a light that still blinked
  // would be seen on.
  for (int i = 0; i < 4; ++i) {
    c.rt.runFor(0.5);
    EXPECT_FALSE(headlight->activeSelf());
  }
}

}  // namespace
