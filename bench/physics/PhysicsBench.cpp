// The physics world's cost beside raw Bullet, and a test-track run.
//
//   bench_physics          one world of 200 dynamic boxes, 30 trigger volumes and
//                          10 driving vehicles, built once through the engine and
//                          straight on Bullet; prints the cost of a fixed step of
//                          each (ours: sync, step, write-back, messages) and the
//                          ratio (goal: at most 1.15). Our wheels cast exact rays
//                          against boxes, so the yardstick is raw Bullet given the
//                          same rays; raw Bullet with its own rays is shown beside.
//   bench_physics --check  the same, exiting with 1 when the goal is missed
//   bench_physics --track  a car and a truck on a test track: speed over time
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "TestTrack.h"
#include "bench/common/ExactRaycaster.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr int kBoxes = 200, kTriggers = 30, kVehicles = 10;
// With 30 volumes and 10 vehicles on the same circle, vehicle i starts at the place of volume 3i.
constexpr float kRing = 15;  // the vehicles drive round this circle, through the volumes
const glm::vec3 kCarSize{1.8f, 0.6f, 4};
// Front pair first, then the rear pair. Both step methods tell steered from driven wheels by this
// order.
const glm::vec3 kWheelMounts[4] = {
    {-0.85f, -0.25f, 1.4f}, {0.85f, -0.25f, 1.4f}, {-0.85f, -0.25f, -1.4f}, {0.85f, -0.25f, -1.4f}};

// Where everything starts, shared by both builds.
struct Layout {
  std::vector<glm::vec3> boxes, triggers;
  std::vector<std::pair<glm::vec3, float>> vehicles;  // position, heading (degrees)
  Layout() {
    // Box 27 is pile 1, k = 7: second column both ways and second layer, so it sits 1.05 m along x
    // and z from the pile's corner at height 0.55 + 1.1 = 1.65. The boxes are 1 m wide, so each
    // starts with a small gap to its neighbours and to the ground, and the piles fall at first.
    for (int i = 0; i < kBoxes; ++i) {  // ten piles of 2 x 2 x 5 out at 40 m
      const int pile = i / 20, k = i % 20;
      const float a = pile * 0.6283f;
      boxes.push_back(
          {40 * std::cos(a) + (k % 2) * 1.05f, 0.55f + (k / 4) * 1.1f, 40 * std::sin(a) + ((k / 2) % 2) * 1.05f});
    }
    for (int i = 0; i < kTriggers; ++i) {
      const float a = i * 6.2832f / kTriggers;
      triggers.push_back({kRing * std::cos(a), 1.5f, kRing * std::sin(a)});
    }
    // Vehicle 0 stands at (15, 0.9, 0) with heading 180, so it faces -z, which is the tangent
    // there.
    for (int i = 0; i < kVehicles; ++i) {
      const float a = i * 6.2832f / kVehicles;
      // Driving round anticlockwise seen from above: heading along the tangent.
      vehicles.push_back({{kRing * std::cos(a), 0.9f, kRing * std::sin(a)}, glm::degrees(-a) + 180.f});
    }
  }
};
// Built on the first call and kept, so every world of every round starts from the same numbers.
const Layout& layout() {
  static const Layout l;
  return l;
}
// Every vehicle holds its wheel on one curve; steer angle for a 15 m circle.
float steerFor(int) { return -glm::degrees(std::atan(2.8f / kRing)); }
constexpr float kMotor = 250;  // N·m on each rear wheel

// ---- straight on Bullet ------------------------------------------------------------

using benchworld::ExactRaycaster;

