/*
 * Runs a rifle that aims, zooms through a scope and fires darts that take time to fly. update
 * reads the zoom slider, then input unless paused, eases the lens and last moves the darts, so a
 * dart fired from input flies its first stretch in the same frame. Aim calls clamp yaw_ and pitch_
 * and rebuild the rotations from the rest poses saved in awake, which must therefore run first.
 * Fire adds to darts_, flyDarts sweeps each dart by raycast, and strike passes a hit to the
 * nearest Damageable up the hierarchy.
 */
#include "engine/kits/Rifle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerPressed = 0.5f;
constexpr float kZoomKeyRate = 0.8f;      // zoom level a second while Q/E is held
constexpr float kPausedScale = 0.01f;     // time scales below this are a pause: the rifle takes no input
constexpr float kStretchOverlap = 0.25f;  // m each stretch of a dart's flight overlaps the last

// Holding both keys still gives 1, not 2.
float key(std::string_view a, std::string_view b) { return (Input::getKey(a) || Input::getKey(b)) ? 1.f : 0.f; }
float stick(std::string_view name) {
  const float v = Input::axis(name);
  // Values past the dead zone are passed on unscaled: 0.14 gives 0 and 0.2 gives 0.2.
  return std::abs(v) < kStickDeadZone ? 0.f : v;
}
}  // namespace

Damageable* findDamageable(GameObject& go) {
  // Climbs from the part that was hit, so a hit on a limb can reach a component on the body's
  // root. Disabled components are passed over and the search goes on upwards. The cast is dynamic
  // because only some components are also Damageable.
  for (GameObject* o = &go; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* d = dynamic_cast<Damageable*>(c.get()); d && c->isActiveAndEnabled()) return d;
  return nullptr;
}

void RifleRig::awake() {
  restYaw_ = transform().localRotation();
  if (pitchPivot) restPitch_ = pitchPivot->localRotation();
  fov_ = fieldOfView;
  // A slider, when there is one, overrules the zoomLevel set on the component.
  if (zoomSlider) zoomLevel = std::clamp(zoomSlider->value(), 0.f, 1.f);
  if (scopeOverlay) scopeOverlay->setActive(false);
  applyAim();
}

void RifleRig::onDisable() {
  // Only darts still in flight are destroyed here; landed ones have left darts_ and go by their
  // own timer.
  for (Dart& d : darts_)
    if (d.look) Runtime::current().destroy(d.look.get());
  darts_.clear();
  if (zoomed_) setZoomed(false);
}

bool RifleRig::canFire() const { return isActiveAndEnabled() && Time::time() - lastShot_ >= reloadSeconds; }

glm::vec3 RifleRig::aimOrigin() const {
  // The camera comes first so that a dart starts at the view's centre and flies along its axis;
  // the pivot and then the rig itself stand in for it.
  if (aimCamera) return aimCamera->transform().position();
  return pitchPivot ? pitchPivot->position() : transform().position();
}

glm::vec3 RifleRig::aimDirection() const {
  if (aimCamera) return aimCamera->transform().forward();
  return pitchPivot ? pitchPivot->forward() : transform().forward();
}

void RifleRig::Fire() {
  if (!canFire()) return;
  lastShot_ = static_cast<float>(Time::time());
  Dart d;
  // muzzle stays at the firing point while position advances, so strike can work out the distance
  // of the shot.
  d.position = d.muzzle = aimOrigin();
  d.velocity = glm::normalize(aimDirection()) * dartSpeed;
  if (dartTemplate) {
    GameObject* look = instantiate(dartTemplate, d.position, lookRotation(d.velocity));
    if (look) d.look = look;
  }
  darts_.push_back(std::move(d));
  play(shootSound);
  // Invoked last, when the dart is already stored and the reload has begun, so a listener that
  // calls Fire is held to the reload time.
  onShoot.invoke();
}

void RifleRig::Zoom() { setZoomed(!zoomed_); }
void RifleRig::ZoomIn() { setZoomed(true); }
void RifleRig::ZoomOut() { setZoomed(false); }

// Sets only how far the scope zooms, not whether it is up. With a zoomSlider set, update replaces
// this level with the slider's value.
void RifleRig::SetZoom(float level) { zoomLevel = std::clamp(level, 0.f, 1.f); }

void RifleRig::setZoomed(bool on) {
  // Returning early keeps onZoom from firing when nothing changes, for example on ZoomIn while
  // already zoomed.
  if (on == zoomed_) return;
  zoomed_ = on;
  if (scopeOverlay) scopeOverlay->setActive(on);
  if (rifleModel) rifleModel->setActive(!on);
  onZoom.invoke();
}

void RifleRig::AimYaw(float degrees) {
  yaw_ = std::clamp(degrees, -yawLimit, yawLimit);
  applyAim();
}

