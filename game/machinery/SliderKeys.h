#pragma once
// Keys and gamepad buttons for a machine's slider, beside the finger: while a
// low key is held the slider is held near its low end, while a high key is
// held near its high end, like a finger pressed there (so the joint's
// pointer-down and pointer-up operations run as for a finger); let go, the
// finger lifts. Like a finger it reaches only a slider in view and not covered.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class SliderKeys : public engine::Component {
 public:
  std::vector<std::string> lowKeys, highKeys;  // "k", "gamepad lb", ...
  float lowValue = 0.05f, highValue = 0.95f;   // where along the slider (0..1) each holds it

  bool holding() const { return held_ != 0; }

  void update() override;
  void onDisable() override;
  static void reflect(engine::Reflector<SliderKeys>& r);

 private:
  static bool anyDown(const std::vector<std::string>& keys);
  void let();
  int held_ = 0;  // -1 low, +1 high, 0 not held
};