// The scene built with Bullet calls alone. Bullet's world keeps plain pointers, so this class owns
// every body, shape, trigger and vehicle and must outlast their use by the world.
class RawWorld {
 public:
  // The flag changes only which raycaster the vehicles get; the rest of the scene is the same for
  // both yardsticks.
  explicit RawWorld(bool exactRays)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), exact_(world_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    auto ground = std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200));
    // The box is given by half extents, so its centre at -0.5 puts the top of the ground at height
    // 0.
    addBody(0, ground.get(), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    shapes_.push_back(std::move(ground));
    for (const glm::vec3& p : layout().boxes) addBody(10, &box_, at(p, 0));
    for (const glm::vec3& p : layout().triggers) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&gate_);
      // No contact response means overlaps are found but nothing is pushed. The filter below
      // leaves out pairs with other static objects, so the volumes are not tested against the
      // ground or one another.
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      o->setWorldTransform(at(p, 0));
      o->forceActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      objects_.push_back(std::move(o));
    }
    // Bullet takes a body's origin as its centre of mass. Raising the chassis 0.3 inside the
    // compound puts that centre 0.3 below the middle of the box, matching setCenterOfMass in the
    // engine's build. The shift has to be undone in two places: the body starts 0.3 lower and the
    // wheel mounts sit 0.3 higher. For a vehicle at 0.9 the body is at 0.6, the chassis middle at
    // 0.9 and the mounts at 0.6 + 0.05 = 0.65, which is 0.9 - 0.25 again.
    carShape_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), &chassis_);
    for (auto& [p, heading] : layout().vehicles) {
      btRigidBody* b = addBody(1200, &carShape_, at(p - glm::vec3(0, 0.3f, 0), heading));
      // Keeps the vehicles from being put to sleep, so their cost stays in every step.
      b->setActivationState(DISABLE_DEACTIVATION);
      btVehicleRaycaster* rays = exactRays ? static_cast<btVehicleRaycaster*>(&exact_) : &raycaster_;
      auto v = std::make_unique<btRaycastVehicle>(tuning_, b, rays);
      // Axis indices for right, up and forward: x, y and z.
      v->setCoordinateSystem(0, 1, 2);
      for (const glm::vec3& m : kWheelMounts) {
        btWheelInfo& w = v->addWheel(btVector3(m.x, m.y + 0.3f, m.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                     0.35f, tuning_, false);
        // Bullet multiplies the suspension force by the chassis mass, so spring and damper are
        // divided by the 1200 kg here: 35000 becomes about 29.2 and 4500 becomes 3.75.
        w.m_suspensionStiffness = 35000 / 1200.f;
        w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 4500 / 1200.f;
        w.m_frictionSlip = 1.2f;
        w.m_rollInfluence = 0.1f;
        w.m_maxSuspensionForce = 500000;
        w.m_maxSuspensionTravelCm = 30;
      }
      world_.addAction(v.get());
      vehicles_.push_back(std::move(v));
    }
  }
  // Runs before the members are destroyed. The vectors are declared after the world and so die
  // before it; without these removals the world would still point at freed objects.
  ~RawWorld() {
    for (auto& v : vehicles_) world_.removeAction(v.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  // Sets the inputs again before each step, as the engine's build does, so both pay for it. Wheels
  // 0 and 1 steer, 2 and 3 drive. Bullet wants a force where the engine takes a torque, hence the
  // division by the radius: 250 / 0.35 is about 714 N.
  void step(int frame) {
    for (size_t i = 0; i < vehicles_.size(); ++i) {
      btRaycastVehicle& v = *vehicles_[i];
      for (int w = 0; w < 4; ++w) {
        v.setSteeringValue(w < 2 ? glm::radians(steerFor(frame)) : 0, w);
        v.applyEngineForce(w >= 2 ? kMotor / 0.35f : 0, w);
      }
    }
    // With 0 substeps Bullet advances by exactly the time given, in one step, without its
    // accumulator or interpolation.
    world_.stepSimulation(kDt, 0);
  }

 private:
  static btTransform at(const glm::vec3& p, float headingDeg) {
    return btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(headingDeg)), btVector3(p.x, p.y, p.z));
  }
  btRigidBody* addBody(float mass, btCollisionShape* shape, const btTransform& where) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes a static body in Bullet, which needs no inertia.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = where;
    auto b = std::make_unique<btRigidBody>(ci);
    // Bullet multiplies the friction of the two bodies in contact, so the root gives 0.6 for each
    // pair.
    b->setFriction(std::sqrt(0.6f));
    world_.addRigidBody(b.get());
    bodies_.push_back(std::move(b));
    // Stays valid as the vector grows, since only the owning pointers move.
    return bodies_.back().get();
  }

  // Members are built from top to bottom, so this order matters: the world needs the four above
  // it, and both raycasters need the world.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape gate_{btVector3(2, 1.5f, 0.5f)};
  btBoxShape chassis_{btVector3(0.9f, 0.3f, 2)};
  btCompoundShape carShape_;
  btRaycastVehicle::btVehicleTuning tuning_;
  btDefaultVehicleRaycaster raycaster_{&world_};
  ExactRaycaster exact_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

