/*
 * Three joint families turn excavator and bulldozer parts from held buttons or sliders. In each,
 * the press and release operations only set flags, and update does the turning, so a press takes
 * effect at the next update. The constants that tell the classes of a family apart come from the
 * row each class passes to its base. In all three, update applies the rate or angle worked out in
 * the previous frame and then works out the next one, so the order of steps inside update matters.
 * The two bulldozer joints also publish static flags for other code to read.
 */
#include "game/machinery/ExcavatorJoints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Slider.h"

bool CatterpillarBladeMove::RotationBladeBool = false;
bool CatterpillarBladeRotation::StoneDropBool = false;
ENGINE_RESET_STATIC(CatterpillarBladeMove::RotationBladeBool = false);
ENGINE_RESET_STATIC(CatterpillarBladeRotation::StoneDropBool = false);

namespace {
void turnAboutX(engine::Transform& t, float degrees) { t.rotate(glm::vec3(1, 0, 0), degrees); }

// A joint's slider reads 0..1. A slider set up with another range (or a value
// that is not a number) is read clamped, with one error line per joint.
float sliderValue(const engine::Component& joint, const engine::Slider& slider, float fallback, bool& warned) {
  // A value that isn't a number fails this comparison too. std::clamp would hand it back
  // unchanged, which is why the return below replaces it with the caller's fallback: 0.5, the
  // middle, for spring sliders and 0 for angle sliders.
  const float v = slider.value();
  if (v >= 0 && v <= 1) return v;
  if (!warned) {
    warned = true;
    engine::Log::error("The slider of " + joint.gameObject().name + " reads " + std::to_string(v) +
                       ", outside 0..1: the joint reads it clamped");
  }
  return std::isnan(v) ? fallback : std::clamp(v, 0.f, 1.f);
}
}  // namespace

// ---- two-button joints -------------------------------------------------------------------

float TwoButtonJoint::hinge() const { return transform().localRotation().x; }

// Rows with JointFlag::None write neither static.
void TwoButtonJoint::setFlag(bool on) const {
  if (row_.flag == JointFlag::BladeRaised) CatterpillarBladeMove::RotationBladeBool = on;
  if (row_.flag == JointFlag::BladeTipped) CatterpillarBladeRotation::StoneDropBool = on;
}

void TwoButtonJoint::start() {
  ActiobBool = ActiobBool2 = false;
  speed = speed2 = 0;
  engine::setActiveIf(ForwardImage, false);
  engine::setActiveIf(ReverseImage, false);
  engine::setActiveIf(NeutralImage, true);
  setFlag(false);
}

void TwoButtonJoint::update() {
  // The turn uses the speed left by the previous frame: the first held frame after a full release
  // turns by 0, the next at 2 degrees per second, and after 30 held frames the rate is 60. For a
  // pure X turn, the lower limit of -0.26 is about -30 degrees, since sin(15 degrees) is about
  // 0.26.
  const float dt = engine::Time::deltaTime();
  // The limit is tested before the turn: a joint may pass it by one frame's turn.
  if (ActiobBool && hinge() > row_.lower) turnAboutX(transform(), -speed * dt);
  if (ActiobBool2 && hinge() < row_.upper) turnAboutX(transform(), speed2 * dt);
  // The row decides which image belongs to which button, so the branches below need no case for
  // joints whose indicator is reversed.
  const auto& firstImage = row_.firstShowsForward ? ForwardImage : ReverseImage;
  const auto& secondImage = row_.firstShowsForward ? ReverseImage : ForwardImage;
  // With both buttons held, the first one decides the image and only its rate grows. The rates
  // fall back to 0 only in the last branch, when neither is held.
  if (ActiobBool) {
    speed += 2;
    engine::setActiveIf(secondImage, false);
    engine::setActiveIf(NeutralImage, false);
    engine::setActiveIf(firstImage, true);
  } else if (ActiobBool2) {
    speed2 += 2;
    engine::setActiveIf(firstImage, false);
    engine::setActiveIf(NeutralImage, false);
    engine::setActiveIf(secondImage, true);
  } else {
    speed = speed2 = 0;
    engine::setActiveIf(ForwardImage, false);
    engine::setActiveIf(ReverseImage, false);
    engine::setActiveIf(NeutralImage, true);
  }
  if (row_.flag == JointFlag::BladeRaised) setFlag(hinge() > row_.flagAt);
  // The tilt's flagAt of -0.2602105 lies just beyond its lower limit of -0.26. The joint gets
  // there only because its last turn may pass the limit, so stopping it exactly at the limit would
  // keep this flag from ever being set.
  if (row_.flag == JointFlag::BladeTipped) setFlag(hinge() <= row_.flagAt);
}

template <class T>
void TwoButtonJoint::reflectJoint(engine::Reflector<T>& r, const TwoButtonJointRow& row) {
  using B = TwoButtonJoint;
  // The operation names come from the row, because the classes name their buttons differently
  // while sharing the same four handlers.
  r.field("speed", &B::speed)
      .field("speed2", &B::speed2)
      .field("ActiobBool", &B::ActiobBool)
      .field("ActiobBool2", &B::ActiobBool2)
      .field("ForwardImage", &B::ForwardImage)
      .field("NeutralImage", &B::NeutralImage)
      .field("ReverseImage", &B::ReverseImage)
      .method(row.firstDown, &B::firstDown)
      .method(row.firstUp, &B::firstUp)
      .method(row.secondDown, &B::secondDown)
      .method(row.secondUp, &B::secondUp);
}

// ---- spring slider joints ------------------------------------------------------------------

