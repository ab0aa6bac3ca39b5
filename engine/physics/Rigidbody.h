#pragma once
// A body that moves under forces, or, when kinematic, follows its transform
// and pushes what it meets. Its colliders are those at or below its object
// that have no nearer body of their own.
//
// Settings are plain fields read before every step, except the kinematic
// switch: setKinematic either way keeps the pose and drops the velocity at
// once, so switching on and straight off again stops the body. A script that moves the
// object's transform teleports the body there before the next step; a
// dynamic body writes its pose back to the transform after every step.
// Angles and angular velocities are in degrees (per second).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

template <class T>
class Reflector;

namespace physics {
struct BodyRec;
class World;
}  // namespace physics

class Rigidbody : public Component {
 public:
  float mass = 1;             // kg
  float drag = 0;             // 1/s: share of the velocity lost per second
  float angularDrag = 0.05f;  // 1/s, for turning
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Local to the object. A non-zero value in the scene, or setCenterOfMass(),
  // fixes it; otherwise it is the volume-weighted middle of the colliders.
  glm::vec3 centerOfMass{0.f};

  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);

  void setCenterOfMass(const glm::vec3& local);
  void resetCenterOfMass();
  bool automaticCenterOfMass() const { return autoCenter_; }
  glm::vec3 worldCenterOfMass() const;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // degrees per second, world axes
  void setAngularVelocity(const glm::vec3& degreesPerSecond);
  // Velocity of the body at a world point (its spin included).
  glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  // Where the physics has the object now (the transform follows after each step).
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Moves the object there; a kinematic body sweeps there during the next
  // step, pushing what is in the way.
  void movePosition(const glm::vec3& p);
  void moveRotation(const glm::quat& q);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Rigidbody>& r);

 private:
  friend class physics::World;
  physics::BodyRec* rec_ = nullptr;
  bool isKinematic_ = false;
  bool autoCenter_ = true;
  bool autoCenterDecided_ = false;
};

}  // namespace engine
