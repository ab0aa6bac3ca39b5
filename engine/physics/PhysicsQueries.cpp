// Rays, overlap tests, the broadphase pair rules and the wheels' rays.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RayWalk.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Answers spatial questions about the Bullet world: rays, shape overlaps, which objects the
// broadphase may pair, and what a vehicle's wheels stand on. The public queries call flush before
// they test, so that they see pending changes; castRay and the wheels' rays do not flush.
// Filtering has two stages: proxyMayPass turns away whole Bullet objects early, then
// World::accepts judges the single collider that was hit. Rays of every kind report into a
// RayCollector, which keeps either the nearest accepted hit or all of them.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Unlike rigidbody(), this and transform() dereference the collider unchecked, so call them only
// on a hit that was filled in.
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

namespace physics {

// The order of the tests matters: the trigger rule comes before the last one, so a trigger can
// meet a kinematic body, while two solids need at least one dynamic side.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a || !b) return true;
  // The null test keeps two objects without a body from counting as parts of the same one.
  if (a->body && a->body == b->body) return false;  // a body never meets its own parts
  if (a->kind == Kind::Static && b->kind == Kind::Static) return false;
  if (a->trigger || b->trigger) return true;  // one side has a body here
  return a->kind == Kind::Dynamic || b->kind == Kind::Dynamic;
}

// Layer 5 passes when bit 5 of the mask is set: (0x20 >> 5) & 1 is 1. Masking the layer with 31
// keeps the shift below 32.
bool World::accepts(const ColliderRec* c, const QueryFilter& f) const {
  if (!c || c->dead) return false;
  if (!((f.layerMask >> (static_cast<unsigned>(c->layer) & 31u)) & 1u)) return false;
  if (c->trigger && !f.hitTriggers) return false;
  if (f.ignoreBody && c->body && c->body->rb == f.ignoreBody) return false;
  if (!f.tag.empty() && c->go->tag != f.tag) return false;
  return true;
}

namespace {

// Looks only at what holds for the whole object. Layer and tag wait for accepts, because one
// object can carry several colliders that differ in them.
bool proxyMayPass(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const Proxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!p) return false;
  if (p->trigger && !f.hitTriggers) return false;
  if (f.ignoreBody && p->body && p->body->rb == f.ignoreBody) return false;
  return true;
}

// The fraction runs from 0 at the ray's start to 1 at its end. The Bullet object is kept because
// the wheel raycaster has to return it.
struct RayHitRec {
  btScalar fraction;
  ColliderRec* collider;
  btVector3 normal;
  const btCollisionObject* object;
};

// Collects accepted hits along a ray: the nearest one, or every one.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const World& w, const QueryFilter& f, bool all) : world(w), filter(f), collectAll(all) {}
  const World& world;
  const QueryFilter& filter;
  bool collectAll;
  // A null collider here after the walk means that nothing was hit.
  RayHitRec best{1, nullptr, btVector3(0, 0, 0), nullptr};
  std::vector<RayHitRec> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyMayPass(proxy, filter); }

  // A rejected or merely collected hit leaves m_closestHitFraction alone, so it does not hide what
  // lies behind it. Only the nearest-hit mode shortens the ray.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Proxy* p = proxyOf(r.m_collisionObject);
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = p ? p->colliderAt(part) : nullptr;
    if (!world.accepts(c, filter)) return m_closestHitFraction;  // look further along
    // A local normal needs only the object's rotation, as a direction has no position.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (collectAll) {
      hits.push_back({r.m_hitFraction, c, n, r.m_collisionObject});
      return m_closestHitFraction;
    }
    if (r.m_hitFraction <= m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = {r.m_hitFraction, c, n, r.m_collisionObject};
    }
    return r.m_hitFraction;
  }
};

// Gives a unit direction and a finite length: direction (0, 0, 2) with an infinite distance
// becomes (0, 0, 1) and 1e5. The negated comparison also refuses a NaN direction, and a distance
// of zero or less fails at the end.
bool rayEnds(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir, float& length) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) return false;
  dir = direction / len;
  length = std::min(maxDistance, 1e5f);
  return length > 0;
}

}  // namespace

bool World::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                    const QueryFilter& filter) {
  glm::vec3 dir;
  float length;
  // Checked here as well as in castRay, so that an unusable ray does not cost a flush.
  if (!rayEnds(origin, direction, maxDistance, dir, length)) return false;
  flush(true, filter.frameSettings);
  return castRay(origin, direction, hit, maxDistance, filter);
}

// Bit i of the result stands for ray i, hence the limit of 32: hits on rays 0 and 2 give 1 | 4 =
// 5. Entries of hits whose bit is clear are not written. With untilFirstHit the first ray in array
// order that hits ends the loop, however far away its hit is.
uint32_t World::raycastEach(const Ray* rays, int count, RaycastHit* hits, const QueryFilter& filter,
                            bool untilFirstHit) {
  count = std::min(count, 32);
  bool flushed = false;
  uint32_t hitBits = 0;
  for (int i = 0; i < count; ++i) {
    glm::vec3 dir;
    float length;
    if (!rayEnds(rays[i].origin, rays[i].direction, rays[i].maxDistance, dir, length)) continue;
    if (!flushed) flush(true, filter.frameSettings);  // nothing moves between the rays
    flushed = true;
    if (!castRay(rays[i].origin, rays[i].direction, hits[i], rays[i].maxDistance, filter)) continue;
    hitBits |= 1u << i;
    if (untilFirstHit) break;
  }
  return hitBits;
}

