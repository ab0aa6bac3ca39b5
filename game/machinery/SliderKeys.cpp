#include "game/machinery/SliderKeys.h"

#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/UiSystem.h"
#include "game/machinery/CranePadButton.h"

bool SliderKeys::anyDown(const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    // The pad's triggers are axes: down beyond half way, as for a pad button.
    const bool trigger = k == "gamepad lt" || k == "gamepad rt";
    if (trigger ? engine::Input::axis(k) > CranePadButton::kTriggerDown : engine::Input::getKey(k)) return true;
  }
  return false;
}

void SliderKeys::update() {
  const int want = anyDown(lowKeys) ? -1 : anyDown(highKeys) ? 1 : 0;
  if (want == held_) return;
  let();
  if (want == 0) return;
  auto& ui = engine::Runtime::current().system<engine::UiSystem>();
  const float at = want < 0 ? lowValue : highValue;
  // Pressed where the value lies (the slider runs left to right), as a finger would be.
  if (ui.press(gameObject(), glm::vec2(at, 0.5f))) held_ = want;
}

void SliderKeys::let() {
  if (held_ != 0) engine::Runtime::current().system<engine::UiSystem>().release(gameObject());
  held_ = 0;
}

void SliderKeys::onDisable() { let(); }

void SliderKeys::reflect(engine::Reflector<SliderKeys>& r) {
  r.field("lowKeys", &SliderKeys::lowKeys)
      .field("highKeys", &SliderKeys::highKeys)
      .field("lowValue", &SliderKeys::lowValue)
      .field("highValue", &SliderKeys::highValue);
}
REGISTER_COMPONENT(SliderKeys)
