#pragma once
// A ray through a Bullet world that meets boxes exactly. Private to
// engine/physics (and its benchmark, which gives raw Bullet the same rays).
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {

// Walks the broadphase along a ray like btCollisionWorld::rayTest, but meets
// boxes with an exact slab test: Bullet's convex cast loses rays against large
// boxes (a 1 km road lets wheels fall through several hundred metres out).
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
      : from_(from), to_(to), cb_(cb) {
    const btVector3 d = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = d.dot(to - from);
  }
  void run(btCollisionWorld& w) { w.getBroadphase()->rayTest(from_, to_, *this); }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb_.m_closestHitFraction == btScalar(0)) return false;
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb_.needsCollision(obj->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = obj->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      rayBox(*obj, static_cast<const btBoxShape&>(*shape));
    } else {
      btTransform a, b;
      a.setIdentity();
      b.setIdentity();
      a.setOrigin(from_);
      b.setOrigin(to_);
      btCollisionWorld::rayTestSingle(a, b, obj, shape, obj->getWorldTransform(), cb_);
    }
    return true;
  }

 private:
  void rayBox(const btCollisionObject& obj, const btBoxShape& box) {
    const btTransform inv = obj.getWorldTransform().inverse();
    const btVector3 p = inv * from_, q = inv * to_, d = q - p;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (btFabs(d[i]) < SIMD_EPSILON) {
        if (p[i] < -half[i] || p[i] > half[i]) return;
        continue;
      }
      btScalar t0 = (-half[i] - p[i]) / d[i], t1 = (half[i] - p[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > enter) {
        enter = t0;
        axis = i;
      }
      leave = std::min(leave, t1);
      if (enter > leave) return;
    }
    if (axis < 0) return;  // starts inside: a ray does not hit what it starts in
    if (enter >= cb_.m_closestHitFraction) return;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    btCollisionWorld::LocalRayResult r(&obj, nullptr, obj.getWorldTransform().getBasis() * n, enter);
    cb_.addSingleResult(r, true);
  }

  btVector3 from_, to_;
  btCollisionWorld::RayResultCallback& cb_;
};

}  // namespace engine::physics
