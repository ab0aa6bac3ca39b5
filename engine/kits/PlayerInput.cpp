/*
 * Tracks which control scheme the player is using by polling the devices each frame while
 * autoSwitch is on.
 */
#include "engine/kits/PlayerInput.h"

#include <cmath>

#include "engine/core/Input.h"

namespace engine {
namespace {

// The list must end in nullptr, which is what stops the loop.
bool anyKeyOf(const char* const* keys) {
  for (const char* const* k = keys; *k; ++k)
    if (Input::getKeyDown(*k)) return true;
  return false;
}

}  // namespace

void PlayerInput::update() {
  if (!autoSwitch) return;
  static const char* const padButtons[] = {"gamepad a",     "gamepad b",    "gamepad x", "gamepad y",
                                           "gamepad start", "gamepad back", nullptr};
  static const char* const keyboard[] = {"w",    "a",     "s",     "d",      "up",     "down",
                                         "left", "right", "space", "return", "escape", nullptr};
  // The 0.3 threshold keeps slight drift of a resting stick from claiming the scheme.
  const bool stick = std::fabs(Input::axis("gamepad lx")) > 0.3f || std::fabs(Input::axis("gamepad ly")) > 0.3f;
  // Gamepad beats keyboard and keyboard beats touch within one frame; with no input the last
  // scheme stays.
  if (stick || anyKeyOf(padButtons)) current_ = "Gamepad";
  else if (anyKeyOf(keyboard)) current_ = "Keyboard";
  else if (Input::pointerDown()) current_ = "Touch";
}

void PlayerInput::reflect(Reflector<PlayerInput>& r) {
  r.field("autoSwitch", &PlayerInput::autoSwitch)
      .field("defaultScheme", &PlayerInput::defaultScheme)
      .method("SwitchCurrentControlScheme", &PlayerInput::SwitchCurrentControlScheme);
}
REGISTER_COMPONENT(PlayerInput)

}  // namespace engine
