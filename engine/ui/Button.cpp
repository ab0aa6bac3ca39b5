/*
 * Turns pointer events into button events and picks the colour that shows the button's state.
 * Presses are counted, so several fingers or keys can hold one button, and each accepted press is
 * matched by one release. Enabling and disabling tell UiSystem about the button.
 */
#include "engine/ui/Button.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Color Button::stateColor() const {
  // Disabled comes first because the button can be switched off while still held, with presses_
  // above zero.
  if (!interactable) return disabledColor;
  if (presses_ > 0) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

Widget* Button::graphic() const {
  // The explicit target wins; otherwise the result is the Image on the same object.
  if (Widget* w = targetGraphic.get()) return w;
  return gameObject().getComponent<Image>();
}

void Button::pointerDown(const PointerEvent&) {
  if (!interactable) return;
  ++presses_;
  onPointerDown.invoke();
}

// Only a press this button accepted gets its release, so a held flag set by
// onPointerDown is always cleared by onPointerUp.
void Button::pointerUp(const PointerEvent&) {
  if (presses_ == 0) return;
  --presses_;
  onPointerUp.invoke();
}

void Button::pointerClick(const PointerEvent&) {
  // Checked again at the click, as the button may have been switched off since the press.
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
}

void Button::onEnable() { Runtime::current().system<UiSystem>().buttonEnabled(*this); }
void Button::onDisable() {
  hovered_ = false;
  // The system may be absent here, so it is looked up with findSystem() and tested.
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) ui->buttonDisabled(*this);
}

void Button::reflect(Reflector<Button>& r) {
  r.field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("targetGraphic", &Button::targetGraphic)
      .field("key", &Button::key)
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .method("setInteractable", &Button::setInteractable);
}
REGISTER_COMPONENT(Button)

void PointerEvents::reflect(Reflector<PointerEvents>& r) {
  r.field("onPointerDown", &PointerEvents::onPointerDown)
      .field("onPointerUp", &PointerEvents::onPointerUp)
      .field("onClick", &PointerEvents::onClick);
}
REGISTER_COMPONENT(PointerEvents)

}  // namespace engine
