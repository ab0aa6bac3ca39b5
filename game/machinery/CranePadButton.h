#pragma once
// A gamepad button (or trigger) that holds an on-screen button down like a
// finger on its centre, beside the button's own keyboard key: pad down
// presses it, pad up releases it. Like a key it reaches only a button that a
// finger would reach (in view, not covered, pressable). A trigger counts as
// down beyond half way.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class CranePadButton : public engine::Component {
 public:
  static constexpr float kTriggerDown = 0.5f;

  std::string padKey;  // "gamepad a", "gamepad rb", ... or an axis "gamepad rt"

  bool holding() const { return held_; }

  void update() override;
  void onDisable() override;
  static void reflect(engine::Reflector<CranePadButton>& r);

 private:
  bool padDown() const;
  void let();
  bool held_ = false;
  bool wasDown_ = false;
};
