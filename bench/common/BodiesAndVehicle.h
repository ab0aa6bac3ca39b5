/*
 * Times a fixed physics step of plain Bullet against the engine's own. RawWorld and EngineWorld
 * each copy the Layout and build their scene in the constructor; after that, step() sets the
 * rear-wheel drive and advances by kDt. compare() makes a new pair of worlds each round, steps
 * them in turn and keeps the lowest mean time of each. A change to the scene belongs in Layout,
 * since changing one class alone would make the two times incomparable.
 */
#pragma once
// One driving vehicle among loose bodies, built twice: straight on Bullet and
// through the engine, from one layout, so a benchmark can time a fixed step of
// each in the same run. The vehicle is a box on four raycast wheels with its
// rear wheels driven; raw Bullet gets the engine's exact box rays.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "bench/common/ExactRaycaster.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace benchworld {

struct Body {
  glm::vec3 position;
  glm::vec3 size;  // full sizes of its box
  float mass;
};

struct Layout {
  std::vector<Body> bodies;
  glm::vec3 groundCentre{0, -0.5f, 100}, groundSize{40, 1, 400};
  glm::vec3 carAt{0, 1, 0}, carSize{1.9f, 1, 4.2f};
  float carMass = 1200;
  // Front pair first, rear pair at indices 2 and 3. Both step() methods pick the driven wheels by
  // index, so reordering these moves the drive to other wheels.
  glm::vec3 wheelMounts[4] = {
      {-0.85f, -0.4f, 1.35f}, {0.85f, -0.4f, 1.35f}, {-0.85f, -0.4f, -1.35f}, {0.85f, -0.4f, -1.35f}};
  float wheelRadius = 0.36f, suspension = 0.3f, spring = 42000, damper = 5200, grip = 1.6f;
  float motor = 1100;  // N·m on each rear wheel
};

constexpr float kDt = 0.02f;

class RawWorld {
 public:
  explicit RawWorld(const Layout& l)
      : layout_(l), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), rays_(world_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Mass 0 makes the ground a static body in Bullet.
    add(0, box(l.groundSize), l.groundCentre);
    for (const Body& b : l.bodies) add(b.mass, box(b.size), b.position);
    chassis_ = box(l.carSize);
    carShape_.addChildShape(btTransform::getIdentity(), chassis_);
    btRigidBody* car = add(l.carMass, &carShape_, l.carAt);
    // Keeps Bullet from putting the car to sleep when it moves slowly, which would drop its work
    // from the timing.
    car->setActivationState(DISABLE_DEACTIVATION);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, car, &rays_);
    // Axis indices for right, up and forward: x, y and z. They must agree with the wheel mounts,
    // whose front pair has positive z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const glm::vec3& m : l.wheelMounts) {
      btWheelInfo& w = vehicle_->addWheel(btVector3(m.x, m.y, m.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                          l.suspension, l.wheelRadius, tuning_, false);
      // Bullet multiplies the suspension force by the chassis mass, so the layout's absolute
      // values are divided by it first: 42000 / 1200 = 35 for the spring and 5200 / 1200 = 4.33
      // for the damper.
      w.m_suspensionStiffness = l.spring / l.carMass;
      w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = l.damper / l.carMass;
      w.m_frictionSlip = l.grip;
      w.m_rollInfluence = 0.1f;
      w.m_maxSuspensionForce = 1e7f;
      // This field is in centimetres: 0.3 becomes 30.
      w.m_maxSuspensionTravelCm = l.suspension * 100;
    }
    world_.addAction(vehicle_.get());
  }
  // The vehicle and bodies are declared after world_ and so are destroyed before it. They are
  // taken out here first, or the world's own destructor would reach for freed bodies.
  ~RawWorld() {
    world_.removeAction(vehicle_.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  void step() {
    // Bullet wants a force at the tyre, not a torque: 1100 / 0.36 is about 3056 N on each rear
    // wheel. EngineWorld hands over the torque itself.
    for (int w = 2; w < 4; ++w) vehicle_->applyEngineForce(layout_.motor / layout_.wheelRadius, w);
    // With 0 substeps Bullet advances once by exactly kDt, with no time accumulator or
    // interpolation, so one call is one step.
    world_.stepSimulation(kDt, 0);
  }

 private:
  // btBoxShape takes half extents, hence the halving. shapes_ keeps ownership, and the returned
  // pointer stays valid as the vector grows because the shape itself doesn't move.
  btCollisionShape* box(const glm::vec3& size) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(size.x / 2, size.y / 2, size.z / 2)));
    return shapes_.back().get();
  }
  btRigidBody* add(float mass, btCollisionShape* shape, const glm::vec3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    auto b = std::make_unique<btRigidBody>(ci);
    // Bullet multiplies the friction of the two touching bodies, so the square root gives 0.6 for
    // a contact between any two of them.
    b->setFriction(std::sqrt(0.6f));
    world_.addRigidBody(b.get());
    bodies_.push_back(std::move(b));
    return bodies_.back().get();
  }
  Layout layout_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  btCollisionShape* chassis_ = nullptr;
  btCompoundShape carShape_;
  btRaycastVehicle::btVehicleTuning tuning_;
  ExactRaycaster rays_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

