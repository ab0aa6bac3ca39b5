// The stunt mode's costs.
//
//   bench_stunt [--check] [GAME SCRIPT]
//
//   1. physics: the stunt car driving into 150 burst-box pieces and drums, all
//      awake, built through the engine and straight on Bullet; the cost of a
//      fixed step of each and their ratio (goal: at most 1.15);
//   2. the ghost: what noting a step of the run, and playing a stored run
//      back, cost a frame (goal: at most 0.02 ms);
//   3. a whole course played headless by the game (GAME, the build's own
//      unless given) on a course script (SCRIPT, the last course's unless
//      given), as a multiple of real time (goal: at least 200x).
// --check exits with 1 when a goal is missed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayWalk.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/stunt/StuntGhost.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr int kPieces = 150;
const glm::vec3 kCarSize{1.9f, 1.0f, 4.2f};
const glm::vec3 kWheelMounts[4] = {{-0.85f, -0.4f, 1.35f}, {0.85f, -0.4f, 1.35f}, {-0.85f, -0.4f, -1.35f},
                                    {0.85f, -0.4f, -1.35f}};
constexpr float kMotor = 1100;  // N·m on each rear wheel

double micros(SteadyClock::time_point a) {
  return std::chrono::duration<double, std::micro>(SteadyClock::now() - a).count();
}

// Pieces and drums in a heap 12 m ahead of the car: half 0.75 m cubes of
// 6 kg, half 25 kg drums, dropped so that all are awake and tumbling when the
// car ploughs through them.
std::vector<std::pair<glm::vec3, bool>> heap() {
  std::vector<std::pair<glm::vec3, bool>> out;
  for (int i = 0; i < kPieces; ++i) {
    const int layer = i / 25, k = i % 25;
    out.push_back({{-4.f + (k % 5) * 2.f, 1.f + layer * 1.6f, 12.f + (k / 5) * 2.f}, i % 2 == 0});
  }
  return out;
}

// ---- straight on Bullet ----------------------------------------------------------------

struct ExactRaycaster : btVehicleRaycaster {
  explicit ExactRaycaster(btDynamicsWorld& w) : world(w) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    physics::RayWalk(from, to, cb).run(world);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
  btDynamicsWorld& world;
};

