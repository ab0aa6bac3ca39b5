/*
 * Answers what a car's sensor rays see and whether a collider carries a tag, with the same filter
 * settings for single and grouped rays.
 */
#include "game/traffic/TrafficSensors.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace traffic {

bool taggedAs(const engine::Collider& c, std::string_view tag) {
  if (c.compareTag(tag)) return true;
  const engine::Rigidbody* body = c.attachedRigidbody();
  // A collider without a body can match by its own tag alone.
  return body && body->gameObject().compareTag(tag);
}

engine::Collider* castSensor(const glm::vec3& origin, const glm::vec3& direction, float length,
                             const engine::Rigidbody* self, bool seeTriggers) {
  engine::QueryFilter filter;
  filter.ignoreBody = self;
  filter.hitTriggers = seeTriggers;
  filter.frameSettings = true;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(origin, direction, hit, length, filter)) return nullptr;
  return hit.collider;
}

void castSensors(const glm::vec3* origins, int count, const glm::vec3& direction, float length,
                 const engine::Rigidbody* self, bool seeTriggers, bool untilFirstHit, engine::Collider** seen) {
  constexpr int kMax = 3;
  // Origins beyond the third are ignored, and their entries in seen stay unwritten.
  count = count < kMax ? count : kMax;
  engine::QueryFilter filter;
  filter.ignoreBody = self;
  filter.hitTriggers = seeTriggers;
  filter.frameSettings = true;
  engine::Ray rays[kMax];
  engine::RaycastHit hits[kMax];
  for (int i = 0; i < count; ++i) rays[i] = {origins[i], direction, length};
  const uint32_t hit = engine::Physics::raycastEach(rays, count, hits, filter, untilFirstHit);
  // Bit i of the mask belongs to ray i: with three rays, a mask of 2 fills seen[1] from hits[1]
  // and sets the other two to null.
  for (int i = 0; i < count; ++i) seen[i] = (hit >> i) & 1u ? hits[i].collider : nullptr;
}

}  // namespace traffic
