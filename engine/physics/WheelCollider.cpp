/*
 * Answers questions about a wheel from the record behind rec_, which the physics world is given
 * access to and which holds the results of its steps. An index of zero or more marks a wheel that
 * is on a vehicle; without it the speed is 0, the wheel is not grounded and the pose comes from
 * the transform.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"

namespace engine {

float WheelCollider::rpm() const { return rec_ && rec_->index >= 0 ? rec_->rpm : 0.f; }
bool WheelCollider::isGrounded() const { return rec_ && rec_->index >= 0 && rec_->grounded; }

// Leaves hit untouched when it returns false.
bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!isGrounded()) return false;
  hit.point = rec_->point;
  hit.normal = rec_->normal;
  // The ground may have been removed since the step, so the collider can be null even when the
  // result is true.
  hit.collider = rec_->ground && !rec_->ground->dead ? rec_->ground->collider : nullptr;
  hit.force = rec_->force;
  hit.compression = rec_->compression;
  return true;
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
  if (rec_ && rec_->index >= 0 && rec_->body) {
    // Has to come before the reads below, which take the pose from the record.
    if (PhysicsWorld* w = PhysicsWorld::find()) w->impl().poseWheel(*rec_->body, *rec_);
    position = rec_->pose.p;
    rotation = rec_->pose.q;
    return;
  }
  // Not on a vehicle yet: hanging fully out below the mount point.
  const Transform& t = transform();
  rotation = t.rotation();
  // For an upright wheel mounted at y = 1 with 0.3 m of travel this gives y = 0.7.
  position = t.transformPoint(center) - t.up() * suspensionDistance;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // A record whose body is dead no longer counts as attached.
  if (rec_ && rec_->body && !rec_->body->dead) return rec_->body->rb;
  return nullptr;
}

void WheelCollider::onEnable() { PhysicsWorld::get().impl().add(*this); }
void WheelCollider::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::find()) w->impl().remove(*this);
}

void WheelCollider::reflect(Reflector<WheelCollider>& r) {
  r.field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("spring", &WheelCollider::spring)
      .field("damper", &WheelCollider::damper)
      .field("center", &WheelCollider::center)
      .field("grip", &WheelCollider::grip)
      .field("rollInfluence", &WheelCollider::rollInfluence)
      .field("maxSuspensionForce", &WheelCollider::maxSuspensionForce)
      .field("model", &WheelCollider::model)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
}
REGISTER_COMPONENT(WheelCollider)

}  // namespace engine
