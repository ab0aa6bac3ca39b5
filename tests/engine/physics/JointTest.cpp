// Joints: springs that hang and re-tune, hinges with limits and motors.
#include "PhysicsFixture.h"
#include "engine/physics/Joints.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Joints = PhysicsTest;

TEST_F(Joints, RaisingASpringsMaxDistanceLetsTheHungBodyFallFurther) {
  GameObject* hook = box("Hook", {0, 9, 0}, {0.5f, 0.5f, 0.5f});
  Rigidbody* rb = body(hook, 50);
  rb->drag = 0.5f;
  auto* rope = hook->addComponent<SpringJoint>();
  rope->autoConfigureConnectedAnchor = false;
  rope->connectedAnchor = {0, 10, 0};  // the boom tip, in the world
  rope->maxDistance = 2;
  rope->spring = 200000;  // N/m: a stiff rope
  rope->damper = 20000;
  rt.runFor(3.0);
  const float stretch = 50 * 9.81f / 200000;
  EXPECT_NEAR(hook->transform().position().y, 10 - 2 - stretch, 0.01f);
  EXPECT_NEAR(rope->currentDistance(), 2 + stretch, 0.01f);

  rope->maxDistance = 5;  // pay out 3 m of rope
  rt.runFor(3.0);
  EXPECT_NEAR(hook->transform().position().y, 10 - 5 - stretch, 0.01f);

  rope->maxDistance = 1;  // and wind it in past where it started
  rt.runFor(3.0);
  EXPECT_NEAR(hook->transform().position().y, 10 - 1 - stretch, 0.01f);
}

TEST_F(Joints, SoftSpringStretchesByWeightOverStiffness) {
  GameObject* ball = box("Ball", {0, 5, 0});
  Rigidbody* rb = body(ball, 2);
  rb->drag = 1;
  auto* s = ball->addComponent<SpringJoint>();  // anchored where it starts: no slack
  s->spring = 400;
  s->damper = 40;
  rt.runFor(4.0);
  EXPECT_NEAR(ball->transform().position().y, 5 - 2 * 9.81f / 400, 0.005f);
}

TEST_F(Joints, HingeMotorTurnsTheDoorUpToItsLimit) {
  GameObject* door = box("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
  Rigidbody* rb = body(door, 20);
  rb->useGravity = false;
  auto* hinge = door->addComponent<HingeJoint>();
  hinge->anchor = {-0.5f, 0, 0};  // the door's left edge
  hinge->axis = {0, 1, 0};
  hinge->useLimits = true;
  hinge->minAngle = -10;
  hinge->maxAngle = 60;
  hinge->useMotor = true;
  hinge->motorTargetVelocity = 90;
  hinge->motorForce = 500;
  rt.runFor(0.2);
  EXPECT_NEAR(hinge->velocity(), 90, 5) << "turning at the motor's speed";
  rt.runFor(1.5);
  EXPECT_NEAR(hinge->angle(), 60, 2);
  // A positive turn about +Y: the quaternion's y is +sin(θ/2) and the far edge swings to -Z.
  EXPECT_NEAR(door->transform().rotation().y, std::sin(glm::radians(30.f)), 0.02f);
  EXPECT_LT(door->transform().position().z, -0.3f);
  EXPECT_NEAR(glm::length(door->transform().position() -
                          glm::vec3(0.5f * std::cos(glm::radians(60.f)), 1, -0.5f * std::sin(glm::radians(60.f)))),
              0.f, 0.02f)
      << "the edge stays on the hinge";

  hinge->motorTargetVelocity = -90;
  rt.runFor(1.5);
  EXPECT_NEAR(hinge->angle(), -10, 2);
}

TEST_F(Joints, FixedJointCarriesALoadAndBreaksPastItsForce) {
  GameObject* carrier = box("Carrier", {0, 0, 0});
  Rigidbody* c = body(carrier, 100);
  c->useGravity = false;
  GameObject* load = box("Load", {0, 2, 0});
  Rigidbody* l = body(load, 10);
  l->useGravity = false;
  auto* weld = load->addComponent<FixedJoint>();
  weld->connectedBody = c;
  weld->breakForce = 5000;
  rt.frame(0.02);
  c->setVelocity({3, 0, 0});  // the pair sets off, and pitches: the load sits above the push
  rt.runFor(1.0);
  const Transform& ct = carrier->transform();
  EXPECT_GT(glm::length(c->angularVelocity()), 5.f);
  EXPECT_NEAR(glm::length(ct.inverseTransformPoint(load->transform().position()) - glm::vec3(0, 2, 0)), 0.f, 0.02f)
      << "the load keeps its place on the carrier";
  EXPECT_NEAR(std::fabs(glm::dot(ct.rotation(), load->transform().rotation())), 1.f, 1e-3f);

  l->addForce({0, 2000, 0}, ForceMode::Impulse);  // far past 5000 N within one step
  rt.runFor(0.5);
  EXPECT_TRUE(load->getComponent<FixedJoint>() == nullptr) << "a broken joint removes itself";
  EXPECT_GT(glm::length(load->transform().position() - carrier->transform().position()), 10);
}

}  // namespace
