#pragma once
// Stops the attention animations of marked menu buttons once the player has
// asked for that ("disablebuttonsanim" 1): before the first frame every
// animation component on the objects in `buttons` is switched off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class ButtonsAnimHandler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> buttons;

  void start() override;
  ButtonsAnimHandler() { skipFrameCalls(); }
  static void reflect(engine::Reflector<ButtonsAnimHandler>& r);
};

// True for the components that animate an object: state machines and clip players.
bool isAnimationComponent(const engine::Component& c);

}  // namespace game
