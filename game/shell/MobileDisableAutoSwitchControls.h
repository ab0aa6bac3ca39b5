#pragma once
// Keeps the player-input component on the scheme the screen set up: before
// the first frame it tells it never to switch schemes by itself.
#include "engine/core/Component.h"
#include "engine/kits/PlayerInput.h"
#include "engine/reflect/Reflector.h"

class MobileDisableAutoSwitchControls : public engine::Component {
 public:
  engine::Ref<engine::PlayerInput> playerInput;
  void start() override;
  static void reflect(engine::Reflector<MobileDisableAutoSwitchControls>& r);
};
