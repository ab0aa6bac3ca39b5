// Bodies and their vehicles: the Bullet body's shape, mass and settings,
// and the raycast vehicle made of a body's wheels.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics {

// ---- bodies -------------------------------------------------------------------

void World::addBodyToWorld(BodyRec& b) {
  if (b.inWorld || !b.body) return;
  // Group 1 with a full mask lets Bullet's group test pass, which leaves the choice of pairs to
  // PairFilter.
  dyn.addRigidBody(b.body.get(), 1, -1);
  b.inWorld = true;
  // A kinematic body keeps its vehicle object but its wheels do not work.
  b.vehicleInWorld = b.vehicle && !b.kinematic;
}

void World::removeBodyFromWorld(BodyRec& b) {
  if (!b.inWorld) return;
  dyn.removeRigidBody(b.body.get());
  b.inWorld = false;
  b.vehicleInWorld = false;
}

// Takes the body apart from the outside in: constraints and the vehicle point at the Bullet body,
// and the body points at its shapes, so each goes before what it refers to.
void World::dropBody(BodyRec& b) {
  for (auto& j : joints)
    if (!j->dead && (j->a == &b || j->b == &b)) dropJoint(*j);
  dropVehicle(b);
  for (WheelRec* w : b.wheels) {
    w->body = nullptr;
    w->index = -1;
  }
  b.wheels.clear();
  // A copy, so the loop does not depend on the body's own lists staying unchanged while the parts
  // are unplaced.
  std::vector<ColliderRec*> parts = b.solids;
  parts.insert(parts.end(), b.triggers.begin(), b.triggers.end());
  for (ColliderRec* c : parts) unplace(*c);  // placed again, elsewhere, at the next flush
  removeBodyFromWorld(b);
  b.body.reset();
  b.compound.reset();
  b.children.clear();
  b.retired.clear();
}

// Tells whether a collider's shape can serve as the body's shape directly, which needs it centred
// on the centre of mass and unrotated. The absolute value is there because q and -q are the same
// rotation.
static bool isIdentity(const Pose& rel, const glm::vec3& com) {
  return glm::length(rel.p - com) < 1e-6f && std::fabs(rel.q.w) > 1.f - 1e-7f;
}

// Recomputes the centre of mass, then the shape, then the pose, since each depends on the one
// before. The body is out of the world while its shape changes, and returns once its settings are
// applied.
void World::rebuildBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  Transform& t = b.go->transform();
  b.scale = t.lossyScale();
  for (ColliderRec* c : b.solids) c->rel = relativePose(*c->go, c->collider->center, b);
  for (ColliderRec* c : b.triggers) c->rel = relativePose(*c->go, c->collider->center, b);

  glm::vec3 com(0.f);
  if (rb.autoCenter_) {
    float total = 0;
    for (ColliderRec* c : b.solids) {
      // Weights by scaled volume, so volumes 1 and 3 at x = 0 and 4 put the centre at x = 3. The
      // floor keeps the total above zero for flat or mirrored scales.
      const float w = std::max(c->collider->volume() * c->scale.x * c->scale.y * c->scale.z, 1e-6f);
      com += c->rel.p * w;
      total += w;
    }
    if (total > 0) com /= total;
    // The component's field is in unscaled object units, so the scale is divided out again; an
    // axis with zero scale reads 0.
    rb.centerOfMass = glm::vec3(b.scale.x != 0 ? com.x / b.scale.x : 0, b.scale.y != 0 ? com.y / b.scale.y : 0,
                                b.scale.z != 0 ? com.z / b.scale.z : 0);
  } else {
    com = b.scale * rb.centerOfMass;
  }
  // Compared before b.com is overwritten, and used at the end to have the joints re-anchor.
  const bool comMoved = com != b.com;
  b.com = com;
  b.comSetting = rb.centerOfMass;
  b.autoCom = rb.autoCenter_;

  removeBodyFromWorld(b);
  // Held until the body has its new shape, because the body still points at the old one.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  btCollisionShape* shape = nullptr;
  b.children.clear();
  b.proxy.single = nullptr;
  for (ColliderRec* c : b.solids) c->child = -1;
  if (b.solids.empty()) {
    shape = b.empty.get();
  } else if (b.solids.size() == 1 && isIdentity(b.solids[0]->rel, com)) {
    ColliderRec* c = b.solids[0];
    c->local.setIdentity();
    shape = c->shape.shape.get();
    b.proxy.single = c;
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderRec* c : b.solids) {
      c->local = toBt(c->rel.p - com, c->rel.q);
      // Matches the order of addChildShape, so the child index Bullet reports in a contact finds
      // its collider in b.children.
      c->child = static_cast<int>(b.children.size());
      b.compound->addChildShape(c->local, c->shape.shape.get());
      b.children.push_back(c);
    }
    shape = b.compound.get();
  }
  b.body->setCollisionShape(shape);
  for (ColliderRec* c : b.triggers) c->local = toBt(c->rel.p - com, c->rel.q);

  // The body sits at the object's pose, shifted to its centre of mass.
  const Pose pose{t.position(), t.rotation()};
  // Bullet's body origin is the centre of mass. An object at (0, 2, 0) turned 90 degrees about y,
  // with its centre at (0.5, 0, 0), puts the body at (0, 2, -0.5).
  const btTransform world = toBt(pose.p + pose.q * com, pose.q);
  b.body->setWorldTransform(world);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
  // leaving the old one would turn the move into speed.
  b.body->setInterpolationWorldTransform(world);
  b.lastLocalPos = t.localPosition();
  b.lastLocalRot = t.localRotation();
  b.lastParent = b.go->parent();
  b.lastWorld = pose;

  oldCompound.reset();
  b.retired.clear();
  b.shapeDirty = false;
  // Forced, because the inertia depends on the new shape. It comes before adding, as Bullet looks
  // at the static flag when a body is added.
  applyBodySettings(b, true);
  addBodyToWorld(b);
  for (ColliderRec* c : b.triggers) {
    c->proxy.kind = b.kind();
    c->object->setWorldTransform(world * c->local);
    // A broadphase handle means the trigger is already in the Bullet world and must not be added
    // twice.
    if (!c->object->getBroadphaseHandle()) dyn.addCollisionObject(c->object.get());
  }
  if (comMoved) ++b.frameVersion;
}

