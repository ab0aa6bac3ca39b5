#pragma once
// What a traffic sensor ray or a contact counts as "tagged": the collider's
// own object or the object of the body it belongs to, so a car's tag on its
// root covers colliders on its children.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
}

namespace traffic {

// The tag on the player's vehicle.
inline constexpr const char* kPlayerTag = "Player";

bool taggedAs(const engine::Collider& c, std::string_view tag);

// One sensor ray that never sees the car's own body, and sees trigger volumes
// only when asked. Null when nothing is hit.
engine::Collider* castSensor(const glm::vec3& origin, const glm::vec3& direction, float length,
                             const engine::Rigidbody* self, bool seeTriggers);

// Up to three sensor rays of one car along the same direction, the world
// brought up to date once for them: seen[i] is what ray i saw (null for
// nothing). With untilFirstHit the rays after the first that sees something
// are not cast (and see nothing).
void castSensors(const glm::vec3* origins, int count, const glm::vec3& direction, float length,
                 const engine::Rigidbody* self, bool seeTriggers, bool untilFirstHit, engine::Collider** seen);

}  // namespace traffic