float SpringSliderJoint::rateFor(float value, float last) {
  static constexpr float kRates[5] = {15, 13, 11, 9, 7};  // from the ends in to the middle
  // The exact middle belongs to no band, so the caller's last rate is kept.
  if (value == 0.5f) return last;
  if (value < 0.5f) {
    // Bands [0, 0.1), [0.1, 0.2), ... [0.4, 0.5): lower bound in, upper out.
    const int band = std::clamp(static_cast<int>(std::floor(value * 10)), 0, 4);
    // For example 0.25 gives floor(2.5) = 2 and a rate of 11, while 0.05 gives band 0 and 15.
    return kRates[band];
  }
  // Bands (0.5, 0.6], ... (0.9, 1]: lower bound out, upper in.
  const int band = std::clamp(static_cast<int>(std::ceil(value * 10)) - 6, 0, 4);
  // The upper half mirrors the lower: 0.75 gives ceil(7.5) - 6 = 2 and a rate of 11, and 0.95
  // gives band 4, which reads entry 0, 15.
  return kRates[4 - band];
}

void SpringSliderJoint::start() {
  if (SliderUPDown) SliderUPDown->setValue(0.5f);
  sliderUpdate = true;
  speed = 0;
}

void SpringSliderJoint::update() {
  engine::Slider* slider = SliderUPDown.get();
  if (!slider) return;
  const float dt = engine::Time::deltaTime();
  float v = sliderValue(*this, *slider, 0.5f, warned_);
  if (sliderUpdate) {
    // Each frame covers dt * 10 of the remaining way: at 0.02 s a slider let go at 1 moves to 0.9.
    // The cap of 1 keeps a long frame from carrying it past the middle.
    v += (0.5f - v) * std::min(1.f, dt * 10);
    slider->setValue(v);
  } else {
    const float x = transform().localRotation().x;
    // Both rows share the lower limit of -0.26; only the upper one comes from the row. At exactly
    // 0.5 neither line turns the joint.
    if (v < 0.5f && x > -0.26f) turnAboutX(transform(), -speed * dt);
    if (v > 0.5f && x < row_.upper) turnAboutX(transform(), speed * dt);
  }
  // This also runs while the slider springs back, so a new press starts with the rate of the
  // slider's last position.
  speed = rateFor(v, speed);
}

template <class T>
void SpringSliderJoint::reflectJoint(engine::Reflector<T>& r) {
  using B = SpringSliderJoint;
  r.field("SliderUPDown", &B::SliderUPDown)
      .field("sliderUpdate", &B::sliderUpdate)
      .field("speed", &B::speed)
      .method("BtnClickDown", &B::BtnClickDown)
      .method("BtnClickUp", &B::BtnClickUp);
}

// ---- angle slider joints -------------------------------------------------------------------

float AngleSliderJoint::angleFor(float value) const {
  // The first bound not below the value picks the column, with no blending between columns. For
  // 0.45 that is the bound 0.5, which gives -15 for ExcuvatorHand2 and 0 for ExcuvatorHand3.
  for (int i = 0; i < 9; ++i)
    if (value <= row_.bounds[i]) return row_.angles[i];
  return row_.angles[8];
}

void AngleSliderJoint::start() {
  if (SliderUPDown2) SliderUPDown2->setValue(0);
  UpDownValue2 = 0;
  ActionBool = false;
}

void AngleSliderJoint::update() {
  if (!ActionBool) return;  // let go, the joint keeps its angle
  const float dt = engine::Time::deltaTime();
  const float pull = row_.pullScaledBySpeed ? dt * speed : dt;
  // The pull starts from the table angle read in the previous frame. With -15 from the table, a
  // far angle of -40 and 0.02 s, ExcuvatorHand2 is set to -15.5. Without a slider the table never
  // resets the value, and it creeps on towards farAngle.
  UpDownValue2 = engine::lerpAngle(UpDownValue2, row_.farAngle, pull);
  // Only x is replaced; the joint keeps its other two angles.
  glm::vec3 e = transform().localEulerAngles();
  e.x = UpDownValue2;
  transform().setLocalEulerAngles(e);
  if (SliderUPDown2) UpDownValue2 = angleFor(sliderValue(*this, *SliderUPDown2, 0, warned_));
}

template <class T>
void AngleSliderJoint::reflectJoint(engine::Reflector<T>& r, const AngleSliderJointRow& row) {
  using B = AngleSliderJoint;
  r.field("SliderUPDown2", &B::SliderUPDown2)
      .field("UpDownValue2", &B::UpDownValue2)
      .field("ActionBool", &B::ActionBool);
  // Only joints whose pull uses `speed` expose it.
  if (row.pullScaledBySpeed) r.field("speed", &B::speed);
  r.method("BtnClickDown", &B::BtnClickDown).method("BtnClickUp", &B::BtnClickUp);
}

// The reflectJoint templates are defined only in this file, so the classes whose reflect uses them
// are registered here, below those definitions.
REGISTER_COMPONENT(ExcuvatorPart1Move)
REGISTER_COMPONENT(ExcuvatorPartMove2)
REGISTER_COMPONENT(ExcuvatorPartMove3)
REGISTER_COMPONENT(ExcuvatorSandPart1Move)
REGISTER_COMPONENT(ExcuvatorSandPart3)
REGISTER_COMPONENT(CatterpillarBladeMove)
REGISTER_COMPONENT(CatterpillarBladeRotation)
REGISTER_COMPONENT(ExcuvatorHand1)
REGISTER_COMPONENT(ExcuvatorPartMove2Drop)
REGISTER_COMPONENT(ExcuvatorHand2)
REGISTER_COMPONENT(ExcuvatorHand3)
