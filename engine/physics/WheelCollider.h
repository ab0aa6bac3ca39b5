#pragma once
// A wheel: a ray-cast suspension with a tyre, on the nearest body at or above
// its object. All wheels of one body make one vehicle. The wheel hangs below
// its mount point (the object's position plus `center`) along the object's
// down axis, at most suspensionDistance; it rolls along the object's forward
// axis and steers about its up axis.
//
// motorTorque, brakeTorque and steerAngle are read before every step; rpm,
// the ground hit and the world pose are those of the last step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Reflector;
class Collider;
class Rigidbody;
class Transform;

namespace physics {
struct WheelRec;
class World;
}  // namespace physics

struct WheelHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  Collider* collider = nullptr;
  float force = 0;        // N the suspension pushes with
  float compression = 0;  // 0 fully out .. 1 fully in
};

class WheelCollider : public Component {
 public:
  float radius = 0.4f;                // m
  float suspensionDistance = 0.3f;    // m of travel below the mount point
  float spring = 35000;               // N/m
  float damper = 4500;                // N·s/m
  glm::vec3 center{0.f};              // mount point, local to the object
  float grip = 1.2f;                  // tyre friction coefficient
  float rollInfluence = 0.1f;         // 0 keeps the body upright in turns, 1 is fully physical
  float maxSuspensionForce = 500000;  // N
  Ref<Transform> model;               // visual wheel, posed after every step when set

  float motorTorque = 0;  // N·m, positive drives forward
  float brakeTorque = 0;  // N·m
  float steerAngle = 0;   // degrees, positive turns right

  float rpm() const;
  bool isGrounded() const;
  bool getGroundHit(WheelHit& hit) const;
  // Centre and rotation of the wheel (spin and steering included), in world space.
  void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<WheelCollider>& r);

 private:
  friend class physics::World;
  physics::WheelRec* rec_ = nullptr;
};

}  // namespace engine
