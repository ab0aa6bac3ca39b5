#pragma once
// Button: a pressable touch target. A tap (press and release on it) raises
// onClick once; the press and the release raise onPointerDown and onPointerUp,
// which is how held buttons work (pressed sets a flag, released clears it).
// A button that is not interactable shows its disabled colour and ignores
// fingers, though it still covers what lies below it. The state colour tints
// the target graphic (the Image on the same object unless another is set).
//
// A key name ("space", "escape", "w") makes the key act on the button like a
// finger on its centre while the button is in view: key down presses it, key
// up releases and clicks it.
//
// PointerEvents: the same pointer events for any object (an image, a
// slider), with no pressable switch and no colours.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Widget> targetGraphic;
  std::string key;
  Event<> onClick;
  Event<> onPointerDown;
  Event<> onPointerUp;

  void setInteractable(bool on) { interactable = on; }
  bool isPressed() const { return presses_ > 0; }
  bool isHovered() const { return hovered_; }
  Color stateColor() const;
  Widget* graphic() const;

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerClick(const PointerEvent& e) override;
  bool acceptsPointer() const override { return interactable; }

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Button>& r);

 private:
  friend class UiSystem;
  int presses_ = 0;  // fingers (and keys) holding it down
  bool hovered_ = false;
};

class PointerEvents : public Component, public PointerHandler {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onClick;

  void pointerDown(const PointerEvent&) override { onPointerDown.invoke(); }
  void pointerUp(const PointerEvent&) override { onPointerUp.invoke(); }
  void pointerClick(const PointerEvent&) override { onClick.invoke(); }
  static void reflect(Reflector<PointerEvents>& r);
};

}  // namespace engine
