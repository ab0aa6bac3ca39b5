#pragma once
// The on-screen input package's player-input component: which control scheme
// the player is using ("Touch", "Keyboard" or "Gamepad"). While
// autoSwitch is on it follows the device last used; screens that lay out
// their own controls turn the switching off.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Reflector.h"

namespace engine {

class PlayerInput : public Component {
 public:
  bool autoSwitch = true;
  std::string defaultScheme = "Touch";

  const std::string& currentScheme() const { return current_; }
  void SwitchCurrentControlScheme(std::string scheme) { current_ = std::move(scheme); }
  void setAutoSwitch(bool on) { autoSwitch = on; }

  void awake() override { current_ = defaultScheme; }
  void update() override;
  static void reflect(Reflector<PlayerInput>& r);

 private:
  std::string current_ = "Touch";
};

}  // namespace engine
