#pragma once
// Gamepad buttons for on-screen buttons that have a keyboard key already: a
// pad button taps its button the way a finger would, so a hidden or covered
// button stays out of reach.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace jam {

struct PadShortcut {
  std::string key;  // an input key name, "gamepad lb" and the like
  engine::Ref<engine::GameObject> button;
  static void reflect(engine::Reflector<PadShortcut>& r);
};

class PadShortcuts : public engine::Component {
 public:
  std::vector<PadShortcut> shortcuts;
  void update() override;
  static void reflect(engine::Reflector<PadShortcuts>& r);
};

}  // namespace jam
