#pragma once
// Keyboard, gamepad and pointer state as the game reads it. Front ends (the
// window, the headless script runner, tests) call newFrame(), feed the events
// of the coming frame, then run the frame. The state is reset with every new
// Runtime.
//
// Key names are lower case: "a".."z", "0".."9", "up", "down", "left",
// "right", "space", "escape", "return", "left shift", "tab", "f1".."f12".
// Gamepad axes: "gamepad lx", "gamepad ly", "gamepad rx", "gamepad ry",
// "gamepad lt", "gamepad rt" (-1..1, triggers 0..1); gamepad buttons are keys
// named "gamepad a", "gamepad b", "gamepad x", "gamepad y", "gamepad start",
// "gamepad back", "gamepad lb", "gamepad rb", "gamepad up/down/left/right".
// Pad buttons also press the keys screens bind: A "return", Back/Start
// "escape", Y "r", the d-pad the arrow keys.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

class Input {
 public:
  static bool getKey(std::string_view key);
  static bool getKeyDown(std::string_view key);  // went down this frame
  static bool getKeyUp(std::string_view key);    // went up this frame
  static float axis(std::string_view name);      // gamepad axis, 0 when absent
  // Driving axes that merge keyboard and gamepad: "Horizontal" (a/d, left/right,
  // left stick x) and "Vertical" (w/s, up/down, left stick y, triggers). The
  // letter keys are those of drivingKeys(); the arrows and the pad stay.
  static float getAxis(std::string_view name);

  // The keyboard's driving keys, which a game may let the player choose.
  struct DrivingKeys {
    std::string gas = "w", brake = "s", left = "a", right = "d", handbrake = "space";
  };
  static const DrivingKeys& drivingKeys();
  static void setDrivingKeys(const DrivingKeys& keys);

  // Pointer (the mouse acts as one finger), in window pixels, origin top left.
  static glm::vec2 pointerPosition();
  static bool pointerHeld();
  static bool pointerDown();  // pressed this frame
  static bool pointerUp();    // released this frame

  // Fed by front ends.
  static void setKey(std::string_view key, bool down);
  static void setAxis(std::string_view name, float value);
  static void setPointer(glm::vec2 position, bool held);
  static void releaseAll();
  // Starts a new frame: edges seen so far stop counting as "this frame".
  static void newFrame();
};

}  // namespace engine
