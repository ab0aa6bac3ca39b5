#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<physics::World>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::get() { return Runtime::current().system<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::find() {
  return Runtime::exists() ? Runtime::current().findSystem<PhysicsWorld>() : nullptr;
}

glm::vec3 PhysicsWorld::gravity() const { return world_->gravity; }
void PhysicsWorld::setGravity(const glm::vec3& g) {
  world_->gravity = g;
  world_->dyn.setGravity(physics::toBt(g));
  for (auto& b : world_->bodies) b->applied = false;  // re-apply to every body
  world_->forgetQueryWatch();
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           const QueryFilter& filter) {
  return world_->raycast(origin, direction, hit, maxDistance, filter);
}
uint32_t PhysicsWorld::raycastEach(const Ray* rays, int count, RaycastHit* hits, const QueryFilter& filter,
                                   bool untilFirstHit) {
  return world_->raycastEach(rays, count, hits, filter, untilFirstHit);
}
std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) {
  return world_->raycastAll(origin, direction, maxDistance, filter);
}
std::vector<Collider*> PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, const QueryFilter& filter) {
  btBoxShape box(physics::toBt(glm::abs(halfExtents)));
  box.setMargin(0);
  return world_->overlap(box, physics::toBt(center, rotation), filter);
}
std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter) {
  btSphereShape sphere(std::fabs(radius));
  return world_->overlap(sphere, physics::toBt(center, glm::quat(1, 0, 0, 0)), filter);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  for (auto& b : world_->bodies) s.bodies += b->dead ? 0 : 1;
  for (auto& c : world_->colliders) s.colliders += c->dead ? 0 : 1;
  for (auto& p : world_->pairs) s.touchingPairs += p.live ? 1 : 0;
  s.steps = world_->steps;
  s.stepSeconds = stepSeconds_;
  return s;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return world_->dyn; }
void PhysicsWorld::fixedStep(float dt) {
  const auto a = std::chrono::steady_clock::now();
  world_->step(dt);
  stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}
void PhysicsWorld::objectDestroying(GameObject& go) { world_->objectDestroying(go); }
void PhysicsWorld::componentDestroying(Component& c) { world_->componentDestroying(c); }

