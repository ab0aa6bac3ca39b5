#pragma once
// The on-screen driving controls, shared by every vehicle: held buttons for
// gas, brake, handbrake, left and right, and the steering-wheel widget's
// value. A DrivingInput component in the scene gives the buttons' pointer-down
// and pointer-up events operations to call (GasPressed / GasReleased, ...);
// any number of them write the same shared state. A new Runtime starts with
// every button up.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;

class DrivingInput : public Component {
 public:
  struct State {
    bool gas = false;
    bool brake = false;
    bool handbrake = false;
    bool left = false;
    bool right = false;
    float steeringWheel = 0;  // -1 (full left) .. 1 (full right)
  };
  static State& state();
  static void reset();

  void GasPressed() { state().gas = true; }
  void GasReleased() { state().gas = false; }
  void BrakePressed() { state().brake = true; }
  void BrakeReleased() { state().brake = false; }
  void HandbrakePressed() { state().handbrake = true; }
  void HandbrakeReleased() { state().handbrake = false; }
  void LeftPressed() { state().left = true; }
  void LeftReleased() { state().left = false; }
  void RightPressed() { state().right = true; }
  void RightReleased() { state().right = false; }
  void SetSteeringWheel(float value);
  // Lets every button go (a pause screen covering held buttons).
  void ReleaseAll();

  static void reflect(Reflector<DrivingInput>& r);
};

}  // namespace engine
