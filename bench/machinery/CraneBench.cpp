// Crane figures on the heaviest crane level (level 31: the crane, two crates,
// the trailer and five traffic cars on their loop), with the crane worked the
// whole time: slewing, luffing, paying out and hauling in, the hook swinging.
//
//   bench_machinery          prints, per physics step, the engine's fixed step
//                            (sync, Bullet step, write-back, messages) beside raw
//                            Bullet stepping a twin of the same bodies, shapes and
//                            rope constraint in the same run, and their ratio
//                            (goal: at most 1.15); and, per frame at 60 frames a
//                            second, the crane's own logic: its motions, rope,
//                            guide line, camera, level script and pad buttons
//                            (goal: under 0.05 ms)
//   bench_machinery --check  the same, exiting with 1 when a goal is missed
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/common/StepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RopeConstraint.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "game/machinery/CraneHookCamera.h"
#include "game/machinery/CraneMissionLevel.h"
#include "game/machinery/CranePadButton.h"
#include "game/machinery/LineRendererArrow.h"
#include "game/machinery/MobileCraneController.h"
#include "game/machinery/RopeControllerSimple.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr int kWarmup = 150, kSteps = 3000;
constexpr double kRatioGoal = 1.15, kLogicGoalMs = 0.05;

double since(SteadyClock::time_point t) { return std::chrono::duration<double>(SteadyClock::now() - t).count(); }

// Raw Bullet holding a twin of every collision object and rope of the engine's
// world: the same shapes (shared), masses, flags, filters and poses. Kinematic
// twins are given their originals' poses before each step, as a game on raw
// Bullet would move them itself.
struct RawTwin {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> moved;  // kinematic and triggers
  std::vector<std::unique_ptr<physics::RopeConstraint>> ropes;
  std::vector<std::pair<physics::RopeConstraint*, const SpringJoint*>> tuning;

