/*
 * Flies the plane by keeping its own yaw, pitch and roll and writing attitude and velocity from
 * them on each physics step. start() takes the first angles from the scene, then fixedUpdate()
 * eases them towards stick() until the panel goes or rocks are struck. stop() then ends the flight
 * for good, as nothing sets flying_ again. The camera is placed in lateUpdate() from position and
 * yaw alone, and goes on following after the flight ends.
 */
#include "game/plane/PlaneFlight.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "game/missions/GameManagerzz.h"

namespace {
// A button also has to be active and enabled, so one hidden while pressed stops steering.
bool held(const engine::Ref<engine::Button>& b) { return b && b->isActiveAndEnabled() && b->isPressed(); }

// Moves `value` towards `target` by at most `step`.
float approach(float value, float target, float step) {
  // Never overshoots: from 21.5 towards 22 with a step of 0.9 the result is 22, not 22.4.
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// Heading (about up), then pitch (nose up positive), then bank (right wing
// down positive): forward is +Z and right +X.
glm::quat attitude(float yaw, float pitch, float roll) {
  return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(-roll), glm::vec3(0, 0, 1));
}
}  // namespace

void PlaneFlight::start() {
  body_ = gameObject().getComponent<engine::Rigidbody>();
  const glm::vec3 f = transform().forward();
  // Heading 0 points along +Z and 90 along +X, matching attitude() and the camera's heading.
  yaw_ = glm::degrees(std::atan2(f.x, f.z));
  // Rounding can push f.y slightly past 1, where asin gives NaN; the clamp prevents it.
  pitch_ = glm::degrees(std::asin(std::clamp(f.y, -1.f, 1.f)));
  if (body_) {
    body_->useGravity = false;
    body_->setVelocity(f * speed);
  }
}

glm::vec2 PlaneFlight::stick() const {
  glm::vec2 s(engine::Input::getAxis("Horizontal"), engine::Input::getAxis("Vertical"));
  s.x += (held(rightBtn) ? 1.f : 0.f) - (held(leftBtn) ? 1.f : 0.f);
  s.y += (held(climbBtn) ? 1.f : 0.f) - (held(diveBtn) ? 1.f : 0.f);
  // Key and button add up, so both together would give 2; the clamp holds each axis to full stick.
  // Opposite buttons cancel out.
  return glm::clamp(s, glm::vec2(-1), glm::vec2(1));
}

void PlaneFlight::update() {
  if (handedOver_) return;
  // Set before the manager is looked up, so the hand-over is tried once, whether or not there is a
  // manager.
  handedOver_ = true;
  if (GameManagerzz* gm = GameManagerzz::gm) {
    for (auto* o : {&gm->DrivingControls, &gm->StartingInfoMsg2})
      if (*o) (*o)->setActive(false);
  }
}

void PlaneFlight::stop() {
  // With this false, fixedUpdate no longer overwrites the velocity, which lets gravity act on a
  // wreck.
  flying_ = false;
  if (!body_) return;
  if (crashed_) {
    body_->useGravity = true;  // the wreck falls where it struck
  } else {
    body_->setKinematic(true);  // held where the pilot handed over
  }
}

void PlaneFlight::fixedUpdate() {
  if (!flying_) return;
  // An unset panel never ends the flight. stop() looks at crashed_ first, so a wreck falls even if
  // the panel goes in the same step.
  if (crashed_ || (controls && !controls->activeInHierarchy())) {
    stop();
    return;
  }
  const float dt = engine::Time::deltaTime();
  const glm::vec2 s = stick();
  float wantPitch = s.y * maxPitch;
  // Only the wanted pitch is capped, and the nose still eases down: from 22 degrees at 45 a second
  // that takes about half a second.
  if (transform().position().y >= ceiling) wantPitch = std::min(wantPitch, 0.f);
  pitch_ = approach(pitch_, wantPitch, pitchRate * dt);
  roll_ = approach(roll_, s.x * maxBank, bankRate * dt);
  // A banked plane turns: the heading follows the bank.
  yaw_ += turnRate * (maxBank > 0 ? roll_ / maxBank : 0.f) * dt;
  // Keeps the heading between -180 and 180; one correction is enough while a step turns less than
  // a full circle.
  if (yaw_ > 180) yaw_ -= 360;
  if (yaw_ < -180) yaw_ += 360;
  const glm::quat q = attitude(yaw_, pitch_, roll_);
  transform().setRotation(q);
  if (body_) {
    // Clears any spin a contact gave the body, since the attitude is set directly.
    body_->setAngularVelocity(glm::vec3(0));
    body_->setVelocity(q * glm::vec3(0, 0, speed));
  } else {
    // Without a body the plane is moved by hand, speed * dt metres along its nose.
    transform().setPosition(transform().position() + q * glm::vec3(0, 0, speed * dt));
  }
}

void PlaneFlight::lateUpdate() {
  if (!chaseCamera) return;
  const glm::vec3 p = transform().position();
  const float y = glm::radians(yaw_);
  const glm::vec3 heading(std::sin(y), 0, std::cos(y));
  chaseCamera->setPosition(p - heading * cameraDistance + glm::vec3(0, cameraHeight, 0));
  // Aims 12 m ahead and 1 m above the plane, so the view looks past it along the heading.
  chaseCamera->lookAt(p + heading * 12.f + glm::vec3(0, 1, 0));
}

void PlaneFlight::onCollisionEnter(const engine::Collision& collision) {
  // Only the flag is set here; the next fixedUpdate sees it and calls stop().
  if (collision.gameObject().tag == "Rocks") crashed_ = true;
}

void PlaneFlight::reflect(engine::Reflector<PlaneFlight>& r) {
  using T = PlaneFlight;
  r.field("speed", &T::speed)
      .field("turnRate", &T::turnRate)
      .field("maxPitch", &T::maxPitch)
      .field("pitchRate", &T::pitchRate)
      .field("maxBank", &T::maxBank)
      .field("bankRate", &T::bankRate)
      .field("ceiling", &T::ceiling)
      .field("cameraDistance", &T::cameraDistance)
      .field("cameraHeight", &T::cameraHeight)
      .field("controls", &T::controls)
      .field("climbBtn", &T::climbBtn)
      .field("diveBtn", &T::diveBtn)
      .field("leftBtn", &T::leftBtn)
      .field("rightBtn", &T::rightBtn)
      .field("chaseCamera", &T::chaseCamera);
}
REGISTER_COMPONENT(PlaneFlight)
