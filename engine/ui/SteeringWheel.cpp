/*
 * Turns a finger circling a wheel into an angle published as a named axis, and draws that wheel as
 * well as a spinning activity indicator. A press notes the finger's direction, each drag adds the
 * change since the direction last noted, and update brings the angle back to 0 once no finger
 * holds the wheel. A wheel at rest is drawn from shownTurn_ instead of its own angle. The
 * indicator advances an angle in update, and its draw uses that angle to rotate a sprite or to
 * pick the brightest dot.
 */
#include "engine/ui/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Direction from the centre in degrees; with y growing downwards a larger
// angle is further clockwise on screen.
float directionDeg(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  return glm::degrees(std::atan2(d.y, d.x));
}

// Brings a difference of directions into -180 up to, but not including, 180. A finger passing from
// 179 to -179 differs by -358, which becomes 2, so the wheel does not spin back a full turn.
float wrap180(float deg) {
  deg = std::fmod(deg + 180.f, 360.f);
  // std::fmod keeps the sign of its first argument, so negative remainders are lifted here.
  if (deg < 0) deg += 360.f;
  return deg - 180.f;
}

}  // namespace

void SteeringWheel::setAngle(float degrees) { angle_ = std::clamp(degrees, -maximumAngle, maximumAngle); }

float SteeringWheel::drawnAngle() const {
  // The wheel's own angle wins while it is held or still returning; shownTurn_, a fraction of
  // maximumAngle, shows only at rest.
  if (presses_ > 0 || angle_ != 0) return angle_;
  return std::clamp(shownTurn_, -1.f, 1.f) * maximumAngle;
}

void SteeringWheel::update() {
  if (presses_ > 0 || angle_ == 0) return;
  const float step = returnSpeed * Time::unscaledDeltaTime();
  // Stops at exactly 0 instead of overshooting: an angle of 3 with a step of 5 gives 0, not -2.
  // drawnAngle and the test above rely on that exact 0.
  angle_ = angle_ > 0 ? std::max(0.f, angle_ - step) : std::min(0.f, angle_ + step);
}

void SteeringWheel::pointerDown(const PointerEvent& e) {
  if (!interactable) return;
  ++presses_;
  // Only the direction is noted, so the wheel does not jump to the finger when grabbed.
  grabAngle_ = directionDeg(e.rect.centre(), e.position);
}

void SteeringWheel::pointerDrag(const PointerEvent& e) {
  if (presses_ == 0) return;
  const glm::vec2 centre = e.rect.centre();
  // grabAngle_ is left alone here, so the next usable drag is measured from the last direction
  // that counted.
  if (glm::length(e.position - centre) < 1.f) return;  // too close to tell a direction
  const float now = directionDeg(centre, e.position);
  // Adding small changes lets the wheel pass 180 degrees if maximumAngle allows. Turning beyond
  // the limit is not remembered: with a limit of 200, going 30 past it and then 10 back gives 190.
  setAngle(angle_ + wrap180(now - grabAngle_));
  grabAngle_ = now;
}

void SteeringWheel::pointerUp(const PointerEvent&) {
  if (presses_ > 0) --presses_;
}

bool SteeringWheel::readAxis(std::string_view name, float& v) const {
  if (name != axisName) return false;
  v = value();
  return true;
}

void SteeringWheel::onEnable() { Runtime::current().system<UiSystem>().axisSourceEnabled(this); }
void SteeringWheel::onDisable() {
  presses_ = 0;
  // Drops the turn at once, since a wheel that is enabled again should start centred and not held.
  angle_ = 0;
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) ui->axisSourceDisabled(this);
}