void RifleRig::AimPitch(float degrees) {
  // pitchDown is given as a positive angle: with pitchDown 10 and pitchUp 30, a request for -25
  // gives -10.
  pitch_ = std::clamp(degrees, -pitchDown, pitchUp);
  applyAim();
}

void RifleRig::AimBy(glm::vec2 degrees) {
  // The clamped sum is what is stored, so pushing against a limit builds up nothing to undo when
  // turning back.
  yaw_ = std::clamp(yaw_ + degrees.x, -yawLimit, yawLimit);
  pitch_ = std::clamp(pitch_ + degrees.y, -pitchDown, pitchUp);
  applyAim();
}

void RifleRig::applyAim() {
  // Yaw turns the rig about its parent's up; pitch lifts the pivot (a turn of
  // -pitch about local X looks up, as +Z is forward and +Y up).
  if (pitchPivot) {
    // Built from the rest rotation each time rather than added to the current one, so rounding
    // does not pile up.
    transform().setLocalRotation(restYaw_ * glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)));
    pitchPivot->setLocalRotation(restPitch_ * glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0)));
  } else {
    // With no pivot one transform takes both turns; yaw stands left of pitch so that pitch tilts
    // about the already turned X axis and adds no roll.
    transform().setLocalRotation(restYaw_ * glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0)));
  }
}

float RifleRig::targetFov() const {
  // With a wide angle of 30 and a narrow one of 10, level 0.25 gives 25 degrees.
  return zoomed_ ? zoomWideFov + (zoomNarrowFov - zoomWideFov) * zoomLevel : fieldOfView;
}

void RifleRig::readInput(float dt) {
  // Finer aim through a narrower lens.
  const float fine = fov_ / std::max(1.f, fieldOfView);
  glm::vec2 turn(0);
  // The pad's delta is used without dt, while the keys and sticks below are rates multiplied by
  // it.
  if (dragPad) turn += dragPad->delta() * dragDegrees;
  if (keyboardAim) {
    // Keys and both sticks add up and the sum is not capped. Stick y is subtracted, so a positive
    // axis value lowers the aim.
    glm::vec2 rate(key("right", "d") - key("left", "a") + stick("gamepad rx") + stick("gamepad lx"),
                   key("up", "w") - key("down", "s") - stick("gamepad ry") - stick("gamepad ly"));
    turn += rate * turnSpeed * dt;
  }
  // When the lens has eased from 60 to 15 degrees, the same input turns the rifle a quarter as
  // far.
  if (turn != glm::vec2(0)) AimBy(turn * fine);

  if (Input::getKeyDown("z") || Input::getKeyDown("gamepad x")) Zoom();
  const float zoomKeys = key("e", "gamepad rb") - key("q", "gamepad lb");
  if (zoomKeys != 0) {
    // Taking the larger of the two frame times keeps the zoom keys from slowing down in slow
    // motion.
    SetZoom(zoomLevel + zoomKeys * kZoomKeyRate * std::max(dt, Time::unscaledDeltaTime()));
    // update copies the slider into zoomLevel each frame, so without this write the keys' change
    // would be lost on the next one.
    if (zoomSlider) zoomSlider->setValueWithoutNotify(zoomLevel);
  }
  const bool triggerDown = Input::axis("gamepad rt") > kTriggerPressed;
  // The trigger is an axis, so a press is found by comparing with the last reading; holding it
  // fires once.
  const bool triggerPressed = triggerDown && !triggerWasDown_;
  triggerWasDown_ = triggerDown;
  if (Input::getKeyDown("space") || Input::getKeyDown("f") || Input::getKeyDown("gamepad a") || triggerPressed) Fire();
}

void RifleRig::update() {
  const float dt = Time::deltaTime();
  if (zoomSlider) zoomLevel = std::clamp(zoomSlider->value(), 0.f, 1.f);
  // A pause panel may stand over the rifle at a tiny time scale: keys and
  // sticks must not aim or fire behind it.
  if (Time::timeScale() >= kPausedScale) readInput(dt);
  // The lens eases toward its target field of view.
  const float goal = targetFov();
  // The speed is set so that the full way from fieldOfView to zoomNarrowFov takes zoomSeconds: 60
  // to 10 in 0.5 s is 100 degrees a second, and shorter ways take less time. Unscaled time keeps
  // the lens moving during a pause, and a zoomSeconds of 0 makes it jump.
  const float step =
      zoomSeconds > 0 ? std::abs(fieldOfView - zoomNarrowFov) * Time::unscaledDeltaTime() / zoomSeconds : 1e9f;
  fov_ = fov_ < goal ? std::min(goal, fov_ + step) : std::max(goal, fov_ - step);
  if (aimCamera) aimCamera->fieldOfView = fov_;
  flyDarts(dt);
}