class EngineWorld {
 public:
  explicit EngineWorld(const Layout& l) : layout_(l) {
    auto make = [&](const char* name, glm::vec3 p, glm::vec3 size) {
      engine::GameObject* go = rt_.createObject(name);
      go->transform().setPosition(p);
      go->addComponent<engine::BoxCollider>()->size = size;
      return go;
    };
    make("Ground", l.groundCentre, l.groundSize);
    for (const Body& b : l.bodies) make("Body", b.position, b.size)->addComponent<engine::Rigidbody>()->mass = b.mass;
    engine::GameObject* car = make("Vehicle", l.carAt, l.carSize);
    car->addComponent<engine::Rigidbody>()->mass = l.carMass;
    for (const glm::vec3& m : l.wheelMounts) {
      engine::GameObject* w = rt_.createObject("Wheel", &car->transform());
      w->transform().setLocalPosition(m);
      auto* wc = w->addComponent<engine::WheelCollider>();
      wc->radius = l.wheelRadius;
      wc->suspensionDistance = l.suspension;
      wc->spring = l.spring;
      wc->damper = l.damper;
      wheels_.push_back(wc);
    }
    world_ = &engine::PhysicsWorld::get();
  }
  void step() {
    for (size_t i = 2; i < 4; ++i) wheels_[i]->motorTorque = layout_.motor;
    world_->fixedStep(kDt);
  }

 private:
  Layout layout_;
  engine::Runtime rt_;
  engine::PhysicsWorld* world_ = nullptr;
  std::vector<engine::WheelCollider*> wheels_;
};

// The best of five runs of `steps` fixed steps, alternating chunks of each
// world so that both see the same machine: (ours, raw) in microseconds a step.
template <class Clock = std::chrono::steady_clock>
std::pair<double, double> compare(const Layout& l, int steps) {
  constexpr int kChunk = 25;
  double bestRaw = 1e30, bestOurs = 1e30;
  auto micros = [](typename Clock::time_point a) {
    return std::chrono::duration<double, std::micro>(Clock::now() - a).count();
  };
  for (int round = 0; round < 5; ++round) {
    RawWorld raw(l);
    EngineWorld ours(l);
    double tRaw = 0, tOurs = 0;
    // With steps = 100, each round runs four chunks of 25 on either world. Reading the clock
    // around a chunk rather than a step keeps its cost out of the result.
    for (int s = 0; s < steps; s += kChunk) {
      auto a = Clock::now();
      for (int k = 0; k < kChunk; ++k) raw.step();
      tRaw += micros(a);
      a = Clock::now();
      for (int k = 0; k < kChunk; ++k) ours.step();
      tOurs += micros(a);
    }
    // The minimum is kept because other load on the machine can mostly only add time.
    bestRaw = std::min(bestRaw, tRaw / steps);
    bestOurs = std::min(bestOurs, tOurs / steps);
  }
  return {bestOurs, bestRaw};
}

}  // namespace benchworld
