#pragma once
// SteeringWheel: an on-screen wheel turned by dragging round its centre. It
// turns up to maximumAngle degrees either way and, once let go, turns back to
// the middle at returnSpeed degrees per second (real time). value() is the
// turn as a fraction of maximumAngle, -1..1, positive clockwise (to the
// right), and is published under axisName.
//
// ActivityIndicator: the spinner shown while something loads. It turns while
// `spinning` is on; without a sprite it draws a ring of fading dots.
#include <string>
#include <string_view>

#include "engine/ui/AxisSource.h"
#include "engine/ui/Widget.h"

namespace engine {

class SteeringWheel : public Widget, public PointerHandler, public AxisSource {
 public:
  std::string axisName = "Steering";
  float maximumAngle = 270;
  float returnSpeed = 400;
  bool interactable = true;
  std::string sprite;

  float angle() const { return angle_; }
  float value() const { return maximumAngle > 0 ? angle_ / maximumAngle : 0; }
  bool isPressed() const { return presses_ > 0; }
  void setAngle(float degrees);
  // The turn to draw while no finger holds the wheel (-1..1 of maximumAngle),
  // so that it shows steering that comes from elsewhere (keys, a pad); it is
  // a picture only, never published as the axis.
  void showTurn(float fraction) { shownTurn_ = fraction; }
  float drawnAngle() const;

  void update() override;
  void onEnable() override;
  void onDisable() override;
  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  bool acceptsPointer() const override { return interactable; }
  bool readAxis(std::string_view name, float& v) const override;
  static void reflect(Reflector<SteeringWheel>& r);

 private:
  float angle_ = 0;
  float shownTurn_ = 0;
  float grabAngle_ = 0;  // direction of the finger from the centre at the last event
  int presses_ = 0;
};

class ActivityIndicator : public Widget {
 public:
  ActivityIndicator() { raycastTarget = false; }

  bool spinning = true;
  float speed = 360;  // degrees per second
  std::string sprite;

  float angle() const { return angle_; }
  void update() override;
  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  static void reflect(Reflector<ActivityIndicator>& r);

 private:
  float angle_ = 0;
};

}  // namespace engine
