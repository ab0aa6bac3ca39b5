/*
 * Maps a finger's place along a track to a value, raises events as that value changes, and draws
 * track, fill and handle. Pointer input becomes a fraction of the track, passes through
 * setNormalizedValue, and ends in setValue, which clamps, stores and notifies. Drawing goes the
 * other way, from the stored value back to a fraction and then to pixels. Direction matters only
 * at the two pixel ends of that path, so the value code knows nothing of it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflector.h"

ENGINE_ENUM(engine::SliderDirection, {"LeftToRight", engine::SliderDirection::LeftToRight},
            {"RightToLeft", engine::SliderDirection::RightToLeft},
            {"BottomToTop", engine::SliderDirection::BottomToTop},
            {"TopToBottom", engine::SliderDirection::TopToBottom});

namespace engine {
namespace {
bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::clampValue(float v) const {
  // The bounds are sorted because std::clamp needs the lower one first, while minValue may be set
  // above maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// The stored value may come straight from a scene file; reads keep it in range.
float Slider::value() const { return clampValue(value_); }

void Slider::setValue(float v) {
  // Compares with the value as read, not the raw field: if a raw 3 in a 0..1 range already reads
  // as 1, setting 1 raises no event.
  const float before = value();
  value_ = clampValue(v);
  // The value is stored before the event, so a listener that reads value() sees the new one, and
  // one that sets the same value again causes no further event.
  if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
  // An empty range has no fraction and would divide by zero.
  if (maxValue == minValue) return 0;
  // Also works for a range that runs downwards: from 10 to 0, a value of 7.5 gives -2.5 / -10 =
  // 0.25.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}
// With wholeNumbers the result snaps to an integer: 0.26 of a 0..10 range is 2.6, stored as 3.
void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f)); }

// Writes the field directly, so tidying a loaded value raises no onValueChanged.
void Slider::awake() { value_ = clampValue(value_); }

void Slider::followPointer(const PointerEvent& e) {
  const UiRect& r = e.rect;
  float t;
  // Window y grows downwards, so the fraction is measured up from r.max.y: in a rectangle from 100
  // to 300, a pointer at 150 gives 0.75, which TopToBottom then turns into 0.25.
  if (vertical(direction)) t = r.size().y > 0 ? (r.max.y - e.position.y) / r.size().y : 0;
  else t = r.size().x > 0 ? (e.position.x - r.min.x) / r.size().x : 0;
  t = std::clamp(t, 0.f, 1.f);
  setNormalizedValue(reversed(direction) ? 1 - t : t);
}

void Slider::pointerDown(const PointerEvent& e) {
  if (!interactable) return;
  ++presses_;
  // Done before onPointerDown is raised, so its listeners already see the value under the finger.
  followPointer(e);
  onPointerDown.invoke();
}

void Slider::pointerDrag(const PointerEvent& e) {
  // Turning interactable off in mid-press stops the value from following, but the release is still
  // counted and still raises onPointerUp.
  if (presses_ > 0 && interactable) followPointer(e);
}

void Slider::pointerUp(const PointerEvent&) {
  if (presses_ == 0) return;
  --presses_;
  // Raised for each counted finger that lifts, while isPressed stays true until the last one does.
  onPointerUp.invoke();
}

void Slider::draw(UiDrawList& out, const UiRect& rect, float scale) const {
  const bool vert = vertical(direction);
  const bool rev = reversed(direction);
  const glm::vec2 size = rect.size();
  const float thickness = vert ? size.x : size.y;
  const float t = normalizedValue();
  auto quad = [&](glm::vec2 mn, glm::vec2 mx, Color c, const std::string& spr, bool round = false) {
    UiDrawCommand cmd;
    cmd.quad.min = mn;
    cmd.quad.max = mx;
    cmd.quad.color = c * tint;
    cmd.quad.sprite = spr;
    cmd.quad.round = round;
    out.commands.push_back(std::move(cmd));
  };
  // Track: the middle half of the thickness, full length.
  const glm::vec2 inset = vert ? glm::vec2(thickness * 0.25f, 0) : glm::vec2(0, thickness * 0.25f);
  quad(rect.min + inset, rect.max - inset, color, sprite);
  // Fill from the start of the track to the handle, and the handle itself.
  glm::vec2 handleAt;
  // The fill begins as the whole track; the branch below then pulls one edge to the handle.
  glm::vec2 fillMin = rect.min + inset, fillMax = rect.max - inset;
  if (vert) {
    const float y = rev ? rect.min.y + size.y * t : rect.max.y - size.y * t;
    (rev ? fillMax.y : fillMin.y) = y;
    handleAt = {rect.centre().x, y};
  } else {
    // Example: on a track from 0 to 200 at t = 0.25, LeftToRight fills 0 to 50 and RightToLeft
    // fills 150 to 200.
    const float x = rev ? rect.max.x - size.x * t : rect.min.x + size.x * t;
    (rev ? fillMin.x : fillMax.x) = x;
    handleAt = {x, rect.centre().y};
  }
  if (t > 0) quad(fillMin, fillMax, fillColor, fillSprite);
  // handleSize is in canvas units and needs the scale, whereas thickness comes from the rectangle
  // and is already in pixels.
  const float h = (handleSize > 0 ? handleSize * scale : thickness) * 0.5f;
  quad(handleAt - glm::vec2(h), handleAt + glm::vec2(h), handleColor, handleSprite, handleSprite.empty());
}

void Slider::reflect(Reflector<Slider>& r) {
  r.base<Widget>()
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value_)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("direction", &Slider::direction)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .field("sprite", &Slider::sprite)
      .field("fillSprite", &Slider::fillSprite)
      .field("handleSprite", &Slider::handleSprite)
      .field("handleSize", &Slider::handleSize)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("onPointerDown", &Slider::onPointerDown)
      .field("onPointerUp", &Slider::onPointerUp)
      .method("setValue", &Slider::setValue);
}
REGISTER_COMPONENT(Slider)

}  // namespace engine