// Expects the caller to have flushed. On a miss, hit stays untouched.
bool World::castRay(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                    const QueryFilter& filter) {
  glm::vec3 dir;
  float length;
  if (!rayEnds(origin, direction, maxDistance, dir, length)) return false;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  RayCollector cb(*this, filter, false);
  RayWalk(from, to, cb).run(dyn);
  if (!cb.best.collider) return false;
  hit.collider = cb.best.collider->collider;
  // The fraction refers to the clamped length, not to maxDistance: 0.25 of a 40 m ray is 10 m.
  hit.distance = cb.best.fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(toGlm(cb.best.normal));
  return true;
}

std::vector<RaycastHit> World::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                          const QueryFilter& filter) {
  std::vector<RaycastHit> out;
  glm::vec3 dir;
  float length;
  if (!rayEnds(origin, direction, maxDistance, dir, length)) return out;
  flush(true, filter.frameSettings);
  RayCollector cb(*this, filter, true);
  RayWalk(toBt(origin), toBt(origin + dir * length), cb).run(dyn);
  // Equal fractions fall back to the serial, so the order does not depend on how Bullet visits the
  // objects.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRec& a, const RayHitRec& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial < b.collider->serial;
  });
  std::vector<const ColliderRec*> seen;
  for (const RayHitRec& h : cb.hits) {
    // One collider can be hit several times, for instance on several triangles. The list is
    // sorted, so the first entry is its nearest.
    if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
    seen.push_back(h.collider);
    RaycastHit r;
    r.collider = h.collider->collider;
    r.distance = h.fraction * length;
    r.point = origin + dir * r.distance;
    r.normal = glm::normalize(toGlm(h.normal));
    out.push_back(r);
  }
  return out;
}

// The probe is a temporary object that is never added to the world, and the shape is only borrowed
// for the call.
std::vector<Collider*> World::overlap(btCollisionShape& shape, const btTransform& where, const QueryFilter& filter) {
  flush(true, filter.frameSettings);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(where);

  struct Collector : btCollisionWorld::ContactResultCallback {
    Collector(const World& w, const QueryFilter& f, const btCollisionObject* p) : world(w), filter(f), probe(p) {}
    const World& world;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<ColliderRec*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyMayPass(proxy, filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // Bullet also reports points that are close but still apart; a distance of exactly 0 counts
      // as touching.
      if (cp.getDistance() > 0) return 0;
      // The probe can arrive as either side, and the part index has to come from the other one.
      const bool probeFirst = w0->getCollisionObject() == probe;
      const Proxy* p = proxyOf((probeFirst ? w1 : w0)->getCollisionObject());
      ColliderRec* c = p ? p->colliderAt(probeFirst ? index1 : index0) : nullptr;
      if (world.accepts(c, filter)) found.push_back(c);
      return 0;
    }
  } cb(*this, filter, &probe);
  dyn.contactTest(&probe, cb);

  // Several contact points can name the same collider. Sorting by serial puts the repeats side by
  // side, as unique needs, and fixes the order of the result.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  std::vector<Collider*> out;
  out.reserve(cb.found.size());
  for (ColliderRec* c : cb.found) out.push_back(c->collider);
  return out;
}

// Called by Bullet's vehicle while it updates its wheels. The ray passes through triggers and the
// vehicle's own body, and a null return means the wheel has no ground.
void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  QueryFilter f;
  f.hitTriggers = false;
  f.ignoreBody = body_.rb;
  RayCollector cb(world_, f, false);
  RayWalk(from, to, cb).run(world_.dyn);
  WheelRec* wheel = nullptr;
  // Bullet does not say which wheel is asking. It passes that wheel's hard point as the start of
  // the ray, so an exact comparison finds it.
  if (body_.vehicle)
    for (WheelRec* w : body_.wheels)
      if (w->index >= 0 && body_.vehicle->getWheelInfo(w->index).m_raycastInfo.m_hardPointWS == from) wheel = w;
  // Stored on a miss too, which clears the collider of the previous ray; readWheels takes the
  // wheel's ground from here.
  if (wheel) wheel->rayHit = cb.best.collider;
  if (!cb.best.collider) return nullptr;
  result.m_hitPointInWorld = from.lerp(to, cb.best.fraction);
  // A normal too short to normalize is replaced by straight up.
  result.m_hitNormalInWorld =
      cb.best.normal.length2() > SIMD_EPSILON ? cb.best.normal.normalized() : btVector3(0, 1, 0);
  result.m_distFraction = cb.best.fraction;
  return const_cast<btCollisionObject*>(cb.best.object);
}

}  // namespace physics
}  // namespace engine