namespace physics {

ColliderRec* Proxy::colliderAt(int childIndex) const {
  if (single) return single;
  if (!body || childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
  return body->children[static_cast<size_t>(childIndex)];
}

float dampingFromDrag(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const float keep = std::max(0.f, 1.f - drag * dt);  // share of the velocity left after one step
  return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
}

namespace {
// Contacts on a triangle mesh take the mesh's smooth normal at inner edges, so
// bodies slide over the seams between triangles instead of catching on them.
bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                       const btCollisionObjectWrapper* w1, int part1, int index1) {
  btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return true;
}
}  // namespace

World::World() {
  gContactAddedCallback = &smoothMeshContact;
  dyn.setGravity(toBt(gravity));
  dyn.getPairCache()->setOverlapFilterCallback(&filter);
  dyn.setForceUpdateAllAabbs(false);  // static objects are refreshed when they move
}

World::~World() {
  unwatchMoves();
  for (auto& j : joints) dropJoint(*j);
  for (auto& b : bodies) {
    dropVehicle(*b);
    for (ColliderRec* c : b->triggers)
      if (c->object && c->object->getBroadphaseHandle()) dyn.removeCollisionObject(c->object.get());
    removeBodyFromWorld(*b);
  }
  for (auto& c : colliders)
    if (c->object && c->object->getBroadphaseHandle()) dyn.removeCollisionObject(c->object.get());
}

// ---- registration -----------------------------------------------------------

void World::add(Collider& c) {
  if (c.rec_) return;
  auto r = std::make_unique<ColliderRec>();
  r->collider = &c;
  r->go = &c.gameObject();
  r->serial = nextSerial_++;
  c.rec_ = r.get();
  colliders.push_back(std::move(r));
  watch_.valid = false;
}

void World::remove(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  c.rec_ = nullptr;
  r->go->transform().watchMoves(nullptr);  // marked again by the next query if it still counts
  exitPairsOf(*r);
  unplace(*r);
  r->dead = true;
  watch_.valid = false;
}

void World::add(Rigidbody& rb) {
  if (rb.rec_) return;
  auto r = std::make_unique<BodyRec>();
  r->rb = &rb;
  r->go = &rb.gameObject();
  r->serial = nextSerial_++;
  r->proxy.body = r.get();
  // Made at once so that velocities and forces set before the first step count.
  r->empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo ci(std::max(rb.mass, 1e-4f), nullptr, r->empty.get(), btVector3(1, 1, 1));
  r->body = std::make_unique<btRigidBody>(ci);
  r->body->setUserPointer(&r->proxy);
  r->body->setFlags(r->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  Transform& t = r->go->transform();
  const Pose pose{t.position(), t.rotation()};
  r->scale = t.lossyScale();
  r->body->setWorldTransform(toBt(pose.p, pose.q));
  r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
  r->lastLocalPos = t.localPosition();
  r->lastLocalRot = t.localRotation();
  r->lastParent = r->go->parent();
  r->lastWorld = pose;
  rb.rec_ = r.get();
  bodies.push_back(std::move(r));
  structureDirty_ = true;
  watch_.valid = false;
}

void World::remove(Rigidbody& rb) {
  BodyRec* r = rb.rec_;
  if (!r) return;
  rb.rec_ = nullptr;
  r->go->transform().watchMoves(nullptr);
  dropBody(*r);
  r->dead = true;
  structureDirty_ = true;
  watch_.valid = false;
}

void World::add(WheelCollider& w) {
  if (w.rec_) return;
  auto r = std::make_unique<WheelRec>();
  r->wheel = &w;
  r->go = &w.gameObject();
  r->serial = nextSerial_++;
  w.rec_ = r.get();
  wheels.push_back(std::move(r));
  watch_.valid = false;
}

void World::remove(WheelCollider& w) {
  WheelRec* r = w.rec_;
  if (!r) return;
  w.rec_ = nullptr;
  placeWheel(*r, nullptr);
  r->dead = true;
  watch_.valid = false;
}

void World::add(Joint& j) {
  if (j.rec_) return;
  auto r = std::make_unique<JointRec>();
  r->joint = &j;
  r->go = &j.gameObject();
  r->serial = nextSerial_++;
  j.rec_ = r.get();
  joints.push_back(std::move(r));
  watch_.valid = false;
}

void World::remove(Joint& j) {
  JointRec* r = j.rec_;
  if (!r) return;
  j.rec_ = nullptr;
  dropJoint(*r);
  r->dead = true;
  watch_.valid = false;
}

void World::componentDestroying(Component& c) {
  if (auto* k = dynamic_cast<Collider*>(&c)) remove(*k);
  else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) remove(*rb);
  else if (auto* w = dynamic_cast<WheelCollider*>(&c)) remove(*w);
  else if (auto* j = dynamic_cast<Joint*>(&c)) remove(*j);
}

void World::objectDestroying(GameObject& go) {
  dying_.push_back(go.handle());
  watch_.valid = false;
}

bool World::dying(const GameObject* go) const {
  for (const Handle& h : dying_)
    if (h == go->handle()) return true;
  return false;
}

// ---- placement ----------------------------------------------------------------

BodyRec* World::ownerOf(GameObject& go) const {
  for (GameObject* o = &go; o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
        if (rb->rec_ && !rb->rec_->dead) return rb->rec_;
  return nullptr;
}

static Pose staticPose(const ColliderRec& c) {
  const Transform& t = c.go->transform();
  const glm::quat q = t.rotation();
  return {t.position() + q * (t.lossyScale() * c.collider->center), q};
}

void World::place(ColliderRec& c, BodyRec* owner) {
  unplace(c);
  c.bytesSeen = false;
  Collider& k = *c.collider;
  c.key = k.shapeKey();
  c.center = k.center;
  c.scale = glm::abs(k.transform().lossyScale());
  c.trigger = k.isTrigger;
  c.layer = k.layer;
  c.friction = k.friction;
  c.bounciness = k.bounciness;
  c.refreshCount = k.refreshCount_;
  c.shape = ShapeBuild{};
  k.buildShape(c.shape, c.scale, owner != nullptr);
  if (!c.shape.shape) c.shape.shape = std::make_unique<btEmptyShape>();

  c.body = owner;
  c.onBodyObject = owner && owner->go == c.go;
  c.parentSeen = c.go->parent();
  c.proxy = Proxy{owner, &c, c.trigger, owner ? owner->kind() : Kind::Static};
  if (owner) {
    insertBySerial(c.trigger ? owner->triggers : owner->solids, &c);
    if (c.trigger) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setCollisionShape(c.shape.shape.get());
      c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
      c.object->setUserPointer(&c.proxy);
      c.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    owner->shapeDirty = true;
  } else {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.shape.edges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    c.object->setCollisionFlags(flags);
    c.object->setUserPointer(&c.proxy);
    c.object->setFriction(std::sqrt(std::max(0.f, c.friction)));
    c.object->setRestitution(std::sqrt(std::max(0.f, c.bounciness)));
    c.world = staticPose(c);
    c.object->setWorldTransform(toBt(c.world.p, c.world.q));
    c.object->forceActivationState(ISLAND_SLEEPING);
    dyn.addCollisionObject(c.object.get());
  }
  c.placed = true;
}

void World::unplace(ColliderRec& c) {
  if (!c.placed) return;
  if (c.object) {
    if (c.object->getBroadphaseHandle()) dyn.removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (c.body) {
    BodyRec& b = *c.body;
    eraseFrom(c.trigger ? b.triggers : b.solids, &c);
    if (!c.trigger) b.retired.push_back(std::move(c.shape));  // the body's shape may still point at it
    b.shapeDirty = true;
  }
  c.shape = ShapeBuild{};
  c.body = nullptr;
  c.child = -1;
  c.placed = false;
}

// ---- the structure pass ------------------------------------------------------------

// A lossy scale walks the whole parent chain; it only changes when the
// transform's version does, so the version seen last time vouches for it.
static bool scaleRecheck(const Transform& t, const glm::vec3& seen, uint64_t& seenVersion, bool absolute);
static inline bool scaleChanged(const Transform& t, const glm::vec3& seen, uint64_t& seenVersion, bool absolute) {
  return t.version() != seenVersion && scaleRecheck(t, seen, seenVersion, absolute);
}
static bool scaleRecheck(const Transform& t, const glm::vec3& seen, uint64_t& seenVersion, bool absolute) {
  const uint64_t v = t.version();
  const glm::vec3 s = absolute ? glm::abs(t.lossyScale()) : t.lossyScale();
  if (s != seen) return true;
  seenVersion = v;
  return false;
}

// Where a collider's shape settings lie, when they lie together (a mesh's
// counts do not: it is always checked in full).
static void lookUpBytes(ColliderRec& c) {
  c.bytesLooked = true;
  const Collider& k = *c.collider;
  const auto* trig = reinterpret_cast<const unsigned char*>(&k.isTrigger);
  if (reinterpret_cast<const unsigned char*>(&k.center) != trig + 4 ||
      reinterpret_cast<const unsigned char*>(&k.layer) != trig + 16)
    return;
  auto at = [](const auto& v) { return reinterpret_cast<const unsigned char*>(&v); };
  if (auto* b = dynamic_cast<const BoxCollider*>(&k)) {
    c.keyBytes = at(b->size);
    c.keySize = 12;
  } else if (auto* s = dynamic_cast<const SphereCollider*>(&k)) {
    c.keyBytes = at(s->radius);
    c.keySize = 4;
  } else if (auto* p = dynamic_cast<const CapsuleCollider*>(&k)) {
    if (at(p->height) != at(p->radius) + 4 || at(p->direction) != at(p->radius) + 8) return;
    c.keyBytes = at(p->radius);
    c.keySize = 12;
  } else {
    return;
  }
  c.baseBytes = trig;
}

static bool sameBytes(const ColliderRec& c, int refreshCount) {
  if (!c.bytesSeen || refreshCount != c.seenRefresh || std::memcmp(c.baseBytes, c.seenBase, 20) != 0) return false;
  return c.keySize == 12 ? std::memcmp(c.keyBytes, c.seenKey, 12) == 0 : std::memcmp(c.keyBytes, c.seenKey, 4) == 0;
}

void World::applyStructure(bool forQuery) {
  // A query right after something was added or removed takes the full pass,
  // which leaves nothing pending for the step.
  if (structureDirty_) forQuery = false;
  const bool recheckAll = structureDirty_;
  structureDirty_ = false;
  bool rebuilt = false;
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRec& c = *colliders[i];
    if (c.dead) continue;
    const Collider& k = *c.collider;
    BodyRec* owner = c.body;
    const bool sameOwner = !recheckAll && c.placed && (c.onBodyObject || c.go->parent() == c.parentSeen);
    // Settings with the very bytes last found to match the shape match it still.
    const bool known = sameOwner && c.baseBytes && sameBytes(c, k.refreshCount_);
    if (!sameOwner) owner = ownerOf(*c.go);
    const bool reshape = known ? scaleChanged(c.go->transform(), c.scale, c.scaleVersion, true)
                               : !c.placed || owner != c.body || k.shapeKey() != c.key || k.center != c.center ||
                                     k.isTrigger != c.trigger || k.refreshCount_ != c.refreshCount ||
                                     scaleChanged(c.go->transform(), c.scale, c.scaleVersion, true);
    if (reshape) {
      place(c, owner);
      c.scaleVersion = c.go->transform().version();
      continue;
    }
    c.layer = k.layer;
    if (!known) {
      if (!c.bytesLooked) lookUpBytes(c);
      if (c.baseBytes) {
        std::memcpy(c.seenBase, c.baseBytes, 20);
        std::memcpy(c.seenKey, c.keyBytes, static_cast<size_t>(c.keySize));
        c.seenRefresh = k.refreshCount_;
        c.bytesSeen = true;
      }
    }
    if (forQuery) continue;  // friction and bounciness only matter to the step
    if (k.friction != c.friction || k.bounciness != c.bounciness) {
      c.friction = k.friction;
      c.bounciness = k.bounciness;
      if (c.object && !c.body) {
        c.object->setFriction(std::sqrt(std::max(0.f, c.friction)));
        c.object->setRestitution(std::sqrt(std::max(0.f, c.bounciness)));
      }
    }
  }
  if (!forQuery)
    for (size_t i = 0; i < wheels.size(); ++i) {
      WheelRec& w = *wheels[i];
      if (w.dead) continue;
      if (recheckAll || w.body == nullptr || w.go->parent() != w.parentSeen) placeWheel(w, ownerOf(*w.go));
    }
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRec& b = *bodies[i];
    if (b.dead) continue;
    const Rigidbody& rb = *b.rb;
    if (rb.autoCenter_ != b.autoCom || (!rb.autoCenter_ && rb.centerOfMass != b.comSetting) ||
        scaleChanged(b.go->transform(), b.scale, b.scaleVersion, false))
      b.shapeDirty = true;
    if (b.shapeDirty) {
      rebuildBody(b);
      b.scaleVersion = b.go->transform().version();
      rebuilt = true;
    } else if (!forQuery || rb.isKinematic_ != b.kinematic || rb.constraints != b.constraints) {
      // Mass, drag, gravity and friction only matter to the step.
      applyBodySettings(b, false);
    }
    if (b.wheelsDirty && (!forQuery || rebuilt)) rebuildVehicle(b);
  }
  // A rebuilt body may have moved its centre of mass: its joints re-anchor now, as at a step.
  if (!forQuery || rebuilt)
    for (size_t i = 0; i < joints.size(); ++i)
      if (!joints[i]->dead) syncJoint(*joints[i]);
}

void World::flush(bool forQuery, bool frameSettings) {
  if (forQuery && watch_.valid) {
    bool hold = true;
    if (frameSettings) {
      const uint64_t frame = Time::frameCount();
      if (frame != watch_.checkedFrame || steps != watch_.checkedStep) {
        hold = settingsHold();
        watch_.checkedFrame = frame;
        watch_.checkedStep = steps;
      }
    } else {
      hold = settingsHold();
    }
    if (hold && (moved_.empty() || syncMoved())) return;
  }
  watch_.valid = false;
  moved_.clear();  // never read: a destroyed object may have left its transform here
  applyStructure(forQuery);
  syncIn(forQuery);
  if (forQuery) watchQueryInputs();
}

// ---- what a query's flush read --------------------------------------------------
//
// A query's flush reads, besides the records: each collider's transform (its
// pose, lossy scale and, off its body's object, its parent), its shape
// settings, and each body's transform, centre-of-mass setting, kinematic switch
// and constraints. The transforms are marked so that their moves are heard of;
// the settings are kept to compare. Everything else it reads is the world's own
// state, which changes only through the world (registration, steps), and that
// forgets the watch. A flush run again with the same inputs does nothing, unless
// the first left a body to rebuild: then no watch is kept.

void World::watchQueryInputs() {
  watch_.valid = false;
  if (structureDirty_) return;
  for (const auto& bp : bodies)
    if (!bp->dead && bp->shapeDirty) return;
  watch_.settings.clear();
  watch_.bodies.clear();
  moved_.clear();
  for (const auto& bp : bodies) {
    const BodyRec& b = *bp;
    if (b.dead) continue;
    const Rigidbody& rb = *b.rb;
    b.go->transform().watchMoves(&moved_);
    watch_.bodies.push_back({&rb, rb.centerOfMass, rb.constraints, rb.isKinematic_, rb.autoCenter_});
  }
  for (const auto& cp : colliders) {
    const ColliderRec& c = *cp;
    if (c.dead) continue;
    if (!c.placed) return;  // cannot be after a flush, but would be placed by the next
    const Collider& k = *c.collider;
    if (!(c.body && c.onBodyObject)) c.go->transform().watchMoves(&moved_);
    QueryWatch::Settings w{&k, &c, c.baseBytes, c.keyBytes, c.keySize, k.refreshCount_, {}, {}};
    if (w.base) {
      std::memcpy(w.seenBase, w.base, sizeof w.seenBase);
      std::memcpy(w.seenKey, w.key, static_cast<size_t>(w.keySize));
    }
    watch_.settings.push_back(w);
  }
  watch_.valid = true;
  watch_.checkedFrame = Time::frameCount();
  watch_.checkedStep = steps;
}

bool World::settingsHold() const {
  for (const QueryWatch::Settings& w : watch_.settings) {
    const Collider& k = *w.k;
    if (k.refreshCount_ != w.refresh) return false;
    if (w.base) {
      if (std::memcmp(w.base, w.seenBase, sizeof w.seenBase) != 0 ||
          std::memcmp(w.key, w.seenKey, static_cast<size_t>(w.keySize)) != 0)
        return false;
    } else {
      const ColliderRec& c = *w.rec;
      if (k.shapeKey() != c.key || k.center != c.center || k.isTrigger != c.trigger || k.layer != c.layer) return false;
    }
  }
  for (const QueryWatch::Body& w : watch_.bodies) {
    const Rigidbody& rb = *w.rb;
    if (rb.isKinematic_ != w.kinematic || rb.constraints != w.constraints || rb.autoCenter_ != w.autoCom ||
        (!w.autoCom && rb.centerOfMass != w.com))
      return false;
  }
  return true;
}

// What the full flush would do for a query, for the moved records only and in
// the same order (bodies, then static colliders, each by serial), so Bullet
// sees the very same calls.
bool World::syncMoved() {
  movedBodies_.clear();
  movedStatics_.clear();
  for (Transform* t : moved_) {
    for (auto& comp : t->gameObject().components()) {
      Component* k = comp.get();
      if (auto* col = dynamic_cast<Collider*>(k)) {
        ColliderRec* c = col->rec_;
        if (!c || c->dead) continue;
        if (!c->placed || (!c->onBodyObject && c->go->parent() != c->parentSeen)) return false;
        if (scaleChanged(c->go->transform(), c->scale, c->scaleVersion, true)) return false;
        if (!c->body) movedStatics_.push_back(c);
        else if (!c->onBodyObject) movedBodies_.push_back(c->body);
      } else if (auto* rb = dynamic_cast<Rigidbody*>(k)) {
        BodyRec* b = rb->rec_;
        if (!b || b->dead) continue;
        if (scaleChanged(b->go->transform(), b->scale, b->scaleVersion, false)) return false;
        movedBodies_.push_back(b);
      }
    }
  }
  auto bySerial = [](auto& list) {
    std::sort(list.begin(), list.end(), [](const auto* x, const auto* y) { return x->serial < y->serial; });
    list.erase(std::unique(list.begin(), list.end()), list.end());
  };
  bySerial(movedBodies_);
  bySerial(movedStatics_);
  bool rebuild = false;
  for (BodyRec* b : movedBodies_) {
    if (b->inWorld) syncBody(*b, true);
    rebuild = rebuild || b->shapeDirty;
  }
  for (ColliderRec* c : movedStatics_) {
    const uint64_t v = c->go->transform().version();
    if (c->syncedVersion == v) continue;
    syncStatic(*c, false);
    c->syncedVersion = v;
  }
  for (Transform* t : moved_) t->watchMoves(&moved_);
  moved_.clear();
  if (rebuild) watch_.valid = false;  // a part left its place: the next flush rebuilds the body
  return true;
}

// Unmarks every transform the world still mirrors (the world is going away).
void World::unwatchMoves() {
  for (auto& b : bodies)
    if (!b->dead) b->go->transform().watchMoves(nullptr);
  for (auto& c : colliders)
    if (!c->dead) c->go->transform().watchMoves(nullptr);
  moved_.clear();
}

template <class Rec>
static void sweep(std::vector<std::unique_ptr<Rec>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::unique_ptr<Rec>& r) { return r->dead; }),
             list.end());
}

