/*
 * Turns joint components into Bullet constraints and keeps the two in step. Enabling a joint
 * registers it with the world, and syncJoint then compares the component's plain fields with the
 * copy its record took at the last build, so that a changed frame makes a new constraint while a
 * changed limit, motor or spring just retunes the old one. After Bullet has disabled an overloaded
 * constraint, checkJoints marks the joint broken and has the component destroyed. The angle,
 * velocity and distance read-outs go through the record and give 0 while there is no constraint.
 */
#include "engine/physics/Joints.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RopeConstraint.h"
#include "engine/reflect/Reflector.h"

namespace engine {

using physics::toBt;
using physics::toGlm;

Rigidbody* Joint::body() const { return get<Rigidbody>(); }

void Joint::onEnable() { PhysicsWorld::get().impl().add(*this); }
void Joint::onDisable() {
  // find() can give null, so a joint disabled once the world is gone has nothing to undo.
  if (PhysicsWorld* w = PhysicsWorld::find()) w->impl().remove(*this);
}

float HingeJoint::angle() const {
  auto* rec = rec_;
  if (!rec || !rec->c) return 0;
  return glm::degrees(static_cast<btHingeConstraint*>(rec->c.get())->getHingeAngle());
}

float HingeJoint::velocity() const {
  auto* rec = rec_;
  if (!rec || !rec->c) return 0;
  auto* h = static_cast<btHingeConstraint*>(rec->c.get());
  // The hinge turns about the z column of its frame, where basisAlong put the axis. Body A's
  // rotation brings it into world space, and the dot product below keeps just the relative spin
  // about it.
  const btVector3 axis = h->getRigidBodyA().getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
  const btVector3 rel = h->getRigidBodyA().getAngularVelocity() - h->getRigidBodyB().getAngularVelocity();
  return glm::degrees(rel.dot(axis));
}

float SpringJoint::currentDistance() const {
  auto* rec = rec_;
  if (!rec || !rec->c) return 0;
  return static_cast<physics::RopeConstraint*>(rec->c.get())->distance();
}

void Joint::reflect(Reflector<Joint>& r) {
  r.field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("connectedAnchor", &Joint::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .field("enableCollision", &Joint::enableCollision)
      .field("breakForce", &Joint::breakForce);
}
void HingeJoint::reflect(Reflector<HingeJoint>& r) {
  r.base<Joint>()
      .field("axis", &HingeJoint::axis)
      .field("useLimits", &HingeJoint::useLimits)
      .field("minAngle", &HingeJoint::minAngle)
      .field("maxAngle", &HingeJoint::maxAngle)
      .field("useMotor", &HingeJoint::useMotor)
      .field("motorTargetVelocity", &HingeJoint::motorTargetVelocity)
      .field("motorForce", &HingeJoint::motorForce);
}
void SpringJoint::reflect(Reflector<SpringJoint>& r) {
  r.base<Joint>()
      .field("spring", &SpringJoint::spring)
      .field("damper", &SpringJoint::damper)
      .field("minDistance", &SpringJoint::minDistance)
      .field("maxDistance", &SpringJoint::maxDistance);
}
void FixedJoint::reflect(Reflector<FixedJoint>& r) { r.base<Joint>(); }

REGISTER_COMPONENT(HingeJoint)
REGISTER_COMPONENT(SpringJoint)
REGISTER_COMPONENT(FixedJoint)

namespace physics {
namespace {

// Builds a right-handed basis with the axis as its z column, since Bullet hinges turn about z. An
// axis shorter than 1e-6 falls back to x. The matrix constructor takes rows, hence the interleaved
// components: axis (0, 0, 2) gives the columns (0, -1, 0), (1, 0, 0), (0, 0, 1).
btMatrix3x3 basisAlong(const glm::vec3& axis) {
  glm::vec3 z = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  btVector3 bz = toBt(z), bx, by;
  btPlaneSpace1(bz, bx, by);
  return btMatrix3x3(bx.x(), by.x(), bz.x(), bx.y(), by.y(), bz.y(), bx.z(), by.z(), bz.z());
}

// Undoes a scale per component, and leaves a component as it is where the scale is 0: (4, 3, 2) by
// (2, 0, 1) gives (2, 3, 2).
glm::vec3 divide(const glm::vec3& v, const glm::vec3& s) {
  return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y, s.z != 0 ? v.z / s.z : v.z};
}

}  // namespace

// The Bullet world holds a raw pointer, so the constraint leaves it before being freed. The
// recorded settings and everMade stay, which lets a later remake tell whether the anchors changed
// meanwhile.
void World::dropJoint(JointRec& j) {
  if (j.c) {
    dyn.removeConstraint(j.c.get());
    j.c.reset();
  }
  j.a = nullptr;
  j.b = nullptr;
}

void World::syncJoint(JointRec& j) {
  Joint& jt = *j.joint;
  if (jt.broken_) return;
  Rigidbody* own = jt.body();
  BodyRec* a = own && own->rec_ && !own->rec_->dead && own->rec_->inWorld ? own->rec_ : nullptr;
  Rigidbody* other = jt.connectedBody.get();
  BodyRec* b = other ? other->rec_ : nullptr;
  // With no connected body b is null and the joint holds to the world. A body connected to itself
  // gets no constraint.
  if (!a || (other && (!b || b->dead || !b->inWorld)) || b == a) {  // waits for its bodies
    dropJoint(j);
    return;
  }
  auto* hinge = dynamic_cast<HingeJoint*>(&jt);
  auto* spring = dynamic_cast<SpringJoint*>(&jt);
  const glm::vec3 axis = hinge ? hinge->axis : glm::vec3(1, 0, 0);
  const Handle connected = other ? other->handle() : Handle{};
  const bool anchorsMoved = jt.anchor != j.anchor || connected != j.connected || j.worldConnected != (other == nullptr);
  // The frames are measured from the centres of mass, so a bumped frameVersion makes them stale
  // even when no joint field changed.
  const bool remake = !j.c || j.a != a || j.b != b || anchorsMoved || axis != j.axis ||
                      jt.connectedAnchor != j.connectedAnchor || jt.enableCollision != j.enableCollision ||
                      a->frameVersion != j.versionA || (b && b->frameVersion != j.versionB) ||
                      jt.breakForce != j.breakForce;
  if (remake) {
    dropJoint(j);
    btRigidBody& A = *a->body;
    btRigidBody& B = b ? *b->body : btTypedConstraint::getFixedBody();
    const btTransform ta = A.getWorldTransform();
    const btTransform tb = b ? B.getWorldTransform() : btTransform::getIdentity();
    // Scale the anchor to metres, then measure it from the centre of mass: scale 2, anchor y 1 and
    // centre y 0.5 give 1.5.
    const btTransform frameA(basisAlong(axis), toBt(a->scale * jt.anchor - a->com));
    const btTransform jointWorld = ta * frameA;
    btVector3 pivotWorld;
    // The connected anchor is taken afresh on the first build or after an anchor or connection
    // change. Other remakes reuse the stored one, so drift between the bodies is not baked in.
    if (jt.autoConfigureConnectedAnchor && (!j.everMade || anchorsMoved)) {
      pivotWorld = jointWorld.getOrigin();
      jt.connectedAnchor = b ? divide(toGlm(tb.inverse() * pivotWorld) + b->com, b->scale) : toGlm(pivotWorld);
    } else {
      pivotWorld = b ? tb * toBt(b->scale * jt.connectedAnchor - b->com) : toBt(jt.connectedAnchor);
    }
    // Both frames coincide in rotation at this moment, so each remake makes the current pose the
    // hinge's zero angle.
    const btTransform frameB(tb.getBasis().transpose() * jointWorld.getBasis(), tb.inverse() * pivotWorld);
    if (hinge) j.c = std::make_unique<btHingeConstraint>(A, B, frameA, frameB);
    else if (spring) j.c = std::make_unique<RopeConstraint>(A, B, frameA.getOrigin(), frameB.getOrigin());
    else j.c = std::make_unique<btFixedConstraint>(A, B, frameA, frameB);
    // Bullet breaks on impulse, so the force is multiplied by the step: 500 N at 0.02 s is 10 N·s.
    // An infinite force keeps Bullet's unbreakable default.
    if (std::isfinite(jt.breakForce)) j.c->setBreakingImpulseThreshold(std::max(0.f, jt.breakForce) * lastDt);
    dyn.addConstraint(j.c.get(), !jt.enableCollision);
    j.a = a;
    j.b = b;
    j.connected = connected;
    j.worldConnected = other == nullptr;
    j.anchor = jt.anchor;
    j.connectedAnchor = jt.connectedAnchor;
    j.axis = axis;
    j.enableCollision = jt.enableCollision;
    j.everMade = true;
    j.versionA = a->frameVersion;
    j.versionB = b ? b->frameVersion : 0;
    j.breakForce = jt.breakForce;
    // NaN equals nothing, itself included, so the comparison below fails and the new constraint
    // gets its settings.
    j.tune.fill(std::nanf(""));
  }

  // Settings that may change every step.
  std::array<float, 6> tune{};
  if (hinge) {
    tune = {hinge->useLimits ? 1.f : 0.f, hinge->minAngle,  hinge->maxAngle, hinge->useMotor ? 1.f : 0.f,
            hinge->motorTargetVelocity,   hinge->motorForce};
  } else if (spring) {
    tune = {spring->spring, spring->damper, spring->minDistance, spring->maxDistance, 0, 0};
  }
  // Unchanged settings stop here, before the wake-up below, so a resting pair can stay asleep.
  if (tune == j.tune) return;
  j.tune = tune;
  if (hinge) {
    auto* h = static_cast<btHingeConstraint*>(j.c.get());
    if (hinge->useLimits) h->setLimit(glm::radians(hinge->minAngle), glm::radians(hinge->maxAngle));
    else h->setLimit(1, -1);  // a lower limit above the upper one leaves it free
    // The motor limit is an impulse too: 50 N·m at 0.02 s becomes 1.
    h->enableAngularMotor(hinge->useMotor, glm::radians(hinge->motorTargetVelocity),
                          std::max(0.f, hinge->motorForce) * lastDt);
  } else if (spring) {
    static_cast<RopeConstraint*>(j.c.get())->setTuning(spring->spring, spring->damper, spring->minDistance,
                                                       spring->maxDistance);
  }
  j.a->body->activate(true);
  if (j.b) j.b->body->activate(true);
}

void World::checkJoints() {
  for (auto& jp : joints) {
    JointRec& j = *jp;
    // Bullet disables a constraint whose impulse passed its threshold, which is how a break shows
    // here.
    if (j.dead || !j.c || j.c->isEnabled()) continue;
    // Set before the drop, because syncJoint would otherwise build the constraint again.
    j.joint->broken_ = true;
    dropJoint(j);
    Runtime::current().destroy(j.joint);
  }
}

}  // namespace physics
}  // namespace engine
