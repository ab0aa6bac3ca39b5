/*
 * Moves two loading sliders from their frame updates, one by a fixed step and one by elapsed time.
 * In the panel, onEnable raises the run flag, update fills the bar while it is up, and ClosePanel
 * is scheduled once from start.
 */
#include "game/shell/LoadingBars.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"

namespace game {

void LoadingScreenSlider::awake() {
  // A slider that is already set is kept; only an empty reference falls back to the object's own.
  if (!slider) slider = get<engine::Slider>();
}

void LoadingScreenSlider::update() {
  if (engine::Slider* s = slider.get()) s->setValue(s->value() + kStepPerFrame);
}

void LoadingScreenSlider::reflect(engine::Reflector<LoadingScreenSlider>& r) {
  r.field("slider", &LoadingScreenSlider::slider);
}

void OFF_LoadingPanel::onEnable() { SlidervalueStart = true; }

void OFF_LoadingPanel::start() { invoke("ClosePanel", kSwitchOffAfter); }

void OFF_LoadingPanel::showValue(float v) {
  if (engine::Slider* s = handler.get()) s->setValue(v);
}

void OFF_LoadingPanel::update() {
  if (!SlidervalueStart) return;
  if (Value < kFullAt) {
    showValue(Value);
    Value += kFillPerSecond * engine::Time::deltaTime();
  } else {
    // With the flag down the bar rests at 0 until the next onEnable.
    SlidervalueStart = false;
    showValue(0);
    Value = 0;
  }
}

void OFF_LoadingPanel::ClosePanel() {
  showValue(0);
  Value = 0;
  gameObject().setActive(false);
}

void OFF_LoadingPanel::reflect(engine::Reflector<OFF_LoadingPanel>& r) {
  r.field("handler", &OFF_LoadingPanel::handler)
      .field("Value", &OFF_LoadingPanel::Value)
      .field("SlidervalueStart", &OFF_LoadingPanel::SlidervalueStart)
      .method("ClosePanel", &OFF_LoadingPanel::ClosePanel);
}

}  // namespace game

REGISTER_COMPONENT(game::LoadingScreenSlider)
REGISTER_COMPONENT(game::OFF_LoadingPanel)
