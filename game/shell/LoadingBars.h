#pragma once
// The two loading bars of the game's loading panels.
//
// LoadingScreenSlider: the slider on its own object grows by 0.003 every
// frame (a fixed step per frame, whatever the frame time).
//
// OFF_LoadingPanel: each time it is switched on it fills `handler` at 0.2 per
// second of game time up to 0.93, then puts slider and `Value` back to 0.
// Three seconds after it first started it resets them and switches its own
// object off; a panel switched on again later fills again but stays on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class LoadingScreenSlider : public engine::Component {
 public:
  static constexpr float kStepPerFrame = 0.003f;

  engine::Ref<engine::Slider> slider;

  void awake() override;
  void update() override;
  static void reflect(engine::Reflector<LoadingScreenSlider>& r);
};

class OFF_LoadingPanel : public engine::Component {
 public:
  static constexpr float kFillPerSecond = 0.2f;
  static constexpr float kFullAt = 0.93f;
  static constexpr float kSwitchOffAfter = 3;

  engine::Ref<engine::Slider> handler;
  float Value = 0;
  bool SlidervalueStart = false;

  void onEnable() override;
  void start() override;
  void update() override;
  void ClosePanel();
  static void reflect(engine::Reflector<OFF_LoadingPanel>& r);

 private:
  void showValue(float v);
};

}  // namespace game
