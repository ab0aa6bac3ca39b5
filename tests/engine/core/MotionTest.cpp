// The shared motion helpers: steps stop at their target, angle blends take
// the short way and agree at a half turn, turns stop at their target.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

TEST(Motion, MoveTowardsStepsAndNeverOvershoots) {
  EXPECT_FLOAT_EQ(moveTowards(0.f, 10.f, 3.f), 3.f);
  EXPECT_FLOAT_EQ(moveTowards(0.f, -10.f, 3.f), -3.f);
  // Only 1 is left to go, less than the step of 3, so the result is the target itself.
  EXPECT_FLOAT_EQ(moveTowards(9.f, 10.f, 3.f), 10.f);
  // The target is 5 away, so a step of 1 leads to (0.6, 0, 0.8): length 1, with x and z still in
  // the ratio 3 to 4.
  const glm::vec3 p = moveTowards(glm::vec3(0), glm::vec3(3, 0, 4), 1.f);
  EXPECT_NEAR(glm::length(p), 1.f, 1e-6);
  EXPECT_NEAR(p.x / p.z, 0.75f, 1e-6);
  // An exact comparison, because a target within the step is returned as it is and not computed.
  EXPECT_EQ(moveTowards(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.5f), 1.f), glm::vec3(1, 2, 3.5f));
  EXPECT_EQ(moveTowards(glm::vec3(1), glm::vec3(1), 0.f), glm::vec3(1)) << "no step, no division by zero";
}

TEST(Motion, AnglesBlendTheShortWayAndAHalfTurnAlwaysGoesUp) {
  struct Case {
    // The difference is brought into the range above -180 up to and including 180. So 0 to -180
    // gives +180, 0 to 540 also gives 180, and 720 to 30 gives 30.
    float from, to, delta;
  } cases[] = {
      {350, 10, 20},  {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180},
      {90, -90, 180}, {720, 30, 30},  {-30, 30, 60}, {0, 540, 180},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(deltaAngle(c.from, c.to), c.delta, 1e-4) << c.from << " -> " << c.to;
    EXPECT_NEAR(lerpAngle(c.from, c.to, 0.5f), c.from + c.delta / 2, 1e-4) << c.from << " -> " << c.to;
  }
  // Blending from 350 to 10 ends at 370, not 10: the result counts on from the start angle and is
  // not wrapped.
  EXPECT_NEAR(lerpAngle(350, 10, 2.f), 370, 1e-4) << "the factor is held to 1";
  EXPECT_NEAR(lerpAngle(350, 10, -1.f), 350, 1e-4) << "and to 0";
}

TEST(Motion, RotateTowardsTurnsAtMostTheStepAndLandsOnTheTarget) {
  const glm::quat from = yawRotation(0), to = yawRotation(90);
  const glm::quat step = rotateTowards(from, to, 30);
  EXPECT_NEAR(quatToEuler(step).y, 30, 1e-3);
  // The step of 120 is more than the 90 degrees between them, so the target comes back exactly.
  EXPECT_EQ(rotateTowards(from, to, 120), to);
  // The short way round, even when the target's sign is flipped.
  EXPECT_NEAR(quatToEuler(rotateTowards(yawRotation(350), -yawRotation(10), 5)).y, 355, 1e-3);
}

TEST(Motion, LookRotationsFaceTheirDirection) {
  const glm::vec3 dir = glm::normalize(glm::vec3(1, -1, 1));
  EXPECT_NEAR(glm::length(lookRotation(dir) * glm::vec3(0, 0, 1) - dir), 0, 1e-5);
  // A zero vector has no direction, so the result is the identity rotation; glm::quat takes w
  // first.
  EXPECT_EQ(lookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
  // Dropping the height of 9 leaves an offset along +X, which is a yaw of 90.
  const glm::quat yaw = yawLookRotation(glm::vec3(0), glm::vec3(5, 9, 0), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(quatToEuler(yaw).y, 90, 1e-3) << "height is ignored";
  const glm::quat keep = yawRotation(42);
  // Without height nothing is left of this offset, so the third argument is returned.
  EXPECT_EQ(yawLookRotation(glm::vec3(0), glm::vec3(0, 3, 0), keep), keep) << "straight up keeps the heading";
}

TEST(Motion, SetActiveIfSkipsMissingObjects) {
  Runtime rt;
  GameObject* go = rt.createObject("Lamp");
  setActiveIf(go, false);
  EXPECT_FALSE(go->activeSelf());
  Ref<GameObject> gone = rt.createObject("Gone");
  rt.destroy(gone.get());
  // The object goes only when the frame ends; before that the Ref would still lead to it.
  rt.frame(1.0 / 60);
  setActiveIf(gone, true);  // destroyed: nothing happens
  setActiveIf(nullptr, true);
  EXPECT_TRUE(gone.empty());
}
