#pragma once
// Joints between the body on the joint's object and a connected body (or the
// world, when none is set). Anchors are local to each object. Every setting
// is a plain field read before every step; changing the connected body or an
// anchor re-makes the joint at the pose the bodies have then.
//
// HingeJoint: turns about `axis` through the anchor; its angle is the turn of
// this body relative to the connected one, 0 where the joint was made.
// SpringJoint: no force while the anchors are between minDistance and
// maxDistance apart, a spring and damper beyond (a crane rope re-tunes it as
// it pays out). FixedJoint: holds the two together as they were.
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Reflector;
class Rigidbody;

namespace physics {
struct JointRec;
class World;
}  // namespace physics

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.f};
  // Local to the connected object (world space without one). With
  // autoConfigureConnectedAnchor it is taken from where the anchor is when the
  // joint is made.
  glm::vec3 connectedAnchor{0.f};
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;                               // let the two bodies collide with each other
  float breakForce = std::numeric_limits<float>::infinity();  // N; the joint removes itself beyond it

  Rigidbody* body() const;
  bool isBroken() const { return broken_; }

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Joint>& r);

 protected:
  friend class physics::World;
  physics::JointRec* rec_ = nullptr;
  bool broken_ = false;
};

class HingeJoint : public Joint {
 public:
  glm::vec3 axis{1.f, 0.f, 0.f};  // local to the object
  bool useLimits = false;
  float minAngle = -90;  // degrees
  float maxAngle = 90;
  bool useMotor = false;
  float motorTargetVelocity = 0;  // degrees per second
  float motorForce = 0;           // N·m the motor may use

  float angle() const;     // degrees
  float velocity() const;  // degrees per second
  static void reflect(Reflector<HingeJoint>& r);
};

class SpringJoint : public Joint {
 public:
  float spring = 10;    // N/m
  float damper = 0.2f;  // N·s/m
  float minDistance = 0;
  float maxDistance = 0;

  float currentDistance() const;
  static void reflect(Reflector<SpringJoint>& r);
};

class FixedJoint : public Joint {
 public:
  static void reflect(Reflector<FixedJoint>& r);
};

}  // namespace engine
