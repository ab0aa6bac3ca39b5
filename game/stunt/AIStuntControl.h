#pragma once
// A rotating ramp: when the stunt car drives into the ramp's trigger, time
// slows to half and, on a ramp named "ramprotate", the car rolls about its
// forward axis, on one named "ramprotateX" it flips about its sideways axis,
// by RotationSpeed degrees every physics step, until TimeTable seconds after
// the stunt's first step. A ramp of any other name only slows time.
//
// The ramp takes the car from the manager 2 s after it starts; a car that
// enters before that (a course that starts right at a ramp) is taken from
// the entering collider at once, so its stunt turns as well.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerStunt;

class AIStuntControl : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> AIBoatRig;
  engine::Ref<engine::GameObject> AiBoatObj;
  engine::Ref<GameManagerStunt> GM;
  bool InAirBool = false;
  float TimeTable = 0.5f;
  float RotationSpeed = -3.8f;

  void PlayerObject();
  void DelayBoolFalses();

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<AIStuntControl>& r);

 private:
  // The end steps scheduled so far, as physics-clock times: kept with the
  // physics steps (not the frames) so a replayed run ends its stunt on the
  // same step. Each fires once, the first of them ends the stunt.
  std::vector<double> ends_;
};
