// Wheels: a four-wheeled car built in code drives, steers and brakes on a plane.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// Builds a car from a box body with four child wheel colliders and runs it on a flat slab in
// simulated time. car() hands back raw pointers to objects created in the runtime, and drive()
// writes the controls that the following frames act on. The tests let the car drop and settle
// before driving it, then read speed, position and wheel state back from the body and the
// colliders.
class Wheels : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The slab is 1 m thick and centred at -0.5, so the road surface is y = 0 and a wheel's height
    // reads directly as height above the road.
    ground = box("Ground", {0, -0.5f, 0}, {400, 1, 400});
  }

  struct Car {
    Rigidbody* rb = nullptr;
    WheelCollider* wheels[4] = {};
    // A call overwrites motor, steering and brake on all four wheels, so drive(0, 0, 2000) also
    // cuts the motor and straightens the front wheels.
    void drive(float motor, float steer = 0, float brake = 0) {
      for (int i = 0; i < 4; ++i) {
        wheels[i]->motorTorque = i >= 2 ? motor : 0;  // rear-wheel drive
        wheels[i]->steerAngle = i < 2 ? steer : 0;
        wheels[i]->brakeTorque = brake;
      }
    }
  };
  // 1200 kg, wheels 0.35 m, mounts 0.25 m below the middle of the body.
  Car car(glm::vec3 at) {
    Car c;
    GameObject* go = box("Car", at, {1.8f, 0.6f, 4});
    c.rb = body(go, 1200);
    c.rb->setCenterOfMass({0, -0.3f, 0});
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    const glm::vec3 mounts[4] = {
        {-0.85f, -0.25f, 1.4f}, {0.85f, -0.25f, 1.4f}, {-0.85f, -0.25f, -1.4f}, {0.85f, -0.25f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = rt.createObject(names[i], &go->transform());
      w->transform().setLocalPosition(mounts[i]);
      c.wheels[i] = w->addComponent<WheelCollider>();
      c.wheels[i]->radius = 0.35f;
    }
    return c;
  }

  GameObject* ground = nullptr;
};

TEST_F(Wheels, MotorTorqueDrivesTheCarForwardAndTheWheelsTurnWithTheRoad) {
  Car c = car({0, 0.9f, 0});
  Rigidbody* rb = c.rb;
  auto& wheels = c.wheels;
  rt.runFor(1.0);  // settle on the springs
  for (WheelCollider* w : wheels) ASSERT_TRUE(w->isGrounded());
  EXPECT_LT(glm::length(rb->velocity()), 0.05f) << "at rest";
  c.drive(400);
  rt.runFor(3.0);
  const glm::vec3 v = rb->velocity();
  // 2 × 400 N·m over 0.35 m pushes 1200 kg at about 1.9 m/s².
  EXPECT_NEAR(v.z, 1.9f * 3, 1.0f);
  EXPECT_NEAR(v.x, 0.f, 0.05f);
  EXPECT_GT(rb->transform().position().z, 6.f);
  // A wheel rolling without slip turns once per 2.2 m of road, so 5.7 m/s gives about 156 rpm.
  const float rpm = v.z / (2 * 3.14159265f * 0.35f) * 60;
  for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), rpm, rpm * 0.05f) << w->gameObject().name;

  // The wheel's pose: its centre a radius above the road, turned by its spin.
  glm::vec3 p;
  glm::quat q;
  wheels[0]->getWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.35f, 0.02f);
  EXPECT_NEAR(p.x, -0.85f, 0.02f);
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->getGroundHit(hit));
  EXPECT_EQ(hit.collider, ground->getComponent<BoxCollider>());
  // A quarter of the weight is 2943 N. The car is still accelerating, which shifts some load to
  // the rear, hence the wide tolerance.
  EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 300.f);
}

TEST_F(Wheels, SteeringTurnsTheCarTowardsTheSignOfTheAngle) {
  struct Row {
    float steer;
    float side;  // which way along X it ends up
    Car car;
  };
  Row rows[] = {{15, 1, car({0, 0.9f, 0})}, {-15, -1, car({100, 0.9f, 0})}};
  rt.runFor(0.5);
  for (Row& r : rows) r.car.drive(300, r.steer);
  rt.runFor(4.0);
  for (Row& r : rows) {
    SCOPED_TRACE(r.steer);
    const Transform& t = r.car.rb->transform();
    // Distance from the car's own start, made positive for the expected side: a left-turning car
    // at x = 95 gives (95 - 100) * -1 = 5.
    EXPECT_GT((t.position().x - (r.side > 0 ? 0 : 100)) * r.side, 2.f);
    EXPECT_GT(t.forward().x * r.side, 0.3f) << "heading turned the same way";
    EXPECT_GT(t.position().z, 3.f);
    EXPECT_GT(t.up().y, 0.95f) << "still on its wheels";
  }
}

TEST_F(Wheels, BrakesStopTheCarAndAWheelOffTheGroundReadsNoHit) {
  Car c = car({0, 0.9f, 0});
  Rigidbody* rb = c.rb;
  auto& wheels = c.wheels;
  rt.runFor(0.5);
  c.drive(600);
  rt.runFor(3.0);
  ASSERT_GT(rb->velocity().z, 5.f);
  c.drive(0, 0, 2000);
  EXPECT_TRUE(runUntil([&] { return glm::length(rb->velocity()) < 0.05f; }, 240));
  for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), 0.f, 2.f);

  // Lifted clear of the road: no wheel touches anything.
  rb->setKinematic(true);
  rb->transform().setPosition(rb->transform().position() + glm::vec3(0, 3, 0));
  rb->setKinematic(false);
  rt.runFrames(2);
  for (WheelCollider* w : wheels) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->getGroundHit(hit));
  }
  // A free fall of 3 m takes about 0.8 s, so two seconds leave time to land.
  rt.runFor(2.0);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded()) << "landed again";
}

}  // namespace
