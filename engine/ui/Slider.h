#pragma once
// A slider: a value between minValue and maxValue picked by dragging along
// the slider's rectangle (a press jumps the handle to the finger). Every
// change of the value, by a finger or by setValue, raises onValueChanged with
// the new value; setValueWithoutNotify changes it quietly. With wholeNumbers
// the value is rounded to an integer. The slider draws its own track (in
// `color`), fill and handle. onPointerDown and onPointerUp serve sliders that
// act while held.
#include <string>

#include "engine/reflect/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Widget, public PointerHandler {
 public:
  Slider() { color = {0.2f, 0.2f, 0.2f, 0.85f}; }

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Color fillColor{0.95f, 0.65f, 0.1f, 1};
  Color handleColor = Color::white();
  std::string sprite;  // track
  std::string fillSprite;
  std::string handleSprite;
  float handleSize = 0;  // canvas units; 0: the slider's thickness
  Event<float> onValueChanged;
  Event<> onPointerDown;
  Event<> onPointerUp;

  float value() const;
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  bool isPressed() const { return presses_ > 0; }

  void awake() override;
  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  bool acceptsPointer() const override { return interactable; }
  static void reflect(Reflector<Slider>& r);

 private:
  float clampValue(float v) const;
  void followPointer(const PointerEvent& e);
  float value_ = 0;
  int presses_ = 0;
};

}  // namespace engine