void SteeringWheel::draw(UiDrawList& out, const UiRect& rect, float) const {
  const float turn = drawnAngle();
  UiDrawCommand cmd;
  cmd.quad.min = rect.min;
  cmd.quad.max = rect.max;
  cmd.quad.rotationDeg = turn;
  cmd.quad.color = color * tint;
  cmd.quad.sprite = sprite;
  cmd.quad.round = sprite.empty();
  out.commands.push_back(cmd);
  // A sprite shows the turn by itself, so the spoke is only for the plain round wheel.
  if (!sprite.empty()) return;
  // Without a picture, a spoke marks the top of the wheel so the turn shows.
  const glm::vec2 size = rect.size();
  const float w = size.x * 0.08f;
  UiDrawCommand spoke;
  // Upright position: from the middle of the top edge down to the wheel's centre.
  spoke.quad.min = {rect.centre().x - w * 0.5f, rect.min.y};
  spoke.quad.max = {rect.centre().x + w * 0.5f, rect.centre().y};
  spoke.quad.color = Color{0.15f, 0.15f, 0.15f, color.a} * tint;
  out.commands.push_back(std::move(spoke));
  // The spoke turns with the wheel about the wheel's centre, not its own.
  UiQuad& q = out.commands.back().quad;
  const float a = glm::radians(turn);
  const glm::vec2 mid = (q.min + q.max) * 0.5f - rect.centre();
  // Rotates the spoke's midpoint about the wheel's centre. At 90 degrees a midpoint of (0, -50),
  // above the centre, becomes (50, 0), to its right: clockwise on screen, as y grows downwards.
  const glm::vec2 turned{mid.x * std::cos(a) - mid.y * std::sin(a), mid.x * std::sin(a) + mid.y * std::cos(a)};
  const glm::vec2 shift = turned - mid;
  // Both corners move equally, so the spoke keeps its size and only rotationDeg tilts it.
  q.min += shift;
  q.max += shift;
  q.rotationDeg = turn;
}

void SteeringWheel::reflect(Reflector<SteeringWheel>& r) {
  r.base<Widget>()
      .field("axisName", &SteeringWheel::axisName)
      .field("maximumAngle", &SteeringWheel::maximumAngle)
      .field("returnSpeed", &SteeringWheel::returnSpeed)
      .field("interactable", &SteeringWheel::interactable)
      .field("sprite", &SteeringWheel::sprite);
}
REGISTER_COMPONENT(SteeringWheel)

// ---- activity indicator -------------------------------------------------------

void ActivityIndicator::update() {
  // Wrapping keeps the angle small, so long spins lose no float precision. With spinning off the
  // angle stays where it was.
  if (spinning) angle_ = std::fmod(angle_ + speed * Time::unscaledDeltaTime(), 360.f);
}

void ActivityIndicator::draw(UiDrawList& out, const UiRect& rect, float) const {
  if (!sprite.empty()) {
    UiDrawCommand cmd;
    cmd.quad.min = rect.min;
    cmd.quad.max = rect.max;
    cmd.quad.rotationDeg = angle_;
    cmd.quad.color = color * tint;
    cmd.quad.sprite = sprite;
    out.commands.push_back(std::move(cmd));
    return;
  }
  constexpr int kDots = 12;
  const glm::vec2 c = rect.centre();
  const float radius = std::min(rect.size().x, rect.size().y) * 0.4f;
  const float dot = radius * 0.22f;
  // Each dot covers 30 degrees, so an angle of 95 makes dot 3 the brightest.
  const int lead = static_cast<int>(angle_ / (360.f / kDots)) % kDots;  // brightest dot
  for (int i = 0; i < kDots; ++i) {
    // The -90 puts dot 0 at the top; later dots follow clockwise.
    const float a = glm::radians(i * 360.f / kDots - 90.f);
    const glm::vec2 at = c + glm::vec2(std::cos(a), std::sin(a)) * radius;
    // Adding kDots keeps the remainder from going negative: with lead 0, dot 1 is 11 behind.
    const int behind = (lead - i + kDots) % kDots;
    UiDrawCommand cmd;
    cmd.quad.min = at - glm::vec2(dot);
    cmd.quad.max = at + glm::vec2(dot);
    cmd.quad.color = color * tint;
    // Fades from full alpha at the lead to 1 - 0.8 * 11 / 12, about 0.27, at the last dot, so no
    // dot vanishes entirely.
    cmd.quad.color.a *= 1.f - 0.8f * static_cast<float>(behind) / kDots;
    cmd.quad.round = true;
    out.commands.push_back(std::move(cmd));
  }
}

void ActivityIndicator::reflect(Reflector<ActivityIndicator>& r) {
  r.base<Widget>()
      .field("spinning", &ActivityIndicator::spinning)
      .field("speed", &ActivityIndicator::speed)
      .field("sprite", &ActivityIndicator::sprite);
}
REGISTER_COMPONENT(ActivityIndicator)

}  // namespace engine
