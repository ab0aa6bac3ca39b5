// The forklift's physics beside raw Bullet.
//
//   bench_forklift          a forklift (chassis, back plate and two arms as parts of
//                           one body, four wheels) lifting a stack of five pallets
//                           off the ground and setting it down again, over and over,
//                           with three more stacks of five standing by: 20 pallets,
//                           each a box and three runners. Built once through the
//                           engine (the lifter's fork step moves the carriage, the
//                           world syncs the moved parts, steps, writes back, sends
//                           messages) and once straight on Bullet (the same shapes,
//                           the carriage's parts moved by hand); prints the cost of a
//                           fixed step of each and the ratio (goal: at most 1.15).
//   bench_forklift --check  the same, exiting with 1 when the goal is missed
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/common/ExactRaycaster.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/machinery/LifterController.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr int kStacks = 4, kPerStack = 5;
constexpr float kPalletHeight = 0.47f;
constexpr float kForkliftMass = 2600, kPalletMass = 140;
constexpr float kWheelRadius = 0.33f, kTravel = 0.3f;
const glm::vec3 kPalletCom{0, 0.25f, 0};

// The forklift's parts, local to its origin (its centre of mass is the origin).
struct Part {
  glm::vec3 centre, size;
};
const Part kChassis{{0, 0.95f, -0.45f}, {1.25f, 1.0f, 2.2f}};
constexpr float kCarriageZ = 1.0f, kArmDrop = 1.457f;
const Part kCarriageParts[] = {{{0, -kArmDrop + 0.55f, 0}, {1.1f, 1.0f, 0.08f}},   // back plate
                               {{-0.25f, -kArmDrop, 0.62f}, {0.1f, 0.06f, 1.2f}},  // arms
                               {{0.25f, -kArmDrop, 0.62f}, {0.1f, 0.06f, 1.2f}}};
const glm::vec3 kWheels[4] = {
    {-0.55f, 0.4f, 0.45f}, {0.55f, 0.4f, 0.45f}, {-0.5f, 0.35f, -1.15f}, {0.5f, 0.35f, -1.15f}};
// A pallet: the deck with its crate, and three runners, local to its bottom.
const Part kPalletParts[] = {{{0, 0.32f, 0}, {1.2f, 0.3f, 1.15f}},
                             {{-0.52f, 0.085f, 0}, {0.16f, 0.17f, 1.2f}},
                             {{0, 0.085f, 0}, {0.12f, 0.17f, 1.2f}},
                             {{0.52f, 0.085f, 0}, {0.16f, 0.17f, 1.2f}}};

// The carriage goes up 0.8 m from just under the first pallet's deck and back
// down, at the lifter's rate; a cycle of 3 s. Its local Y at a step:
constexpr float kLow = 1.5f, kHigh = 2.3f, kRate = 0.6f;
float carriageAt(int step) {
  const float t = std::fmod(step * kDt * kRate, 2 * (kHigh - kLow));
  return t < kHigh - kLow ? kLow + t : kHigh - (t - (kHigh - kLow));
}

glm::vec3 stackAt(int s) { return s == 0 ? glm::vec3(0, 0, 0.62f + kCarriageZ) : glm::vec3(-4.f + 2.7f * s, 0, 4); }

// ---- straight on Bullet ---------------------------------------------------------------

using benchworld::ExactRaycaster;

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

