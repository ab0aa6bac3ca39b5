/*
 * Turns pointer events into named axis values and draws the controls that produce them. Both
 * classes count presses, ignore drags with no counted press behind them, and are registered with
 * the UiSystem as axis sources while enabled. The stick updates its value on each event it
 * accepts, whereas the pad gathers movement in pending_ and exposes it only once publishFrame has
 * moved it into delta_. Disabling clears that state before the control is taken off the system.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/UiSystem.h"

ENGINE_ENUM(engine::JoystickAxes, {"Both", engine::JoystickAxes::Both},
            {"HorizontalOnly", engine::JoystickAxes::HorizontalOnly},
            {"VerticalOnly", engine::JoystickAxes::VerticalOnly});

namespace engine {

// Gives 0 when there is no Runtime or no UiSystem, so callers need no check of their own.
float Joystick::axis(std::string_view name) {
  if (!Runtime::exists()) return 0;
  auto* ui = Runtime::current().findSystem<UiSystem>();
  return ui ? ui->axis(name) : 0.f;
}

void Joystick::setValue(glm::vec2 v) {
  v = glm::clamp(v, glm::vec2(-1), glm::vec2(1));
  if (axes == JoystickAxes::HorizontalOnly) v.y = 0;
  if (axes == JoystickAxes::VerticalOnly) v.x = 0;
  // The dead zone is tested after the locked axis is dropped: with VerticalOnly and deadZone 0.2,
  // a push of (0.9, 0.1) has length 0.1 and becomes 0. Values beyond the zone are kept as they
  // are, not rescaled.
  if (glm::length(v) < deadZone) v = glm::vec2(0);
  value_ = v;
}

void Joystick::follow(const PointerEvent& e) {
  const glm::vec2 size = e.rect.size();
  // The lower bound keeps the division below finite when the rectangle is empty or handleRange is
  // 0.
  const float reach = std::max(1e-3f, std::min(size.x, size.y) * 0.5f * handleRange);
  // Example: a 200 x 200 base with handleRange 1 has a reach of 100, so a finger 50 pixels right
  // of and 50 above the centre ends as (0.5, 0.5).
  glm::vec2 v = (e.position - e.rect.centre()) / reach;
  v.y = -v.y;  // window pixels grow downwards
  // Limits the finger to a circle; a direct setValue clamps each axis separately and so can hold
  // (1, 1).
  if (glm::length(v) > 1) v = glm::normalize(v);
  setValue(v);
}

void Joystick::pointerDown(const PointerEvent& e) {
  // A refused press is not counted, so the drags and the release that follow it are ignored too.
  if (!interactable) return;
  ++presses_;
  follow(e);
}
void Joystick::pointerDrag(const PointerEvent& e) {
  if (presses_ > 0) follow(e);
}
void Joystick::pointerUp(const PointerEvent&) {
  if (presses_ == 0) return;
  // With several fingers down, the knob returns to the centre only when the last one lifts.
  if (--presses_ == 0) value_ = glm::vec2(0);
}

bool Joystick::readAxis(std::string_view name, float& v) const {
  // The horizontal name is tested first and wins if both names are equal. For an unknown name v is
  // left untouched.
  if (name == horizontalAxis) v = value_.x;
  else if (name == verticalAxis) v = value_.y;
  else return false;
  return true;
}

void Joystick::onEnable() { Runtime::current().system<UiSystem>().axisSourceEnabled(this); }
void Joystick::onDisable() {
  // Without this reset, a stick disabled in mid-press would come back deflected and still counting
  // the press.
  value_ = glm::vec2(0);
  presses_ = 0;
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) ui->axisSourceDisabled(this);
}

void Joystick::draw(UiDrawList& out, const UiRect& rect, float) const {
  UiDrawCommand base;
  base.quad.min = rect.min;
  base.quad.max = rect.max;
  base.quad.color = color * tint;
  base.quad.sprite = sprite;
  base.quad.round = sprite.empty();
  out.commands.push_back(base);
  const glm::vec2 size = rect.size();
  // The same reach as in follow, but with no lower bound since nothing is divided by it; y is
  // negated again to return to window pixels.
  const float reach = std::min(size.x, size.y) * 0.5f * handleRange;
  const glm::vec2 at = rect.centre() + glm::vec2(value_.x, -value_.y) * reach;
  const float half = std::min(size.x, size.y) * handleSize * 0.5f;
  UiDrawCommand knob;
  knob.quad.min = at - glm::vec2(half);
  knob.quad.max = at + glm::vec2(half);
  knob.quad.color = handleColor * tint;
  knob.quad.sprite = handleSprite;
  knob.quad.round = handleSprite.empty();
  out.commands.push_back(std::move(knob));
}

void Joystick::reflect(Reflector<Joystick>& r) {
  r.base<Widget>()
      .field("horizontalAxis", &Joystick::horizontalAxis)
      .field("verticalAxis", &Joystick::verticalAxis)
      .field("axes", &Joystick::axes)
      .field("handleRange", &Joystick::handleRange)
      .field("deadZone", &Joystick::deadZone)
      .field("interactable", &Joystick::interactable)
      .field("sprite", &Joystick::sprite)
      .field("handleSprite", &Joystick::handleSprite)
      .field("handleColor", &Joystick::handleColor)
      .field("handleSize", &Joystick::handleSize);
}
REGISTER_COMPONENT(Joystick)

// ---- drag pad ---------------------------------------------------------------

void DragPad::pointerDrag(const PointerEvent& e) {
  // The scale test guards the division below.
  if (presses_ == 0 || e.scale <= 0) return;
  // Adds up, so several drags within one frame all count. At scale 2, a finger moving 10 pixels
  // right and 6 up adds (5, 3).
  pending_ += glm::vec2(e.delta.x, -e.delta.y) / e.scale;
}
void DragPad::pointerUp(const PointerEvent&) {
  if (presses_ > 0) --presses_;
}

bool DragPad::readAxis(std::string_view name, float& v) const {
  // An unset axis name is skipped, so a pad without names publishes nothing.
  if (!horizontalAxis.empty() && name == horizontalAxis) v = delta_.x * sensitivity;
  else if (!verticalAxis.empty() && name == verticalAxis) v = delta_.y * sensitivity;
  else return false;
  return true;
}

void DragPad::onEnable() { Runtime::current().system<UiSystem>().axisSourceEnabled(this); }
void DragPad::onDisable() {
  pending_ = delta_ = glm::vec2(0);
  presses_ = 0;
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) ui->axisSourceDisabled(this);
}

void DragPad::draw(UiDrawList& out, const UiRect& rect, float) const {
  // The default colour is fully transparent, so an ordinary pad adds no draw command yet still
  // takes drags.
  if (color.a <= 0) return;
  UiDrawCommand cmd;
  cmd.quad.min = rect.min;
  cmd.quad.max = rect.max;
  cmd.quad.color = color * tint;
  out.commands.push_back(std::move(cmd));
}

void DragPad::reflect(Reflector<DragPad>& r) {
  r.base<Widget>()
      .field("horizontalAxis", &DragPad::horizontalAxis)
      .field("verticalAxis", &DragPad::verticalAxis)
      .field("sensitivity", &DragPad::sensitivity);
}
REGISTER_COMPONENT(DragPad)

}  // namespace engine
