// Bringing moved transforms into Bullet before a step, and moving bodies and
// wheels back out after it.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics {

// Where a point of an object (and the object's rotation) lies in the frame of
// a body's object, in metres; exact from the local transforms, so it does not
// drift as the body moves.
Pose World::relativePose(const GameObject& go, const glm::vec3& point, const BodyRec& b) const {
  glm::vec3 p = point;
  glm::quat q(1.f, 0.f, 0.f, 0.f);
  const GameObject* o = &go;
  for (; o && o != b.go; o = o->parent()) {
    const Transform& t = o->transform();
    p = t.localPosition() + t.localRotation() * (t.localScale() * p);
    q = t.localRotation() * q;
  }
  if (o != b.go) {  // not below the body: go through world space
    const Transform& t = go.transform();
    const Transform& bt = b.go->transform();
    const glm::quat inv = glm::inverse(bt.rotation());
    return {inv * (t.transformPoint(point) - bt.position()), inv * t.rotation()};
  }
  return {b.scale * p, q};
}

void World::syncStatic(ColliderRec& c, bool force) {
  const Transform& t = c.go->transform();
  const glm::quat q = t.rotation();
  const Pose now{t.position() + q * (t.lossyScale() * c.center), q};
  if (!force && now == c.world) return;
  c.world = now;
  c.object->setWorldTransform(toBt(now.p, now.q));
  dyn.updateSingleAabb(c.object.get());
}

void World::placeBodyTriggers(BodyRec& b) {
  if (b.triggers.empty()) return;
  const btTransform& world = b.body->getWorldTransform();
  for (ColliderRec* c : b.triggers) c->object->setWorldTransform(world * c->local);
}

// True when neither the body's object nor any of its parts on child objects
// has moved since the last sync: a query then finds the world as it was.
static bool unmovedSinceSync(const BodyRec& b) {
  if (b.syncedVersion == 0 || b.teleport || b.go->transform().version() != b.syncedVersion) return false;
  for (const ColliderRec* c : b.solids)
    if (!c->onBodyObject && c->go->transform().version() != c->syncedVersion) return false;
  for (const ColliderRec* c : b.triggers)
    if (!c->onBodyObject && c->go->transform().version() != c->syncedVersion) return false;
  return true;
}

static void noteSynced(BodyRec& b) {
  b.syncedVersion = b.go->transform().version();
  for (ColliderRec* c : b.solids) c->syncedVersion = c->go->transform().version();
  for (ColliderRec* c : b.triggers) c->syncedVersion = c->go->transform().version();
}

void World::syncBody(BodyRec& b, bool forQuery) {
  // Between steps Bullet moves nothing, so a query only needs what scripts moved.
  if (forQuery && unmovedSinceSync(b)) return;
  btRigidBody& body = *b.body;
  Transform& t = b.go->transform();
  bool moved = false;
  if (b.kinematic) {
    const Pose now{t.position(), t.rotation()};
    if (now != b.lastWorld || b.teleport) {
      const btTransform to = toBt(now.p + now.q * b.com, now.q);
      body.setWorldTransform(to);  // Bullet sweeps it there in the step, with the velocity that takes
      if (b.teleport) body.setInterpolationWorldTransform(to);
      b.teleport = false;
      b.lastWorld = now;
      moved = true;
    }
  } else if (t.localPosition() != b.lastLocalPos || t.localRotation() != b.lastLocalRot ||
             b.go->parent() != b.lastParent) {
    // A script moved it: teleport, keeping the velocity. (A moving parent alone
    // does not carry a dynamic body along.)
    const Pose now{t.position(), t.rotation()};
    const btTransform to = toBt(now.p + now.q * b.com, now.q);
    body.setWorldTransform(to);
    body.setInterpolationWorldTransform(to);
    body.activate(true);
    b.lastLocalPos = t.localPosition();
    b.lastLocalRot = t.localRotation();
    b.lastParent = b.go->parent();
    b.lastWorld = now;
    moved = true;
  }
  // Parts on child objects that scripts move relative to the body.
  for (ColliderRec* c : b.solids) {
    if (c->onBodyObject) continue;
    const Pose rel = relativePose(*c->go, c->center, b);
    if (rel == c->rel) continue;
    c->rel = rel;
    if (b.compound && c->child >= 0) {
      c->local = toBt(rel.p - b.com, rel.q);
      b.compound->updateChildTransform(c->child, c->local, true);
      moved = true;
    } else {
      b.shapeDirty = true;  // a lone part leaving the centre: rebuilt at the next flush
    }
  }
  for (ColliderRec* c : b.triggers) {
    if (c->onBodyObject) continue;
    const Pose rel = relativePose(*c->go, c->center, b);
    if (rel == c->rel) continue;
    c->rel = rel;
    c->local = toBt(rel.p - b.com, rel.q);
    moved = true;
  }
  if (moved || body.isActive()) placeBodyTriggers(b);
  if (moved && forQuery) {
    dyn.updateSingleAabb(&body);
    for (ColliderRec* c : b.triggers) dyn.updateSingleAabb(c->object.get());
  } else if (moved) {
    dyn.updateSingleAabb(&body);
  }
  noteSynced(b);
}

void World::syncIn(bool forQuery) {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (b.dead || !b.inWorld) continue;
    syncBody(b, forQuery);
  }
  for (auto& cp : colliders) {
    ColliderRec& c = *cp;
    if (c.dead || !c.placed || c.body) continue;
    // Unmoved since its last sync (itself and every parent): its pose is what it was.
    const uint64_t v = c.go->transform().version();
    if (c.syncedVersion == v) continue;
    syncStatic(c, false);
    c.syncedVersion = v;
  }
}