class RawWorld {
 public:
  RawWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), rays_(world_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_ = std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50));
    add(0, ground_.get(), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    // The forklift: its chassis and the carriage's parts in one compound.
    truck_.addChildShape(at(kChassis.centre), box(kChassis.size));
    for (const Part& p : kCarriageParts) truck_.addChildShape(at(carriagePart(p, kLow)), box(p.size));
    forklift_ = add(kForkliftMass, &truck_, at({0, 0.02f, 0}));
    forklift_->setActivationState(DISABLE_DEACTIVATION);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, forklift_, &rays_);
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const glm::vec3& m : kWheels) {
      btWheelInfo& w =
          vehicle_->addWheel(bt(m), btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kWheelRadius, tuning_, false);
      w.m_suspensionStiffness = 35000 / kForkliftMass;
      w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 4500 / kForkliftMass;
      w.m_frictionSlip = 1.2f;
      w.m_rollInfluence = 0.1f;
      w.m_maxSuspensionForce = 500000;
      w.m_maxSuspensionTravelCm = kTravel * 100;
    }
    world_.addAction(vehicle_.get());
    for (const Part& p : kPalletParts) pallet_.addChildShape(at(p.centre - kPalletCom), box(p.size));
    for (int s = 0; s < kStacks; ++s)
      for (int k = 0; k < kPerStack; ++k)
        add(kPalletMass, &pallet_, at(stackAt(s) + glm::vec3(0, k * kPalletHeight, 0) + kPalletCom));
  }
  ~RawWorld() {
    world_.removeAction(vehicle_.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  int awake() const {
    int n = 0;
    for (auto& b : bodies_) n += b->getInvMass() > 0 && b->isActive() ? 1 : 0;
    return n;
  }
  void step(int n) {
    const float y = carriageAt(n);
    for (int i = 0; i < 3; ++i) truck_.updateChildTransform(i + 1, at(carriagePart(kCarriageParts[i], y)), i == 2);
    for (int w = 0; w < 4; ++w) vehicle_->setBrake(200, w);
    world_.stepSimulation(kDt, 0);
  }

 private:
  static glm::vec3 carriagePart(const Part& p, float y) { return p.centre + glm::vec3(0, y, kCarriageZ); }
  static btTransform at(const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), bt(p)); }
  btBoxShape* box(const glm::vec3& size) {
    boxes_.push_back(std::make_unique<btBoxShape>(bt(size * 0.5f)));
    return boxes_.back().get();
  }
  btRigidBody* add(float mass, btCollisionShape* shape, const btTransform& where) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = where;
    auto b = std::make_unique<btRigidBody>(ci);
    b->setFriction(std::sqrt(0.6f));
    world_.addRigidBody(b.get());
    bodies_.push_back(std::move(b));
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  ExactRaycaster rays_;
  btRaycastVehicle::btVehicleTuning tuning_;
  std::unique_ptr<btBoxShape> ground_;
  std::vector<std::unique_ptr<btBoxShape>> boxes_;
  btCompoundShape truck_, pallet_;
  btRigidBody* forklift_ = nullptr;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// ---- through the engine ------------------------------------------------------------------

class EngineWorld {
 public:
  EngineWorld() {
    GameObject* ground = rt_.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {100, 1, 100};
    GameObject* forklift = rt_.createObject("Forklift");
    forklift->transform().setPosition({0, 0.02f, 0});
    auto* rb = forklift->addComponent<Rigidbody>();
    rb->mass = kForkliftMass;
    rb->angularDrag = 0;  // raw Bullet's bodies have no damping either
    rb->setCenterOfMass({0, 0, 0});
    part(*forklift, kChassis);
    GameObject* carriage = rt_.createObject("Fork", &forklift->transform());
    carriage->transform().setLocalPosition({0, kLow, kCarriageZ});
    for (const Part& p : kCarriageParts) part(*carriage, p);
    for (const glm::vec3& m : kWheels) {
      GameObject* w = rt_.createObject("Wheel", &forklift->transform());
      w->transform().setLocalPosition(m);
      auto* wc = w->addComponent<WheelCollider>();
      wc->radius = kWheelRadius;
      wc->suspensionDistance = kTravel;
      wheels_.push_back(wc);
    }
    lifter_ = forklift->addComponent<LifterController>();
    lifter_->fork = &carriage->transform();
    lifter_->upDownRate = kRate;
    lifter_->minDownLimit = kLow;
    lifter_->maxUpLimit = kHigh;
    for (int s = 0; s < kStacks; ++s)
      for (int k = 0; k < kPerStack; ++k) {
        GameObject* p = rt_.createObject("Pallet");
        p->tag = "PickableObj";
        p->transform().setPosition(stackAt(s) + glm::vec3(0, k * kPalletHeight, 0));
        auto* prb = p->addComponent<Rigidbody>();
        prb->mass = kPalletMass;
        prb->angularDrag = 0;
        prb->setCenterOfMass(kPalletCom);
        part(*p, kPalletParts[0], false);
        for (int r = 1; r < 4; ++r) part(*p, kPalletParts[r]);
      }
    world_ = &PhysicsWorld::get();
  }
  void step(int n) {
    // The stick pushed up or down as the cycle asks; the lifter moves the carriage.
    lifter_->readJoystick(0, carriageAt(n + 1) > carriageAt(n) ? 1.f : -1.f);
    lifter_->stepFork(kDt);
    for (WheelCollider* w : wheels_) w->brakeTorque = 200;
    world_->fixedStep(kDt);
  }
  int awake() const {
    int n = 0;
    for (Rigidbody* b : rt_.findObjectsOfType<Rigidbody>()) n += b->isSleeping() ? 0 : 1;
    return n;
  }

