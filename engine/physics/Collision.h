#pragma once
// What a contact message tells a component: the collider it touched, that
// collider's body, how fast the two met and where they touch. A Collision is
// only valid during the callback that receives it.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // points from the other collider towards this one
  float separation = 0;   // negative while the two overlap
  float impulse = 0;      // N·s the solver pushed with in this step
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

namespace physics {
// A contact as the world stores it, seen from the pair's first collider.
struct RawContact {
  glm::vec3 point;
  glm::vec3 normal;
  float separation;
  float impulse;
};
}  // namespace physics

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body; null when it is static
  // Velocity of this object relative to the other at the first contact, as
  // they met (taken before the step that brought them together).
  glm::vec3 relativeVelocity{0.f};
  glm::vec3 impulse{0.f};  // total impulse on this object in the step

  GameObject& gameObject() const;  // the other object
  Transform& transform() const;
  int contactCount() const { return count_; }
  ContactPoint contact(int i) const;
  std::vector<ContactPoint> contacts() const;

  // Filled by the physics world.
  Collider* self_ = nullptr;
  const physics::RawContact* points_ = nullptr;
  int count_ = 0;
  bool flip_ = false;
};

}  // namespace engine
