#pragma once
// Small types shared by bodies, colliders and queries.
#include <cstdint>
#include <limits>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How addForce reads its vector: a force in newtons spread over the step, an
// acceleration (m/s², whatever the mass), an impulse (N·s) or a change of
// velocity (m/s, whatever the mass). Torques read the same way, in N·m and
// degrees per second.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about, in world axes. FreezeAll holds
// it fully in place.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Which colliders a ray or an overlap query may report.
struct QueryFilter {
  uint32_t layerMask = 0xffffffffu;       // bit n admits colliders on layer n
  bool hitTriggers = true;                // trigger volumes are hit unless this is off
  std::string_view tag;                   // when set, only colliders whose object has this tag
  const Rigidbody* ignoreBody = nullptr;  // leaves out every collider of this body
  // For sensors that look every frame: the query takes collider and body
  // settings (sizes, centres, trigger flags, layers, kinematic switches) as
  // they stood at the frame's first query or the last step, so a script's
  // change to them shows from the next frame on; moves always show at once.
  // It spares every query of the frame a look at every collider's settings.
  bool frameSettings = false;
};

// The first collider a ray met.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0;

  Rigidbody* rigidbody() const;
  GameObject& gameObject() const;
  Transform& transform() const;
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// One ray of a batch: from origin along direction, up to maxDistance.
struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};
  float maxDistance = kInfiniteDistance;
};

}  // namespace engine
