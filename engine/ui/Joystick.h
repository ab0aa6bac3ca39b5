#pragma once
// On-screen sticks and pads that publish named axes.
//
// Joystick: a knob dragged inside a round base. Its value is the knob's
// offset from the centre as a fraction of the reach (half the base's smaller
// side times handleRange), each axis -1..1, right and up positive; it falls
// back to 0 when released or hidden. Values below deadZone (as a length) read
// as 0. Any code reads an axis by name: Joystick::axis("Horizontal1").
//
// DragPad: an (invisible by default) area that reports how far the finger
// dragged across it this frame, in canvas units, y up. With axis names set it
// publishes delta x sensitivity under those names.
#include <string>
#include <string_view>

#include "engine/ui/AxisSource.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class JoystickAxes { Both, HorizontalOnly, VerticalOnly };

class Joystick : public Widget, public PointerHandler, public AxisSource {
 public:
  Joystick() { color = {1, 1, 1, 0.35f}; }

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  JoystickAxes axes = JoystickAxes::Both;
  float handleRange = 1;
  float deadZone = 0;
  bool interactable = true;
  std::string sprite;  // base
  std::string handleSprite;
  Color handleColor{1, 1, 1, 0.8f};
  float handleSize = 0.4f;  // knob diameter as a fraction of the base

  glm::vec2 value() const { return value_; }
  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  // Puts the knob at a value (each axis clamped to -1..1), as a finger would.
  void setValue(glm::vec2 v);
  bool isPressed() const { return presses_ > 0; }

  // The value of a named axis from the live on-screen controls; 0 when none publishes it.
  static float axis(std::string_view name);

  void onEnable() override;
  void onDisable() override;
  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  bool acceptsPointer() const override { return interactable; }
  bool readAxis(std::string_view name, float& v) const override;
  static void reflect(Reflector<Joystick>& r);

 private:
  void follow(const PointerEvent& e);
  glm::vec2 value_{0};
  int presses_ = 0;
};

class DragPad : public Widget, public PointerHandler, public AxisSource {
 public:
  DragPad() { color = Color::clear(); }

  std::string horizontalAxis;
  std::string verticalAxis;
  float sensitivity = 1;

  // Movement of the dragging finger during the last frame, canvas units, y up.
  glm::vec2 delta() const { return delta_; }
  bool isPressed() const { return presses_ > 0; }

  void onEnable() override;
  void onDisable() override;
  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  void pointerDown(const PointerEvent& e) override { ++presses_; }
  void pointerUp(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  bool readAxis(std::string_view name, float& v) const override;
  static void reflect(Reflector<DragPad>& r);

 private:
  friend class UiSystem;
  void publishFrame() {
    delta_ = pending_;
    pending_ = glm::vec2(0);
  }
  glm::vec2 pending_{0};  // gathered since the last frame's input phase
  glm::vec2 delta_{0};
  int presses_ = 0;
};

}  // namespace engine
