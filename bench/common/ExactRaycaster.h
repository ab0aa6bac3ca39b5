#pragma once
// Bullet's vehicle rays walked with the exact box test the engine's wheels use,
// so that raw Bullet in a benchmark casts the same rays as the engine.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/RayWalk.h"

namespace benchworld {

struct ExactRaycaster : btVehicleRaycaster {
  explicit ExactRaycaster(btDynamicsWorld& w) : world(w) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    engine::physics::RayWalk(from, to, cb).run(world);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
  btDynamicsWorld& world;
};

}  // namespace benchworld
