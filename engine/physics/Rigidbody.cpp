/*
 * Carries calls on a body over to the Bullet body held in rec_, converting between glm and Bullet
 * vectors and between degrees and radians. Until there is such a body, poses are read from the
 * transform, velocities read as zero, and pushes do nothing. Pushes and velocity changes first ask
 * dynamicBody for a body that may move, then wake it, since Bullet does not integrate a sleeping
 * one. onEnable hands the component to the physics world and onDisable takes it out again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

// A value equal to none of these is saved as a plain number, so a mix of axes without its own name
// still survives saving and loading.
ENGINE_ENUM(engine::RigidbodyConstraints, {"None", engine::RigidbodyConstraints::None},
            {"FreezePositionX", engine::RigidbodyConstraints::FreezePositionX},
            {"FreezePositionY", engine::RigidbodyConstraints::FreezePositionY},
            {"FreezePositionZ", engine::RigidbodyConstraints::FreezePositionZ},
            {"FreezeRotationX", engine::RigidbodyConstraints::FreezeRotationX},
            {"FreezeRotationY", engine::RigidbodyConstraints::FreezeRotationY},
            {"FreezeRotationZ", engine::RigidbodyConstraints::FreezeRotationZ},
            {"FreezePosition", engine::RigidbodyConstraints::FreezePosition},
            {"FreezeRotation", engine::RigidbodyConstraints::FreezeRotation},
            {"FreezeAll", engine::RigidbodyConstraints::FreezeAll});

namespace engine {

using physics::toBt;
using physics::toGlm;

namespace {
// The Bullet body when it moves under forces (kinematic bodies ignore them).
btRigidBody* dynamicBody(const Rigidbody& rb, physics::BodyRec* rec) {
  // Both the wish and the state count: after setKinematic(false) the record can still say
  // kinematic, and a push is dropped until the world has switched the body over.
  if (!rec || !rec->body || rb.isKinematic() || (rec->applied && rec->kinematic)) return nullptr;
  return rec->body.get();
}
}  // namespace

// Setting the value it already has returns early, so a repeated setKinematic(false) does not stop
// a moving body.
void Rigidbody::setKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  if (rec_ && rec_->body) {  // the world switches the body over before the next step
    rec_->body->setLinearVelocity(btVector3(0, 0, 0));
    rec_->body->setAngularVelocity(btVector3(0, 0, 0));
    rec_->body->clearForces();
  }
}

// Marking the choice as decided matters for a centre of (0, 0, 0) set before the first enable:
// onEnable would otherwise take the zero for "not given" and go back to automatic.
void Rigidbody::setCenterOfMass(const glm::vec3& local) {
  centerOfMass = local;
  autoCenter_ = false;
  autoCenterDecided_ = true;
}

void Rigidbody::resetCenterOfMass() {
  autoCenter_ = true;
  autoCenterDecided_ = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  if (rec_ && rec_->body) return toGlm(rec_->body->getCenterOfMassPosition());
  return transform().transformPoint(centerOfMass);
}

glm::vec3 Rigidbody::velocity() const {
  if (!rec_ || !rec_->body) return glm::vec3(0.f);
  return toGlm(rec_->body->getLinearVelocity());
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (btRigidBody* b = dynamicBody(*this, rec_)) {
    // Bullet does not apply the linear factor in setLinearVelocity, so it is done here: a factor
    // of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2) and a frozen axis stays still.
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    b->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (!rec_ || !rec_->body) return glm::vec3(0.f);
  return glm::degrees(toGlm(rec_->body->getAngularVelocity()));
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (btRigidBody* b = dynamicBody(*this, rec_)) {
    b->setAngularVelocity(toBt(glm::radians(w)) * b->getAngularFactor());
    b->activate(true);
  }
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& p) const {
  if (!rec_ || !rec_->body) return glm::vec3(0.f);
  const btRigidBody& b = *rec_->body;
  // Bullet wants the offset from the centre of mass in world axes and adds spin × offset: a spin
  // of 2 rad/s about y gives a point 1 m along z an extra 2 m/s along x.
  return toGlm(b.getVelocityInLocalPoint(toBt(p) - b.getCenterOfMassPosition()));
}

void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) {
  btRigidBody* b = dynamicBody(*this, rec_);
  if (!b) return;
  // Bullet divides by the mass, so the modes that ignore mass multiply by it first: VelocityChange
  // of 3 on 2 kg is an impulse of 6, which gives 3 m/s. The floor keeps a zero or negative mass
  // from cancelling or reversing the push.
  const btScalar m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(toBt(f));
      break;
    case ForceMode::Acceleration:
      b->applyCentralForce(toBt(f) * m);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(toBt(f));
      break;
    case ForceMode::VelocityChange:
      b->applyCentralImpulse(toBt(f) * m);
      break;
  }
  b->activate(true);
}

void Rigidbody::addRelativeForce(const glm::vec3& f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
  btRigidBody* b = dynamicBody(*this, rec_);
  if (!b) return;
  // The arm runs from the centre of mass, not the object's origin; 10 N upwards at 1 m along x
  // also gives a torque of 10 about z.
  const btVector3 arm = toBt(p) - b->getCenterOfMassPosition();
  const btScalar m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(toBt(f), arm);
      break;
    case ForceMode::Acceleration:
      b->applyForce(toBt(f) * m, arm);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(toBt(f), arm);
      break;
    case ForceMode::VelocityChange:
      b->applyImpulse(toBt(f) * m, arm);
      break;
  }
  b->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& t, ForceMode mode) {
  btRigidBody* b = dynamicBody(*this, rec_);
  if (!b) return;
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(toBt(t));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(toBt(t));
      break;
    case ForceMode::Acceleration:  // degrees per second squared, whatever the inertia
      // Changes the spin at once by one fixed step's worth, so it must be called every step to act
      // as a steady acceleration: 90 with a step of 0.02 s adds 1.8 degrees per second.
      b->setAngularVelocity(b->getAngularVelocity() +
                            toBt(glm::radians(t)) * b->getAngularFactor() * Time::fixedDeltaTime());
      break;
    case ForceMode::VelocityChange:  // degrees per second
      b->setAngularVelocity(b->getAngularVelocity() + toBt(glm::radians(t)) * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::addRelativeTorque(const glm::vec3& t, ForceMode mode) { addTorque(rotation() * t, mode); }

glm::vec3 Rigidbody::position() const {
  if (!rec_ || !rec_->body) return transform().position();
  const btTransform& w = rec_->body->getWorldTransform();
  // Bullet's origin is the centre of mass, so its turned offset is taken off: a body at y = 2 with
  // com (0, -0.5, 0), not rotated, puts the object at y = 2.5.
  return toGlm(w.getOrigin()) - rotation() * rec_->com;
}

glm::quat Rigidbody::rotation() const {
  if (!rec_ || !rec_->body) return transform().rotation();
  return glm::normalize(toGlm(rec_->body->getWorldTransform().getRotation()));
}

// These two write only the transform and leave the Bullet body as it is.
void Rigidbody::movePosition(const glm::vec3& p) { transform().setPosition(p); }
void Rigidbody::moveRotation(const glm::quat& q) { transform().setRotation(q); }

bool Rigidbody::isSleeping() const { return rec_ && rec_->body && !rec_->kinematic && !rec_->body->isActive(); }

void Rigidbody::wakeUp() {
  if (rec_ && rec_->body) rec_->body->activate(true);
}

void Rigidbody::sleep() {
  if (btRigidBody* b = dynamicBody(*this, rec_)) {
    // Bullet refuses to leave this state through setActivationState, so going on would only stop
    // the vehicle dead and leave it awake.
    if (b->getActivationState() == DISABLE_DEACTIVATION) return;  // vehicles never sleep
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::onEnable() {
  // Decided once, before the world gets the body; enabling again later keeps the choice even if
  // centerOfMass has changed.
  if (!autoCenterDecided_) {  // a centre of mass given in the scene fixes it
    autoCenter_ = centerOfMass == glm::vec3(0.f);
    autoCenterDecided_ = true;
  }
  PhysicsWorld::get().impl().add(*this);
}

void Rigidbody::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::find()) w->impl().remove(*this);
}

// The names are the keys in scene files. isKinematic is bound to the field itself, so loading it
// does not run setKinematic.
void Rigidbody::reflect(Reflector<Rigidbody>& r) {
  r.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic_)
      .field("constraints", &Rigidbody::constraints)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .method("WakeUp", &Rigidbody::wakeUp);
}
REGISTER_COMPONENT(Rigidbody)

}  // namespace engine