void RifleRig::flyDarts(float dt) {
  if (darts_.empty()) return;
  QueryFilter filter;
  filter.hitTriggers = false;
  std::vector<Dart> flying;
  flying.reserve(darts_.size());
  // The list is moved out before the loop because a strike can lead to Fire, and a push into the
  // vector being walked would invalidate the iteration. The clear puts the moved-from vector into
  // a known empty state.
  std::vector<Dart> landed = std::move(darts_);
  darts_.clear();
  for (Dart& d : landed) {
    const float speed = glm::length(d.velocity);
    const glm::vec3 dir = d.velocity / speed;
    // The last stretch is cut to what is left: at 98 m of a 100 m range, a 5 m step becomes 2.
    const float step = std::min(speed * dt, range - d.travelled);
    // Each stretch starts a little behind the last one's end: a ray that
    // starts inside a collider (one whose face the last stretch ended on)
    // would not see it.
    const float back = std::min(d.travelled, kStretchOverlap);
    RaycastHit hit;
    // The ray is longer by the same amount it starts back, so it still ends exactly one step
    // ahead. On the first stretch back is 0, so nothing behind the muzzle can be hit.
    if (step > 0 && Physics::raycast(d.position - dir * back, dir, hit, step + back, filter)) {
      d.position = hit.point;
      if (d.look) {
        d.look->transform().setPosition(hit.point);
        // Hanging the dart on the part it hit, with its world pose kept, makes it move along with
        // the target until its timer ends.
        d.look->transform().setParent(&hit.transform(), true);
        Runtime::current().destroy(d.look.get(), stuckSeconds);
      }
      strike(d, hit.gameObject(), hit.point);
      continue;
    }
    d.position += dir * step;
    d.travelled += step;
    if (d.look) d.look->transform().setPosition(d.position);
    if (d.travelled >= range || step <= 0) {
      if (d.look) Runtime::current().destroy(d.look.get());
      continue;
    }
    flying.push_back(std::move(d));
  }
  // A strike may have fired again; keep those darts too.
  for (Dart& d : darts_) flying.push_back(std::move(d));
  darts_ = std::move(flying);
}

void RifleRig::strike(const Dart& dart, GameObject& part, const glm::vec3& point) {
  // Straight-line distance from the firing point to the hit, independent of the steps in between.
  const float distance = glm::length(point - dart.muzzle);
  if (Damageable* target = findDamageable(part)) {
    target->ApplyDamage(dartDamage, dart.velocity, &part, distance);
    return;
  }
  Log::info("RifleRig: the dart hit " + part.path() + ", which takes no damage");
  play(fallbackHitSound);
}

void RifleRig::play(const AudioClipPtr& clip) {
  // Both the clip and the source are optional; lacking either, the rifle is simply silent.
  if (!clip || !audioSource) return;
  audioSource->PlayOneShot(clip);
}

void RifleRig::reflect(Reflector<RifleRig>& r) {
  r.field("pitchPivot", &RifleRig::pitchPivot)
      .field("aimCamera", &RifleRig::aimCamera)
      .field("dragPad", &RifleRig::dragPad)
      .field("dragDegrees", &RifleRig::dragDegrees)
      .field("turnSpeed", &RifleRig::turnSpeed)
      .field("yawLimit", &RifleRig::yawLimit)
      .field("pitchUp", &RifleRig::pitchUp)
      .field("pitchDown", &RifleRig::pitchDown)
      .field("keyboardAim", &RifleRig::keyboardAim)
      .field("fieldOfView", &RifleRig::fieldOfView)
      .field("zoomWideFov", &RifleRig::zoomWideFov)
      .field("zoomNarrowFov", &RifleRig::zoomNarrowFov)
      .field("zoomLevel", &RifleRig::zoomLevel)
      .field("zoomSeconds", &RifleRig::zoomSeconds)
      .field("zoomSlider", &RifleRig::zoomSlider)
      .field("scopeOverlay", &RifleRig::scopeOverlay)
      .field("rifleModel", &RifleRig::rifleModel)
      .field("dartDamage", &RifleRig::dartDamage)
      .field("dartSpeed", &RifleRig::dartSpeed)
      .field("range", &RifleRig::range)
      .field("reloadSeconds", &RifleRig::reloadSeconds)
      .field("dartTemplate", &RifleRig::dartTemplate)
      .field("stuckSeconds", &RifleRig::stuckSeconds)
      .field("audioSource", &RifleRig::audioSource)
      .field("shootSound", &RifleRig::shootSound)
      .field("fallbackHitSound", &RifleRig::fallbackHitSound)
      .field("onZoom", &RifleRig::onZoom)
      .field("onShoot", &RifleRig::onShoot)
      .method("Fire", &RifleRig::Fire)
      .method("Zoom", &RifleRig::Zoom)
      .method("ZoomIn", &RifleRig::ZoomIn)
      .method("ZoomOut", &RifleRig::ZoomOut)
      .method("SetZoom", &RifleRig::SetZoom)
      .method("AimYaw", &RifleRig::AimYaw)
      .method("AimPitch", &RifleRig::AimPitch);
}
REGISTER_COMPONENT(RifleRig)

}  // namespace engine