class RawStunt {
 public:
  RawStunt() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), rays_(world_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    add(0, &ground_, btVector3(0, -0.5f, 100));
    for (auto& [p, cube] : heap()) add(cube ? 6.f : 25.f, cube ? &cube_ : &drum_, btVector3(p.x, p.y, p.z));
    carShape_.addChildShape(btTransform::getIdentity(), &chassis_);
    btRigidBody* car = add(1200, &carShape_, btVector3(0, 1.0f, 0));
    car->setActivationState(DISABLE_DEACTIVATION);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, car, &rays_);
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const glm::vec3& m : kWheelMounts) {
      btWheelInfo& w = vehicle_->addWheel(btVector3(m.x, m.y, m.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                          0.36f, tuning_, false);
      w.m_suspensionStiffness = 42000 / 1200.f;
      w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 5200 / 1200.f;
      w.m_frictionSlip = 1.6f;
      w.m_rollInfluence = 0.1f;
      w.m_maxSuspensionForce = 500000;
      w.m_maxSuspensionTravelCm = 30;
    }
    world_.addAction(vehicle_.get());
  }
  ~RawStunt() {
    world_.removeAction(vehicle_.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  void step() {
    for (int w = 2; w < 4; ++w) vehicle_->applyEngineForce(kMotor / 0.36f, w);
    world_.stepSimulation(kDt, 0);
  }

 private:
  btRigidBody* add(float mass, btCollisionShape* shape, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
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
  btBoxShape ground_{btVector3(20, 0.5f, 200)};
  btBoxShape cube_{btVector3(0.375f, 0.375f, 0.375f)};
  btBoxShape drum_{btVector3(0.45f, 0.65f, 0.45f)};
  btBoxShape chassis_{btVector3(0.95f, 0.5f, 2.1f)};
  btCompoundShape carShape_;
  btRaycastVehicle::btVehicleTuning tuning_;
  ExactRaycaster rays_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// ---- through the engine ------------------------------------------------------------------

class EngineStunt {
 public:
  EngineStunt() {
    auto make = [&](const char* name, glm::vec3 p, glm::vec3 size) {
      GameObject* go = rt_.createObject(name);
      go->transform().setPosition(p);
      go->addComponent<BoxCollider>()->size = size;
      return go;
    };
    make("Deck", {0, -0.5f, 100}, {40, 1, 400});
    for (auto& [p, cube] : heap())
      make(cube ? "Piece" : "Drum", p, cube ? glm::vec3(0.75f) : glm::vec3(0.9f, 1.3f, 0.9f))
          ->addComponent<Rigidbody>()
          ->mass = cube ? 6.f : 25.f;
    GameObject* car = make("StuntCar", {0, 1.0f, 0}, kCarSize);
    car->addComponent<Rigidbody>()->mass = 1200;
    for (const glm::vec3& m : kWheelMounts) {
      GameObject* w = rt_.createObject("Wheel", &car->transform());
      w->transform().setLocalPosition(m);
      auto* wc = w->addComponent<WheelCollider>();
      wc->radius = 0.36f;
      wc->suspensionDistance = 0.3f;
      wc->spring = 42000;
      wc->damper = 5200;
      wheels_.push_back(wc);
    }
    world_ = &PhysicsWorld::get();
  }
  void step() {
    for (size_t i = 2; i < 4; ++i) wheels_[i]->motorTorque = kMotor;
    world_->fixedStep(kDt);
  }

 private:
  Runtime rt_;
  PhysicsWorld* world_ = nullptr;
  std::vector<WheelCollider*> wheels_;
};

bool physicsRatio() {
  constexpr int kSteps = 300, kChunk = 25;
  double best = 1e30, bestRaw = 1e30, bestOurs = 1e30;
  for (int round = 0; round < 5; ++round) {
    RawStunt raw;
    EngineStunt ours;
    double tRaw = 0, tOurs = 0;
    for (int s = 0; s < kSteps; s += kChunk) {  // alternate, so both see the same machine
      auto a = SteadyClock::now();
      for (int k = 0; k < kChunk; ++k) raw.step();
      tRaw += micros(a);
      a = SteadyClock::now();
      for (int k = 0; k < kChunk; ++k) ours.step();
      tOurs += micros(a);
    }
    bestRaw = std::min(bestRaw, tRaw / kSteps);
    bestOurs = std::min(bestOurs, tOurs / kSteps);
    best = std::min(best, tOurs / tRaw);
  }
  std::printf("physics: stunt car and %d awake pieces and drums, us a fixed step (best of 5 runs)\n", kPieces);
  std::printf("  ours %.1f   raw Bullet %.1f   ratio %.3f   (goal: ratio <= 1.15)\n", bestOurs, bestRaw, best);
  return best <= 1.15;
}

// ---- the ghost -----------------------------------------------------------------------------

bool ghostCost() {
  Runtime rt;
  GameObject* car = rt.createObject("StuntCar");
  car->addComponent<BoxCollider>()->size = kCarSize;
  car->addComponent<Rigidbody>()->mass = 1200;
  car->addComponent<VehicleController>();
  GameObject* model = rt.createObject("GhostCar");
  auto* ghost = rt.createObject("Ghost")->addComponent<StuntGhost>();
  ghost->GhostCar = model;
  // A stored best run of 60 s to play back.
  GhostRun best;
  best.finishStep = 3000;
  best.samples.resize(3000);
  for (size_t i = 0; i < best.samples.size(); ++i) best.samples[i].position = {0, 0.5f, 0.3f * static_cast<float>(i)};
  ghoststore::save(0, best);
  constexpr int kSteps = 3000;
  double recordOnly = 1e30, withGhost = 1e30;
  for (int round = 0; round < 5; ++round) {
    for (int shown = 0; shown < 2; ++shown) {
      if (!shown) ghoststore::forget(0);
      else ghoststore::save(0, best);
      ghost->begin(0, car);
      const auto a = SteadyClock::now();
      for (int k = 0; k < kSteps; ++k) ghost->fixedUpdate();
      const double us = micros(a) / kSteps;
      (shown ? withGhost : recordOnly) = std::min(shown ? withGhost : recordOnly, us);
    }
  }
  // 60 frames a second take 50 steps: a frame costs 5/6 of a step's ghost work.
  const double perFrameMs = withGhost * (50.0 / 60.0) / 1000.0;
  std::printf("ghost: noting a step %.3f us, noting and playing back %.3f us; %.5f ms a frame "
              "(goal: at most 0.02 ms)\n", recordOnly, withGhost, perFrameMs);
  return perFrameMs <= 0.02;
}

// ---- a whole course headless -----------------------------------------------------------------

bool courseSpeed(const char* game, const char* script) {
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    char dir[] = "/tmp/bench_stunt_XXXXXX";
    if (!mkdtemp(dir)) return false;
    const std::string out = std::string(dir) + "/run.log";
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + game + "' --headless --fast --data-dir '" + dir +
                            "' --script '" + script + "' > '" + out + "' 2>&1";
    const auto a = SteadyClock::now();
    const int rc = std::system(cmd.c_str());
    const double wall = micros(a) / 1e6;
    double gameSeconds = 0;
    if (FILE* f = std::fopen(out.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, f)) {
        int frames = 0;
        double s = 0;
        if (std::sscanf(line, "Headless run ended after %d frames (%lf s of game time)", &frames, &s) == 2)
          gameSeconds = s;
      }
      std::fclose(f);
    }
    std::system((std::string("rm -rf '") + dir + "'").c_str());
    if (rc != 0 || gameSeconds <= 0) {
      std::printf("course: the headless run failed\n");
      return false;
    }
    best = std::max(best, gameSeconds / wall);
  }
  std::printf("course: the last course played headless at %.0fx real time, whole process (goal: at least 200x)\n",
              best);
  return best >= 200;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  bool check = false;
  std::vector<const char*> rest;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check")) check = true;
    else rest.push_back(argv[i]);
  }
  bool ok = physicsRatio();
  ok = ghostCost() && ok;
  ok = courseSpeed(rest.size() >= 2 ? rest[0] : TRUCKGAME_GAME, rest.size() >= 2 ? rest[1] : TRUCKGAME_COURSE_SCRIPT) && ok;
  return check && !ok ? 1 : 0;
}