void World::writeBack() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (b.dead || !b.inWorld || b.kinematic) continue;
    const bool active = b.body->isActive();
    if (!active && !b.wasActive) continue;
    b.wasActive = active;
    const btTransform& w = b.body->getWorldTransform();
    const glm::quat q = glm::normalize(toGlm(w.getRotation()));
    const glm::vec3 p = toGlm(w.getOrigin()) - q * b.com;
    Transform& t = b.go->transform();
    t.setPositionAndRotation(p, q);
    b.lastLocalPos = t.localPosition();
    b.lastLocalRot = t.localRotation();
    b.lastParent = b.go->parent();
    b.lastWorld = {p, q};
  }
}

// ---- wheels -------------------------------------------------------------------------

void World::pushWheels(BodyRec& b, float dt) {
  btRaycastVehicle& v = *b.vehicle;
  const float mass = std::max(b.rb->mass, 1e-4f);
  for (WheelRec* w : b.wheels) {
    if (w->index < 0) continue;
    const WheelCollider& wc = *w->wheel;
    btWheelInfo& wi = v.getWheelInfo(w->index);
    const Pose rel = relativePose(*w->go, wc.center, b);
    const float travel = std::max(wc.suspensionDistance, 0.01f);
    const float radius = std::max(wc.radius, 0.01f);
    wi.m_chassisConnectionPointCS = toBt(rel.p - b.com);
    wi.m_wheelDirectionCS = toBt(rel.q * glm::vec3(0, -1, 0));
    wi.m_wheelAxleCS = toBt(rel.q * glm::vec3(-1, 0, 0));
    wi.m_suspensionRestLength1 = travel;
    wi.m_maxSuspensionTravelCm = travel * 100;
    wi.m_wheelsRadius = radius;
    // Bullet scales suspension forces by the chassis mass.
    wi.m_suspensionStiffness = wc.spring / mass;
    wi.m_wheelsDampingCompression = wc.damper / mass;
    wi.m_wheelsDampingRelaxation = wc.damper / mass;
    wi.m_frictionSlip = wc.grip;
    wi.m_rollInfluence = wc.rollInfluence;
    wi.m_maxSuspensionForce = wc.maxSuspensionForce;
    wi.m_steering = glm::radians(wc.steerAngle);

    // Bullet takes a drive force and a braking impulse per step, and lets the
    // drive win when both are set; combine them into one.
    float drive = wc.motorTorque / radius;                      // N at the contact
    float brake = std::max(0.f, wc.brakeTorque) / radius * dt;  // N·s this step
    if (brake > 0 && drive != 0) {
      const float driveImpulse = std::fabs(drive) * dt;
      if (brake >= driveImpulse) {
        brake -= driveImpulse;
        drive = 0;
      } else {
        drive = (drive > 0 ? 1.f : -1.f) * (driveImpulse - brake) / dt;
        brake = 0;
      }
    }
    // A tyre passes on no more than its grip times the load on it. Bullet only
    // holds drive and brake to that while the wheel also pushes sideways, so
    // going straight they would pull at any strength.
    const float grip = std::max(0.f, wi.m_wheelsSuspensionForce) * std::max(0.f, wc.grip);
    drive = std::clamp(drive, -grip, grip);
    brake = std::min(brake, grip * dt);
    wi.m_engineForce = drive;
    wi.m_brake = brake;
  }
}

void World::readWheels(BodyRec& b, float dt) {
  btRaycastVehicle& v = *b.vehicle;
  const btRigidBody& body = *b.body;
  constexpr float toRpm = 60.f / glm::two_pi<float>();
  for (WheelRec* w : b.wheels) {
    if (w->index < 0) continue;
    const WheelCollider& wc = *w->wheel;
    const btWheelInfo& wi = v.getWheelInfo(w->index);
    w->grounded = b.vehicleInWorld && wi.m_raycastInfo.m_isInContact;
    w->posed = false;
    if (w->grounded) {
      const btVector3& n = wi.m_raycastInfo.m_contactNormalWS;
      // The wheel's own transform as the wheels were last updated, steering in.
      const btVector3 axle = -wi.m_worldTransform.getBasis().getColumn(0);
      btVector3 fwd = n.cross(axle);
      if (fwd.length2() > SIMD_EPSILON) fwd.normalize();
      const btVector3 vel =
          body.getVelocityInLocalPoint(wi.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition());
      w->rpm = fwd.dot(vel) / std::max(wi.m_wheelsRadius, 0.01f) * toRpm;
      w->point = toGlm(wi.m_raycastInfo.m_contactPointWS);
      w->normal = toGlm(n);
      w->force = wi.m_wheelsSuspensionForce;
      w->compression = std::clamp(1.f - wi.m_raycastInfo.m_suspensionLength / wi.m_suspensionRestLength1, 0.f, 1.f);
      w->ground = w->rayHit;
    } else {
      w->rpm = b.vehicleInWorld && dt > 0 ? wi.m_deltaRotation / dt * toRpm : 0;
      w->force = 0;
      w->compression = 0;
      w->ground = nullptr;
    }
    if (Transform* model = wc.model.get()) {
      poseWheel(b, *w);
      model->setPositionAndRotation(w->pose.p, w->pose.q);
    }
  }
}

void World::poseWheel(BodyRec& b, WheelRec& w) {
  if (w.posed || !b.vehicle || w.index < 0) return;
  // Posing the wheel clears Bullet's contact flag, which was read already.
  b.vehicle->updateWheelTransform(w.index, false);
  const btTransform& wt = b.vehicle->getWheelInfo(w.index).m_worldTransform;
  w.pose = {toGlm(wt.getOrigin()), glm::normalize(toGlm(wt.getRotation()))};
  w.posed = true;
}

}  // namespace engine::physics
