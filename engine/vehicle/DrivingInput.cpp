/*
 * Keeps the driving controls in one static State instead of in each component, so all instances
 * share it, and exposes the input methods by name through reflection.
 */
#include "engine/vehicle/DrivingInput.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"

namespace engine {

DrivingInput::State& DrivingInput::state() {
  // Built on the first call, so it can be used whatever the order of static initialisation.
  static State s;
  return s;
}

void DrivingInput::reset() { state() = State{}; }
ENGINE_RESET_STATIC(DrivingInput::reset());

// Values beyond full lock are cut: 1.5 is stored as 1.
void DrivingInput::SetSteeringWheel(float value) { state().steeringWheel = std::clamp(value, -1.f, 1.f); }
// Puts the whole State back to its defaults, the wheel value included.
void DrivingInput::ReleaseAll() { reset(); }

void DrivingInput::reflect(Reflector<DrivingInput>& r) {
  r.method("GasPressed", &DrivingInput::GasPressed)
      .method("GasReleased", &DrivingInput::GasReleased)
      .method("BrakePressed", &DrivingInput::BrakePressed)
      .method("BrakeReleased", &DrivingInput::BrakeReleased)
      .method("HandbrakePressed", &DrivingInput::HandbrakePressed)
      .method("HandbrakeReleased", &DrivingInput::HandbrakeReleased)
      .method("LeftPressed", &DrivingInput::LeftPressed)
      .method("LeftReleased", &DrivingInput::LeftReleased)
      .method("RightPressed", &DrivingInput::RightPressed)
      .method("RightReleased", &DrivingInput::RightReleased)
      .method("SetSteeringWheel", &DrivingInput::SetSteeringWheel)
      .method("ReleaseAll", &DrivingInput::ReleaseAll);
}
REGISTER_COMPONENT(DrivingInput)

}  // namespace engine
