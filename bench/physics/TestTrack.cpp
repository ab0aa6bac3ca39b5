/*
 * Builds a car and a truck from two sets of tuning figures, drives them side by side on one long
 * road and prints how they behave. Both live in one runtime, so each advance of time moves both.
 * The run goes in a fixed order: settle on the springs, full throttle, full brake, then a steering
 * test for one vehicle after the other. Each stage starts from the state the last one left, so
 * changing one shifts the figures after it.
 */
#include "TestTrack.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

using namespace engine;

namespace {

// The two tunings a template would set, as the controller's header describes them.
struct Tuning {
  const char* name;
  // The tunings below are filled by position, so a field moved or added here must be matched in
  // both.
  float mass, motor, brake, engineBraking, steer, highSpeedSteer, steerSpeed, maxSpeed;
  int gears;
  float spring, damper;
  glm::vec3 size;
  float wheelRadius;
};
const Tuning kCar{"car", 1200, 700, 2500, 60, 35, 12, 160, 160, 5, 35000, 4500, {1.8f, 0.6f, 4}, 0.35f};
const Tuning kTruck{"truck", 9000, 3500, 6000, 500, 30, 8, 45, 90, 8, 250000, 25000, {2.5f, 1.2f, 8}, 0.55f};

VehicleController* build(Runtime& rt, const Tuning& t, float x) {
  GameObject* go = rt.createObject(t.name);
  // Half the body, the wheel radius and 0.25 m of room: the car starts at 0.3 + 0.35 + 0.25 = 0.9.
  go->transform().setPosition({x, t.size.y / 2 + t.wheelRadius + 0.25f, 0});
  go->addComponent<BoxCollider>()->size = t.size;
  auto* rb = go->addComponent<Rigidbody>();
  rb->mass = t.mass;
  rb->setCenterOfMass({0, -t.size.y * 0.5f, 0});
  // Wheel places follow from the body: 0.85 and 1.35 for the car, 1.2 and 3.15 for the truck.
  const float halfW = t.size.x / 2 - 0.05f, axle = t.size.z / 2 - t.wheelRadius - 0.3f;
  for (float z : {axle, -axle})
    for (float side : {-halfW, halfW}) {
      GameObject* w = rt.createObject("Wheel", &go->transform());
      w->transform().setLocalPosition({side, -t.size.y / 2, z});
      auto* wc = w->addComponent<WheelCollider>();
      wc->radius = t.wheelRadius;
      wc->spring = t.spring;
      wc->damper = t.damper;
    }
  auto* v = go->addComponent<VehicleController>();
  v->maxMotorTorque = t.motor;
  v->maxBrakeTorque = t.brake;
  v->engineBraking = t.engineBraking;
  v->maxSteerAngle = t.steer;
  v->highSpeedSteerAngle = t.highSpeedSteer;
  v->steerSpeed = t.steerSpeed;
  v->maxSpeed = t.maxSpeed;
  v->gearCount = t.gears;
  v->controllable = false;
  return v;
}

}  // namespace

int runTestTrack() {
  Runtime rt;
  GameObject* road = rt.createObject("Road");
  road->transform().setPosition({0, -0.5f, 450});
  // Centred at 450 and 1000 long, the road runs from z = -50 to 950.
  road->addComponent<BoxCollider>()->size = {60, 1, 1000};
  VehicleController* car = build(rt, kCar, -10);
  VehicleController* truck = build(rt, kTruck, 10);
  rt.runFor(1.0);  // settle on the springs
  std::printf("test track: full throttle for 20 s, then full brake to a stop (1/60 s frames)\n");
  std::printf("  time |   car km/h gear pitch |  truck km/h gear pitch\n");
  for (int tenth = 0; tenth <= 300; ++tenth) {
    // Step 200 still has the throttle on, so braking begins with step 201. Below, the brake is let
    // go once forward speed is 0.3 or less.
    const bool braking = tenth > 200;
    for (VehicleController* v : {car, truck})
      v->setInputs(braking ? 0.f : 1.f, braking && v->forwardSpeed() > 0.3f ? 1.f : 0.f, 0.f);
    if (tenth % 10 == 0)
      std::printf("  %4.0fs | %10.1f %4d %5.2f | %11.1f %4d %5.2f\n", tenth / 10.0, car->speed(), car->gear(),
                  car->enginePitch(), truck->speed(), truck->gear(), truck->enginePitch());
    rt.runFor(0.1);
  }
  std::printf("  car stopped %.1f m down the road, truck %.1f m\n", car->transform().position().z,
              truck->transform().position().z);

  // Steering response: from 30 km/h, full right lock for one second.
  auto turn = [&](VehicleController* v) {
    // Gives up after 600 x 0.05 = 30 s, so a vehicle that cannot reach 30 km/h does not hang the
    // run.
    for (int guard = 0; v->speed() < 30 && guard < 600; ++guard) {
      v->setInputs(1, 0, 0);
      rt.runFor(0.05);
    }
    const float from = v->transform().eulerAngles().y;
    v->setInputs(0.3f, 0, 1);
    rt.runFor(1.0);
    // The brake stays set after the return, so the car is braking while the truck takes its turn.
    v->setInputs(0, 1, 0);
    // Wraps the difference into -180 to 180. From 350 to 10 degrees: -340 + 540 = 200, less 180 is
    // a turn of 20.
    return std::fmod(v->transform().eulerAngles().y - from + 540.f, 360.f) - 180.f;
  };
  const float carTurn = turn(car), truckTurn = turn(truck);
  std::printf("  full right lock for 1 s from 30 km/h: car turned %.1f degrees, truck %.1f degrees\n", carTurn,
              truckTurn);
  return 0;
}
