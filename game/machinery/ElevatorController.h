#pragma once
// A moving platform that carries a parked vehicle between two poses.
// setplatform(vehicle) takes the vehicle on: it becomes a child of the
// platform, the objects of `colliders` go off and the ride starts towards
// point2 (`up`) or point1. Each frame the platform moves towards the goal by
// at most movingSpeed x frame time and turns towards its rotation by at most
// rotationSpeed x frame time degrees; standing on the goal's position it lets
// the vehicle go (detached, its body free of constraints) and stops.
//
// The vehicle's body rides kinematic: in this engine a body only follows a
// moving parent while it is kinematic, so the platform holds it that way for
// the ride and hands it back dynamic at the goal.
//
// ElevatorBoarding, on a trigger volume tagged "platform" (a child of the
// platform), is what takes a player's vehicle on in the truck missions: once
// the vehicle has come to a stop with its middle inside, its body is fully
// frozen and the platform's setplatform runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class ElevatorController : public engine::Component {
 public:
  engine::Ref<engine::Transform> point1;
  engine::Ref<engine::Transform> point2;
  bool start = false;
  bool up = true;
  float movingSpeed = 1;     // units per second
  float rotationSpeed = 30;  // degrees per second
  std::vector<engine::Ref<engine::GameObject>> colliders;
  engine::Ref<engine::Transform> Player;

  void setplatform(engine::Transform& vehicle);
  void update() override;
  static void reflect(engine::Reflector<ElevatorController>& r);

 private:
  void arrive();
  bool carriedKinematic_ = false;  // the vehicle's body was dynamic before the ride
};

class ElevatorBoarding : public engine::Component {
 public:
  float stopSpeed = 1.5f;  // km/h under which a vehicle inside counts as parked
  void onTriggerStay(engine::Collider& other) override;
  static void reflect(engine::Reflector<ElevatorBoarding>& r);
};
