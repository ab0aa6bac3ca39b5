// Waypoint paths and the motion helpers the drivers share.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/traffic/TrafficPath.h"

using namespace engine;

namespace {

TEST(TrafficPath, WaypointsAreCollectedDepthFirstSkippingSwitchedOffBranchesAndTheRoot) {
  Runtime rt;
  GameObject* root = rt.createObject("Path");
  auto child = [&](const char* name, GameObject* parent) { return rt.createObject(name, &parent->transform()); };
  GameObject* a = child("A", root);
  child("A1", a);
  child("A2", a);
  GameObject* b = child("B", root);
  // B1 itself stays switched on, so a walk that tested only each object's own flag and still went
  // below B would wrongly list it.
  child("B1", b);  // below a switched-off waypoint: left out with it
  b->setActive(false);
  GameObject* c = child("C", root);
  child("C1", c)->setActive(false);
  child("C2", c);
  root->setActive(false);  // the root's own state does not matter

  std::vector<std::string> names;
  for (auto& t : traffic::collectPath(&root->transform())) names.push_back(t->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A2", "C", "C2"}));
  EXPECT_TRUE(traffic::collectPath(nullptr).empty());
}

// Ordinary rounding would turn 2.5 into 3. The values 2.49 and 2.51 show that only exact halves
// get the special treatment, and a result of -0 for -0.5 still compares equal to 0.
TEST(TrafficPath, RoundingTakesHalvesToTheEvenNeighbour) {
  const struct {
    float in, out;
  } cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2},   {3.5f, 4},  {2.49f, 2},
               {2.51f, 3}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}};
  for (auto c : cases) EXPECT_EQ(traffic::roundHalfEven(c.in), c.out) << c.in;
}

// Arguments are the current index, the number of waypoints and the restart index. With 4 waypoints
// index 3 is the last, so it goes to 2, while 7 and -1 lie outside 0 to 3 and fall back to 0.
TEST(TrafficPath, NextWaypointWrapsToTheRestartPointOrToTheFirstWhenItIsOffThePath) {
  EXPECT_EQ(traffic::nextWaypoint(1, 4, 2), 2);
  EXPECT_EQ(traffic::nextWaypoint(3, 4, 2), 2);
  EXPECT_EQ(traffic::nextWaypoint(3, 4, 7), 0);
  EXPECT_EQ(traffic::nextWaypoint(3, 4, -1), 0);
}

TEST(TrafficPath, HeadingLooksAlongTheGroundAndKeepsItsTurnWhenTheTargetIsStraightAbove) {
  // The target is 5 along +X and 10 up. With the height dropped only +X remains, so the forward
  // vector has no upward part.
  const glm::quat east = traffic::yawLookRotation({0, 0, 0}, {5, 10, 0}, glm::quat(1, 0, 0, 0));
  const glm::vec3 f = east * glm::vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.y, 0, 1e-5);
  // Over the ground the offset is zero and gives no direction, so the rotation passed in must come
  // back unchanged, hence the exact comparison.
  EXPECT_EQ(traffic::yawLookRotation({1, 0, 1}, {1, 5, 1}, east), east);
}

}  // namespace