void World::sweepDead() {
  bool any = false;
  for (auto& c : colliders) any = any || c->dead;
  if (any)
    for (auto& w : wheels) {
      if (w->ground && w->ground->dead) w->ground = nullptr;
      if (w->rayHit && w->rayHit->dead) w->rayHit = nullptr;
    }
  sweep(colliders);
  sweep(bodies);
  sweep(wheels);
  sweep(joints);
}

void World::step(float dt) {
  if (dispatching_) return;
  lastDt = dt;
  flush(false);  // forgets the watch: the step moves bodies and wheels
  dying_.clear();
  for (auto& b : bodies) {
    if (b->dead || !b->inWorld) continue;
    b->preLinear = b->body->getLinearVelocity();
    b->preAngular = b->body->getAngularVelocity();
    if (b->vehicleInWorld) {
      // The wheels push before the step rather than after it (as a Bullet action
      // would), so a car at rest reads a velocity of zero.
      pushWheels(*b, dt);
      b->vehicle->updateVehicle(dt);
    }
  }
  dyn.stepSimulation(dt, 0);
  ++steps;
  writeBack();
  for (auto& b : bodies)
    if (!b->dead && b->vehicle) readWheels(*b, dt);
  checkJoints();
  gather();
  dispatch();
  sweepDead();
  watch_.valid = false;  // a query from a message handler may have kept one
}

}  // namespace physics
}  // namespace engine
