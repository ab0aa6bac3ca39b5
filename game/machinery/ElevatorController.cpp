/*
 * ElevatorBoarding watches a trigger volume and, once a vehicle is parked there, freezes its body
 * and passes it to the ElevatorController on the parent object. The controller's `start` flag is
 * the state both share: setplatform raises it, update moves the platform while it is up, and
 * arrive lowers it and releases the vehicle. What boarding and setplatform do to the body, the
 * constraints and the kinematic state, is undone in arrive, so a change to one side needs its
 * match on the other.
 */
#include "game/machinery/ElevatorController.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleController.h"

namespace {

// The last step returns the goal itself, so the platform can't overshoot it. A zero distance is
// caught before the division by len.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len == 0) return to;
  return from + d / len * maxStep;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
  if (angle <= maxDegrees || angle == 0) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

void ElevatorController::setplatform(engine::Transform& vehicle) {
  Player = &vehicle;
  vehicle.setParent(&transform(), true);
  for (auto& c : colliders)
    if (c) c->setActive(false);
  if (auto* body = vehicle.gameObject().getComponent<engine::Rigidbody>()) {
    // Read before the body is made kinematic, so that arrive sets dynamic only a body that was
    // dynamic before the ride.
    carriedKinematic_ = !body->isKinematic();
    body->setKinematic(true);
  }
  start = true;
}

void ElevatorController::update() {
  if (!start) return;
  // The goal is chosen anew each frame, so changing `up` during a ride turns the platform round.
  const engine::Ref<engine::Transform>& goal = up ? point2 : point1;
  if (!goal) {
    engine::Log::error("The platform " + gameObject().name + " has no end pose to go to");
    // Ending the ride here lets the vehicle go instead of leaving it held on a platform that can't
    // move.
    arrive();
    return;
  }
  engine::Transform& t = transform();
  // The position alone is tested. moveTowards lands exactly on the goal, and the frame after that
  // gets here and ends the ride.
  if (glm::length(t.position() - goal->position()) < 1e-4f) {  // on the goal (up to rounding)
    arrive();
    return;
  }
  const float dt = engine::Time::deltaTime();
  t.setPositionAndRotation(moveTowards(t.position(), goal->position(), movingSpeed * dt),
                           rotateTowards(t.rotation(), goal->rotation(), rotationSpeed * dt));
}

void ElevatorController::arrive() {
  if (Player) {
    Player->setParent(nullptr, true);
    if (auto* body = Player->gameObject().getComponent<engine::Rigidbody>()) {
      // Lifts the FreezeAll that ElevatorBoarding put on the body.
      body->constraints = engine::RigidbodyConstraints::None;
      if (carriedKinematic_) body->setKinematic(false);
    }
  }
  carriedKinematic_ = false;
  start = false;
}

void ElevatorController::reflect(engine::Reflector<ElevatorController>& r) {
  r.field("point1", &ElevatorController::point1)
      .field("point2", &ElevatorController::point2)
      .field("start", &ElevatorController::start)
      .field("up", &ElevatorController::up)
      .field("movingSpeed", &ElevatorController::movingSpeed)
      .field("rotationSpeed", &ElevatorController::rotationSpeed)
      .field("colliders", &ElevatorController::colliders)
      .field("Player", &ElevatorController::Player);
}
REGISTER_COMPONENT(ElevatorController)

void ElevatorBoarding::onTriggerStay(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  // A vehicle already being carried is kinematic and drops out here.
  if (!body || body->isKinematic()) return;
  auto* driver = body->gameObject().getComponent<engine::VehicleController>();
  if (!driver || driver->speed() > stopSpeed) return;
  // Only a vehicle standing on the platform, not one reaching in with its nose.
  const engine::Collider* own = get<engine::Collider>();
  const glm::vec3 middle = body->worldCenterOfMass();
  if (own) {
    const engine::Collider::Bounds b = own->bounds();
    // Only x and z are compared, against the volume's bounds; the height of the centre of mass
    // plays no part.
    if (middle.x < b.min.x || middle.x > b.max.x || middle.z < b.min.z || middle.z > b.max.z) return;
  }
  engine::Transform* parent = transform().parent();
  ElevatorController* platform = parent ? parent->gameObject().getComponent<ElevatorController>() : nullptr;
  if (!platform) {
    engine::Log::error("The platform volume " + gameObject().name + " has no platform above it");
    setEnabled(false);
    return;
  }
  // A second vehicle taken on during a ride would replace Player, and arrive would then never
  // detach the first.
  if (platform->start) return;
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  platform->setplatform(body->gameObject().transform());
}

void ElevatorBoarding::reflect(engine::Reflector<ElevatorBoarding>& r) {
  r.field("stopSpeed", &ElevatorBoarding::stopSpeed);
}
REGISTER_COMPONENT(ElevatorBoarding)