// Copies the component's settings to Bullet and remembers them, returning early when nothing
// differs. With force it applies them regardless, as a rebuild needs.
void World::applyBodySettings(BodyRec& b, bool force) {
  Rigidbody& rb = *b.rb;
  // Bullet takes zero mass to mean immovable, so a dynamic body keeps a small minimum.
  const float mass = std::max(rb.mass, 1e-4f);
  // One Bullet body has one material, so the first solid by serial speaks for the whole compound.
  const float friction = b.solids.empty() ? 0.6f : b.solids[0]->friction;
  const float bounciness = b.solids.empty() ? 0.f : b.solids[0]->bounciness;
  if (!force && b.applied && mass == b.mass && rb.drag == b.drag && rb.angularDrag == b.angularDrag &&
      rb.useGravity == b.useGravity && rb.isKinematic_ == b.kinematic && rb.constraints == b.constraints &&
      friction == b.friction && bounciness == b.bounciness)
    return;

  btRigidBody& body = *b.body;
  const bool kindChanged = !b.applied || rb.isKinematic_ != b.kinematic;
  b.kinematic = rb.isKinematic_;
  b.mass = mass;
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps with zero mass raises the static flag, which is cleared here so the body counts
    // as kinematic alone.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body.getCollisionShape();
    if (shape == b.empty.get() || !shape) {
      // A solid ball has 2/5·m·r², which at r = 0.5 is 0.1·m: 10 kg gives 1 kg·m².
      const btScalar i = btScalar(0.1) * mass;  // a half-metre ball
      inertia.setValue(i, i, i);
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    body.forceActivationState(b.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();

  const float dt = Time::fixedDeltaTime();
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  body.setDamping(dampingFromDrag(rb.drag, dt), dampingFromDrag(rb.angularDrag, dt));
  b.useGravity = rb.useGravity;
  body.setGravity(rb.useGravity && !b.kinematic ? toBt(gravity) : btVector3(0, 0, 0));

  if (force || rb.constraints != b.constraints) {
    using RC = RigidbodyConstraints;
    const RC c = rb.constraints;
    const btVector3 lin(hasFlag(c, RC::FreezePositionX) ? 0 : 1, hasFlag(c, RC::FreezePositionY) ? 0 : 1,
                        hasFlag(c, RC::FreezePositionZ) ? 0 : 1);
    const btVector3 ang(hasFlag(c, RC::FreezeRotationX) ? 0 : 1, hasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                        hasFlag(c, RC::FreezeRotationZ) ? 0 : 1);
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    // The factors scale forces and impulses, not motion already there, so the frozen part is
    // removed by hand: (1, 2, 3) with Y frozen becomes (1, 0, 3).
    body.setLinearVelocity(body.getLinearVelocity() * lin);
    body.setAngularVelocity(body.getAngularVelocity() * ang);
    b.constraints = c;
  }
  b.friction = friction;
  b.bounciness = bounciness;
  // Bullet by default multiplies the two sides' values, so the roots make the result a geometric
  // mean: 0.36 against 0.64 gives 0.6 · 0.8 = 0.48.
  body.setFriction(std::sqrt(std::max(0.f, friction)));
  body.setRestitution(std::sqrt(std::max(0.f, bounciness)));

  if (kindChanged) {
    b.proxy.kind = b.kind();
    for (ColliderRec* c : b.triggers) c->proxy.kind = b.kind();
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    if (b.inWorld) {  // the broadphase filters pairs by kind: let it look again
      removeBodyFromWorld(b);
      addBodyToWorld(b);
    }
    // Also covers a body outside the world, which skipped the re-adding above.
    b.vehicleInWorld = b.vehicle && !b.kinematic && b.inWorld;
  }
  b.applied = true;
}

// ---- wheels and vehicles ------------------------------------------------------------

void World::placeWheel(WheelRec& w, BodyRec* owner) {
  // With the same owner just the parent is noted, which spares the vehicle a rebuild. A real move
  // marks both the old and the new body, since a vehicle is built from its full wheel list.
  if (w.body == owner) {
    w.parentSeen = w.go->parent();
    return;
  }
  if (w.body) {
    eraseFrom(w.body->wheels, &w);
    w.body->wheelsDirty = true;
  }
  w.body = owner;
  w.index = -1;
  w.parentSeen = w.go->parent();
  w.grounded = false;
  w.ground = nullptr;
  w.rayHit = nullptr;
  if (owner) {
    insertBySerial(owner->wheels, &w);
    owner->wheelsDirty = true;
  }
}

void World::dropVehicle(BodyRec& b) {
  b.vehicleInWorld = false;
  // The vehicle points at the raycaster, so it goes first.
  b.vehicle.reset();
  b.raycaster.reset();
  for (WheelRec* w : b.wheels) w->index = -1;
  // Lets the body sleep again, now that no wheels need it awake. A kinematic body keeps
  // deactivation disabled.
  if (b.body && !b.kinematic) b.body->forceActivationState(ACTIVE_TAG);
}

void World::rebuildVehicle(BodyRec& b) {
  // Comes before the early return, so a body that lost its last wheel loses its vehicle too.
  dropVehicle(b);
  b.wheelsDirty = false;
  if (b.wheels.empty() || !b.body) return;
  btRaycastVehicle::btVehicleTuning tuning;
  b.raycaster = std::make_unique<WheelRaycaster>(*this, b);
  b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
  // Right, up and forward are the x, y and z axes.
  b.vehicle->setCoordinateSystem(0, 1, 2);
  for (WheelRec* w : b.wheels) {
    const WheelCollider& wc = *w->wheel;
    const Pose rel = relativePose(*w->go, wc.center, b);
    // The count before adding is the index the new wheel gets, so the first wheel is 0.
    w->index = b.vehicle->getNumWheels();
    // The suspension points down and the axle along -x in the wheel's own frame, both turned into
    // the body's; the mount is measured from the centre of mass.
    b.vehicle->addWheel(toBt(rel.p - b.com), toBt(rel.q * glm::vec3(0, -1, 0)), toBt(rel.q * glm::vec3(-1, 0, 0)),
                        std::max(wc.suspensionDistance, 0.01f), wc.radius, tuning, false);
    // Bullet leaves the suspension force unset until the wheel's first ray,
    // and the drive and brake are held to the grip it gives before that.
    b.vehicle->getWheelInfo(w->index).m_wheelsSuspensionForce = 0;
  }
  if (!b.kinematic) {
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.vehicleInWorld = b.inWorld;
  }
}

}  // namespace engine::physics
