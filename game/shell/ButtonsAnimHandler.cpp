/*
 * Walks the listed buttons once at start and disables each component that the type test at the top
 * recognises, leaving the objects themselves active.
 */
#include "game/shell/ButtonsAnimHandler.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/reflect/Reflector.h"
#include "game/shell/Keys.h"

namespace game {

bool isAnimationComponent(const engine::Component& c) {
  return dynamic_cast<const engine::Animator*>(&c) || dynamic_cast<const engine::LegacyAnimation*>(&c);
}

void ButtonsAnimHandler::start() {
  if (keys::disablebuttonsanim.get() != 1) return;
  for (const auto& button : buttons) {
    engine::GameObject* go = button.get();
    // A reference may resolve to nothing; that entry is passed over and the rest are still
    // handled.
    if (!go) continue;
    for (const auto& c : go->components())
      if (isAnimationComponent(*c)) c->setEnabled(false);
  }
}

void ButtonsAnimHandler::reflect(engine::Reflector<ButtonsAnimHandler>& r) {
  r.field("buttons", &ButtonsAnimHandler::buttons);
}

}  // namespace game

REGISTER_COMPONENT(game::ButtonsAnimHandler)