// ---- through the engine --------------------------------------------------------------

// What a game component on a vehicle does with its messages: a little bookkeeping.
class GateCounter : public Component {
 public:
  // A gate counts as passed on leaving it, so one still occupied at the end of the run is not in
  // the figure.
  int inside = 0, passed = 0, bumps = 0;
  void onTriggerEnter(Collider&) override { ++inside; }
  void onTriggerExit(Collider&) override {
    --inside;
    ++passed;
  }
  void onCollisionEnter(const Collision&) override { ++bumps; }
};

// The same scene as game objects. The runtime owns them; the wheel pointers are borrowed and go in
// mount order, four to a vehicle.
class EngineWorld {
 public:
  EngineWorld() {
    // Takes full sizes where Bullet takes half extents, so the ground's 400 x 1 x 400 equals 200,
    // 0.5, 200 in the raw world.
    auto make = [&](const char* name, glm::vec3 p, glm::vec3 size, float heading = 0) {
      GameObject* go = rt_.createObject(name);
      go->transform().setPositionAndRotation(p, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
      go->addComponent<BoxCollider>()->size = size;
      return go;
    };
    make("Ground", {0, -0.5f, 0}, {400, 1, 400});
    for (const glm::vec3& p : layout().boxes) make("Box", p, glm::vec3(1))->addComponent<Rigidbody>()->mass = 10;
    for (const glm::vec3& p : layout().triggers)
      make("Gate", p, {4, 3, 1})->getComponent<BoxCollider>()->isTrigger = true;
    for (auto& [p, heading] : layout().vehicles) {
      GameObject* car = make("Car", p, kCarSize, heading);
      auto* rb = car->addComponent<Rigidbody>();
      rb->mass = 1200;
      rb->setCenterOfMass({0, -0.3f, 0});
      car->addComponent<GateCounter>();
      for (const glm::vec3& m : kWheelMounts) {
        GameObject* w = rt_.createObject("Wheel", &car->transform());
        w->transform().setLocalPosition(m);
        auto* wc = w->addComponent<WheelCollider>();
        wc->radius = 0.35f;
        wheels_.push_back(wc);
      }
    }
    world_ = &PhysicsWorld::get();
  }
  void step(int frame) {
    for (size_t i = 0; i < wheels_.size(); ++i) {
      // Wheel 6 gives 6 % 4 = 2, a rear wheel of the second vehicle, so it drives and does not
      // steer.
      const int w = static_cast<int>(i % 4);
      wheels_[i]->steerAngle = w < 2 ? steerFor(frame) : 0;
      wheels_[i]->motorTorque = w >= 2 ? kMotor : 0;
    }
    // Steps the physics directly instead of running a frame, so the rest of the runtime's frame
    // stays out of the timing.
    world_->fixedStep(kDt);
  }
  int gatesPassed() const {
    int n = 0;
    for (GateCounter* g : rt_.findObjectsOfType<GateCounter>()) n += g->passed;
    return n;
  }

 private:
  Runtime rt_;
  PhysicsWorld* world_ = nullptr;
  std::vector<WheelCollider*> wheels_;
};

// ---- timing ------------------------------------------------------------------------

struct Phase {
  const char* name;
  // Half-open range. The phases must follow on from each other, as each one carries on with the
  // worlds the last one left.
  int from, to;                                   // steps
  // Start values too large to survive the first minimum.
  double ours = 1e30, raw = 1e30, bullet = 1e30;  // us a step: engine, raw with the same rays, raw as shipped
};

double micros(SteadyClock::time_point a) {
  return std::chrono::duration<double, std::micro>(SteadyClock::now() - a).count();
}

// Builds three fresh worlds a round and walks them through the phases in short turns. The best of
// five rounds is kept for each phase and world, since interference from the machine can only add
// time.
int compare(bool check) {
  Phase phases[] = {{"boxes falling, all awake", 0, 150}, {"boxes asleep, vehicles driving", 150, 1000}};
  constexpr int kChunk = 25;
  int passed = 0;
  for (int round = 0; round < 5; ++round) {
    RawWorld raw(true), bullet(false);
    EngineWorld ours;
    for (Phase& ph : phases) {
      double tRaw = 0, tBullet = 0, tOurs = 0;
      // Phase lengths must be multiples of the chunk, as 150 and 850 are. Otherwise the last chunk
      // would run past the end while the division below still used the phase's length.
      for (int s = ph.from; s < ph.to; s += kChunk) {  // alternate, so all see the same machine
        auto a = SteadyClock::now();
        for (int k = s; k < s + kChunk; ++k) raw.step(k);
        tRaw += micros(a);
        a = SteadyClock::now();
        for (int k = s; k < s + kChunk; ++k) ours.step(k);
        tOurs += micros(a);
        a = SteadyClock::now();
        for (int k = s; k < s + kChunk; ++k) bullet.step(k);
        tBullet += micros(a);
      }
      const double n = ph.to - ph.from;
      ph.raw = std::min(ph.raw, tRaw / n);
      ph.ours = std::min(ph.ours, tOurs / n);
      ph.bullet = std::min(ph.bullet, tBullet / n);
    }
    passed = ours.gatesPassed();
  }
  std::printf("physics fixed step: %d dynamic boxes, %d trigger volumes, %d vehicles (best of 5 runs, us a step)\n",
              kBoxes, kTriggers, kVehicles);
  std::printf("  %-32s %8s %10s %7s %16s\n", "", "ours", "raw Bullet", "ratio", "Bullet's own rays");
  double ours = 0, raw = 0, bullet = 0;
  int steps = 0;
  for (const Phase& ph : phases) {
    std::printf("  %-32s %8.1f %10.1f %7.3f %16.1f\n", ph.name, ph.ours, ph.raw, ph.ours / ph.raw, ph.bullet);
    // Weights each phase by its steps, so the long one counts for more. With 100 us over 150 steps
    // and 20 us over 850, the whole run is 32000 / 1000 = 32 us a step, not the plain average of
    // 60.
    ours += ph.ours * (ph.to - ph.from);
    raw += ph.raw * (ph.to - ph.from);
    bullet += ph.bullet * (ph.to - ph.from);
    steps += ph.to - ph.from;
  }
  const double ratio = ours / raw;
  std::printf("  %-32s %8.1f %10.1f %7.3f %16.1f   (goal: ratio <= 1.15)\n", "whole run", ours / steps, raw / steps,
              ratio, bullet / steps);
  std::printf("  (%d gate passages heard by the vehicles in the last run)\n", passed);
  // Without the check flag a missed goal is only printed and the exit code stays 0.
  return check && ratio > 1.15 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  bool check = false, track = false;
  // Arguments it does not know are ignored, and the track run wins when both flags are given.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check")) check = true;
    else if (!std::strcmp(argv[i], "--track")) track = true;
  }
  if (track) return runTestTrack();
  return compare(check);
}
