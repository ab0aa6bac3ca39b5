// The one-way path follower.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/traffic/PathFollow.h"

using namespace engine;

namespace {

// The waypoints become children of the path root in list order, named 'a', 'b' and so on, and that
// order is the order of the path. PathGroup is set before the first frame runs, so the follower
// sees the whole path from its first update.
struct Follower {
  Runtime rt;
  GameObject* pathRoot = rt.createObject("Path");
  GameObject* mover = nullptr;
  pathFollow* follow = nullptr;

  explicit Follower(std::initializer_list<glm::vec3> points, glm::vec3 start) {
    int i = 0;
    for (const glm::vec3& p : points)
      rt.createObject(std::string(1, static_cast<char>('a' + i++)), &pathRoot->transform())->transform().setPosition(p);
    mover = rt.createObject("Boat");
    mover->transform().setPosition(start);
    follow = mover->addComponent<pathFollow>();
    follow->PathGroup = &pathRoot->transform();
  }
};

TEST(PathFollower, CoversOneUnitPerSecondAtTheDefaultSpeed) {
  Follower f({{0, 0, 100}}, {0, 0, 0});
  f.rt.runFor(3.0, kFrameSeconds);
  EXPECT_NEAR(f.mover->transform().position().z, 3.0f, 0.02f);
  // Whatever the frame rate.
  Follower g({{0, 0, 100}}, {0, 0, 0});
  g.rt.runFor(3.0, 1.0 / 20);
  // At 20 frames a second one step covers 0.05 units, so the tolerance of 0.06 allows for one
  // frame more or less.
  EXPECT_NEAR(g.mover->transform().position().z, 3.0f, 0.06f);
}

TEST(PathFollower, DrivesThePathOnceThenVanishesWithinSixUnitsOfTheRestartPoint) {
  // Out along +X and back; the restart point (waypoint 0) is 20 units behind the end.
  Follower f({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {20, 0, 8}}, {0, 0, 0});
  f.follow->movingSpeed = 8;
  f.follow->damping = 20;
  f.follow->RestartingPoint = 0;
  f.follow->DistanceFrompoint = 1;
  bool sawEnd = false;
  // At most 1800 frames, 30 seconds of play, so a mover that never vanishes fails the checks below
  // instead of hanging the test.
  for (int i = 0; i < 60 * 30 && f.mover->activeSelf(); ++i) {
    f.rt.frame(kFrameSeconds);
    // Latched, so the flag counts even if it is up for a single frame.
    sawEnd = sawEnd || f.follow->LastPoint;
  }
  ASSERT_TRUE(sawEnd);
  EXPECT_FALSE(f.mover->activeSelf());
  const glm::vec3 p = f.mover->transform().position();
  const float d = std::hypot(p.x, p.z);
  EXPECT_LE(d, 6.0f);
  // At 8 units a second a 60 Hz frame covers about 0.133 units, so the first position within reach
  // lies between 5.867 and 6.
  EXPECT_GT(d, 6.0f - 8.0f / 60);  // at the first frame within reach, not later
  // Not restarted afterwards.
  f.rt.runFor(2.0);
  EXPECT_FALSE(f.mover->activeSelf());
}

TEST(PathFollower, HeightDoesNotCountTowardReachingAWaypoint) {
  // Measured in space the waypoint would be 50 units away, but over the ground it is only 0.5, so
  // a single frame must move the index on to 1.
  Follower f({{0, 50, 0}, {0, 50, 30}}, {0.5f, 0, 0});  // waypoint 0 straight above, 0.5 off
  f.rt.frame(kFrameSeconds);
  EXPECT_EQ(f.follow->currentPathObject, 1);
}

TEST(PathFollower, AnEmptyPathLeavesTheObjectWhereItIs) {
  Follower f({}, {1, 2, 3});
  f.rt.runFor(1.0);
  EXPECT_EQ(f.mover->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(f.mover->activeSelf());
}

}  // namespace
