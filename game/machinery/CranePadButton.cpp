/*
 * Turns changes of the pad's state into one press and one release of the on-screen button.
 */
#include "game/machinery/CranePadButton.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/UiSystem.h"

bool CranePadButton::padDown() const {
  if (padKey == "gamepad lt" || padKey == "gamepad rt") return engine::Input::axis(padKey) > kTriggerDown;
  return engine::Input::getKey(padKey);
}

void CranePadButton::update() {
  if (padKey.empty()) return;
  const bool down = padDown();
  // Only the change to down presses: if the press is refused, holding on does not retry it.
  if (down && !wasDown_) held_ = engine::Runtime::current().system<engine::UiSystem>().press(gameObject());
  else if (!down && wasDown_) let();
  wasDown_ = down;
}

void CranePadButton::let() {
  if (held_) engine::Runtime::current().system<engine::UiSystem>().release(gameObject());
  held_ = false;
}

void CranePadButton::onDisable() {
  let();
  // A pad still down when the component returns then counts as a new press.
  wasDown_ = false;
}

void CranePadButton::reflect(engine::Reflector<CranePadButton>& r) { r.field("padKey", &CranePadButton::padKey); }
REGISTER_COMPONENT(CranePadButton)
