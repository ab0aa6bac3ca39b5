#include "game/traffic/TrafficSensors.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace traffic {

bool taggedAs(const engine::Collider& c, std::string_view tag) {
  if (c.compareTag(tag)) return true;
  const engine::Rigidbody* body = c.attachedRigidbody();
  return body && body->gameObject().compareTag(tag);
}

engine::Collider* castSensor(const glm::vec3& origin, const glm::vec3& direction, float length,
                             const engine::Rigidbody* self, bool seeTriggers) {
  engine::QueryFilter filter;
  filter.ignoreBody = self;
  filter.hitTriggers = seeTriggers;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(origin, direction, hit, length, filter)) return nullptr;
  return hit.collider;
}

}  // namespace traffic
