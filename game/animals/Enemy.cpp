/*
 * Drives a wandering animal from its own random stream and moves its transform directly. Each
 * update first decides on a spot and a state when the timer has run out, then checks the ground,
 * turns, picks the pose, moves, and last adjusts the fall speed for the next frame. The order of
 * the random draws is part of the behaviour: adding or moving one changes the whole walk for a
 * given seed.
 */
#include "game/animals/Enemy.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"

namespace {
constexpr float kTurnRate = 5.f;      // share of the turn per second
constexpr float kFadeSeconds = 0.3f;  // cross-fade between walking and resting
constexpr float kGravity = -90.f;     // m/s², times GravityMult
constexpr float kRayMargin = 0.1f;
}  // namespace

float Enemy::random01() {
  rng_ = rng_ * 1664525u + 1013904223u;
  // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a float
  // holds exactly.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void Enemy::start() {
  // A seed of 0 gives the same walk as a seed of 1.
  rng_ = seed ? seed : 1;
  if (!AnimationObject) AnimationObject = gameObject().getComponent<engine::Animator>();
  if (!characterController) characterController = gameObject().getComponent<engine::Collider>();
  if (AnimationObject && AnimationObject->hasState(IdlePose)) {
    AnimationObject->Play(IdlePose);
    // Remembering the pose keeps update from fading into it again.
    pose_ = IdlePose;
  }
}

bool Enemy::groundCheck() const {
  if (!characterController) return false;
  // From the collider's middle down past its bottom by DistanceToGround.
  const engine::Collider::Bounds b = characterController->bounds();
  engine::QueryFilter filter;
  filter.hitTriggers = false;
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) filter.ignoreBody = body;
  // The walker's own body is ignored because the ray starts inside it. With a half height of 0.5
  // and the default DistanceToGround, the ray is 0.5 + 0.1 + 0.1 = 0.7 m long.
  return engine::Physics::raycast(b.center(), {0, -1, 0}, b.extents().y + DistanceToGround + kRayMargin, filter);
}

void Enemy::update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  if (timethink <= 0) {
    // The spot lies in a square around the world origin, up to PatolDistance along x and z.
    targetPosition = {(random01() * 2 - 1) * PatolDistance, 0, (random01() * 2 - 1) * PatolDistance};
    // With the default limits of 1 and 10, a draw of 0.5 gives 5.5 s until the next decision.
    timethink = AiDelayMin + random01() * (AiDelayMax - AiDelayMin);
    state = random01() < 0.5f ? 0 : 1;
  } else {
    timethink -= dt;
  }
  isGrounded = groundCheck();
  // Level with the walker, so it turns about the vertical and does not tilt toward its spot.
  targetPosition.y = t.position().y;
  const glm::vec3 to = targetPosition - t.position();
  const glm::vec3 dir = glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec3(0);
  if (dir != glm::vec3(0)) t.setRotation(engine::slerpClamped(t.rotation(), engine::lookRotation(dir), dt * kTurnRate));
  const std::string& pose = state == 0 ? RunPose : IdlePose;
  if (AnimationObject && pose != pose_) {
    AnimationObject->CrossFade(pose, kFadeSeconds);
    pose_ = pose;
  }
  // Walking eases toward the new direction at a rate set by Slip, while resting stops the sideways
  // movement at once.
  if (state == 0) moveDirection += (dir - moveDirection) * std::clamp(dt * Slip, 0.f, 1.f);
  else moveDirection = glm::vec3(0);
  // The fall speed replaces whatever the easing left in y. It is multiplied by Speed below like
  // the rest, so -1.8 at Speed 3 falls 5.4 m/s.
  moveDirection.y = fallvelocity;
  t.setPosition(t.position() + moveDirection * Speed * dt);
  // Standing on something ends a fall (the walker has no mover to stop it).
  if (isGrounded) fallvelocity = 0;
  else fallvelocity += GravityMult * kGravity * dt;
}

void Enemy::reflect(engine::Reflector<Enemy>& r) {
  r.field("GravityMult", &Enemy::GravityMult)
      .field("Slip", &Enemy::Slip)
      .field("fallvelocity", &Enemy::fallvelocity)
      .field("moveDirection", &Enemy::moveDirection)
      .field("AnimationObject", &Enemy::AnimationObject)
      .field("Speed", &Enemy::Speed)
      .field("PatolDistance", &Enemy::PatolDistance)
      .field("AiDelayMax", &Enemy::AiDelayMax)
      .field("AiDelayMin", &Enemy::AiDelayMin)
      .field("footstepSound", &Enemy::footstepSound)
      .field("targetPosition", &Enemy::targetPosition)
      .field("RunPose", &Enemy::RunPose)
      .field("IdlePose", &Enemy::IdlePose)
      .field("state", &Enemy::state)
      .field("timethink", &Enemy::timethink)
      .field("characterController", &Enemy::characterController)
      .field("DistanceToGround", &Enemy::DistanceToGround)
      .field("isGrounded", &Enemy::isGrounded)
      .field("seed", &Enemy::seed);
}
REGISTER_COMPONENT(Enemy)