 private:
  // A box part: on its own child object, or on the object itself.
  void part(GameObject& owner, const Part& p, bool child = true) {
    GameObject* go = child ? rt_.createObject("Part", &owner.transform()) : &owner;
    if (child) go->transform().setLocalPosition(p.centre);
    auto* c = go->addComponent<BoxCollider>();
    c->size = p.size;
    if (!child) c->center = p.centre;
  }

  Runtime rt_;
  PhysicsWorld* world_ = nullptr;
  LifterController* lifter_ = nullptr;
  std::vector<WheelCollider*> wheels_;
};

// ---- timing ---------------------------------------------------------------------------------

struct Phase {
  const char* name;
  int from, to;
  double ours = 1e30, raw = 1e30;  // us a step, best of the runs
};

double micros(SteadyClock::time_point a) {
  return std::chrono::duration<double, std::micro>(SteadyClock::now() - a).count();
}

int compare(bool check) {
  Phase phases[] = {{"pallets settling, all awake", 0, 100}, {"lifting the stack up and down", 100, 1000}};
  constexpr int kChunk = 25;
  int awakeRaw = 0, awakeOurs = 0;
  for (int round = 0; round < 5; ++round) {
    RawWorld raw;
    EngineWorld ours;
    for (Phase& ph : phases) {
      double tRaw = 0, tOurs = 0;
      for (int s = ph.from; s < ph.to; s += kChunk) {  // alternate, so both see the same machine
        auto a = SteadyClock::now();
        for (int k = s; k < s + kChunk; ++k) raw.step(k);
        tRaw += micros(a);
        a = SteadyClock::now();
        for (int k = s; k < s + kChunk; ++k) ours.step(k);
        tOurs += micros(a);
      }
      const double n = ph.to - ph.from;
      ph.raw = std::min(ph.raw, tRaw / n);
      ph.ours = std::min(ph.ours, tOurs / n);
    }
    awakeRaw = raw.awake();
    awakeOurs = ours.awake();
  }
  std::printf(
      "forklift fixed step: one forklift lifting a stack of %d pallets, %d pallets in all (best of 5 runs, us a "
      "step)\n",
      kPerStack, kStacks * kPerStack);
  std::printf("  %-32s %8s %10s %7s\n", "", "ours", "raw Bullet", "ratio");
  double ours = 0, raw = 0;
  int steps = 0;
  for (const Phase& ph : phases) {
    std::printf("  %-32s %8.1f %10.1f %7.3f\n", ph.name, ph.ours, ph.raw, ph.ours / ph.raw);
    ours += ph.ours * (ph.to - ph.from);
    raw += ph.raw * (ph.to - ph.from);
    steps += ph.to - ph.from;
  }
  const double ratio = ours / raw;
  std::printf("  %-32s %8.1f %10.1f %7.3f   (goal: ratio <= 1.15)\n", "whole run", ours / steps, raw / steps, ratio);
  std::printf("  (bodies awake at the end, the same work on both sides: %d and %d)\n", awakeOurs, awakeRaw);
  return check && ratio > 1.15 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  bool check = false;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--check")) check = true;
  return compare(check);
}