  void copy(btDiscreteDynamicsWorld& from, const std::vector<const SpringJoint*>& joints) {
    world.setGravity(from.getGravity());
    world.setForceUpdateAllAabbs(false);  // as lean as the engine: static objects keep their boxes
    world.getSolverInfo() = from.getSolverInfo();
    std::map<const btCollisionObject*, btRigidBody*> twins;
    btCollisionObjectArray& all = from.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const btCollisionObject* o = all[i];
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      const int group = proxy ? proxy->m_collisionFilterGroup : 1;
      const int mask = proxy ? proxy->m_collisionFilterMask : -1;
      if (const btRigidBody* src = btRigidBody::upcast(o)) {
        const btScalar mass = src->getInvMass() > 0 ? 1 / src->getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(src->getCollisionShape()), src->getLocalInertia());
        info.m_startWorldTransform = src->getWorldTransform();
        info.m_friction = src->getFriction();
        info.m_restitution = src->getRestitution();
        info.m_linearDamping = src->getLinearDamping();
        info.m_angularDamping = src->getAngularDamping();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(src->getCollisionFlags());
        body->setFlags(src->getFlags());
        body->setLinearFactor(src->getLinearFactor());
        body->setAngularFactor(src->getAngularFactor());
        body->setActivationState(src->getActivationState());
        world.addRigidBody(body.get(), group, mask);
        body->setGravity(src->getGravity());
        twins[o] = body.get();
        if (src->isKinematicObject()) moved.emplace_back(o, body.get());
        objects.push_back(std::move(body));
      } else {
        auto twin = std::make_unique<btCollisionObject>();
        twin->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
        twin->setWorldTransform(o->getWorldTransform());
        twin->setCollisionFlags(o->getCollisionFlags());
        world.addCollisionObject(twin.get(), group, mask);
        if (!o->isStaticObject()) moved.emplace_back(o, twin.get());
        objects.push_back(std::move(twin));
      }
    }
    for (int i = 0; i < from.getNumConstraints(); ++i) {
      auto* rope = dynamic_cast<physics::RopeConstraint*>(from.getConstraint(i));
      if (!rope) continue;
      auto* a = twins[&rope->getRigidBodyA()];
      auto* b = twins[&rope->getRigidBodyB()];
      if (!a || !b) continue;
      ropes.push_back(std::make_unique<physics::RopeConstraint>(*a, *b, rope->pivotInA(), rope->pivotInB()));
      world.addConstraint(ropes.back().get(), true);
      tuning.emplace_back(ropes.back().get(), joints.empty() ? nullptr : joints.front());
    }
  }

  void step() {
    for (auto& [src, twin] : moved) {
      twin->setWorldTransform(src->getWorldTransform());
      world.updateSingleAabb(twin);
    }
    for (auto& [rope, joint] : tuning)
      if (joint) rope->setTuning(joint->spring, joint->damper, joint->minDistance, joint->maxDistance);
    world.stepSimulation(kDt, 0);
  }

  ~RawTwin() {
    for (auto& r : ropes) world.removeConstraint(r.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

// What the player does with the crane: a held button a while, then the next.
constexpr int kProgram[] = {2, 9, 3, 10, 1, 5, 4, 6, 9, 2, 10};

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  Log::setEcho(false);
  Assets::setRoot(TRUCKGAME_ASSET_DIR);
  Runtime rt;
  benchworld::StepClock clock;
  clock.counting = false;  // from the end of the warm-up on
  benchworld::StepTimer timer(rt, clock);
  PhysicsWorld& physics = timer.physics;
  if (!rt.system<SceneManager>().loadSceneNow("CraneLevel31")) {
    std::fprintf(stderr, "bench_machinery: CraneLevel31 did not load\n");
    return 2;
  }
  GameObject* craneObject = instantiate(Templates::get("Crane"), {0, 0.6f, 0}, glm::quat(1, 0, 0, 0));
  if (!craneObject) {
    std::fprintf(stderr, "bench_machinery: no crane template\n");
    return 2;
  }
  rt.runFrames(3, kDt);
  auto* crane = craneObject->getComponent<MobileCraneController>();
  auto* rope = craneObject->getComponentInChildren<RopeControllerSimple>(true);
  auto* arrow = craneObject->getComponentInChildren<LineRendererArrow>(true);
  auto* camera = craneObject->getComponentInChildren<CraneHookCamera>(true);
  auto* level = rt.findObjectOfType<CraneMissionLevel>();
  auto pads = craneObject->getComponentsInChildren<CranePadButton>(true);
  if (!crane || !rope || !arrow || !camera || !level || !crane->isInitiated) {
    std::fprintf(stderr, "bench_machinery: the crane did not start\n");
    return 2;
  }

  RawTwin raw;
  raw.copy(physics.bulletWorld(), {rope->joint.get()});

  double rawSeconds = 0;
  size_t program = 0;
  for (int i = 0; i < kWarmup + kSteps; ++i) {
    if (i % 120 == 0) crane->startOperating(kProgram[program++ % std::size(kProgram)]);
    clock.counting = i >= kWarmup;
    rt.frame(kDt);  // one fixed step a frame
    const auto t = SteadyClock::now();
    raw.step();
    if (i >= kWarmup) rawSeconds += since(t);
  }
  const double engineUs = clock.seconds / kSteps * 1e6;
  const double rawUs = rawSeconds / kSteps * 1e6;
  const double ratio = engineUs / rawUs;

  // The crane's own logic as a frame at 60 frames a second runs it: 50 physics
  // steps a second of motion and rope, and each frame's rope, line, camera,
  // level script and pad buttons.
  constexpr int kFrames = 20000;
  const auto t = SteadyClock::now();
  for (int f = 0; f < kFrames; ++f) {
    if (f % 6 != 5) {  // five physics steps in six frames
      crane->fixedUpdate();
      rope->fixedUpdate();
    }
    rope->lateUpdate();
    arrow->lateUpdate();
    camera->lateUpdate();
    level->update();
    for (CranePadButton* p : pads) p->update();
  }
  const double logicMs = since(t) / kFrames * 1e3;

  const PhysicsWorld::Stats s = physics.stats();
  std::printf("crane level 31: %d bodies, %d colliders, %d touching pairs, rope %.2f m\n", s.bodies, s.colliders,
              s.touchingPairs, rope->ropeLength);
  std::printf("fixed step: engine %.1f us, raw Bullet %.1f us, ratio %.3f (goal: at most %.2f) %s\n", engineUs, rawUs,
              ratio, kRatioGoal, ratio <= kRatioGoal ? "ok" : "MISSED");
  std::printf("crane logic: %.4f ms a frame (goal: under %.2f ms) %s\n", logicMs, kLogicGoalMs,
              logicMs < kLogicGoalMs ? "ok" : "MISSED");
  if (check && (ratio > kRatioGoal || logicMs >= kLogicGoalMs)) return 1;
  return 0;
}
