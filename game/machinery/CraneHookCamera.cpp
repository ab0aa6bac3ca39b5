/*
 * Each lateUpdate turns the frame time into a share of the way to go, and place moves the camera
 * and its look point by that share. onEnable clears placed_, so the next placement jumps straight
 * to its goal.
 */
#include "game/machinery/CraneHookCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

void CraneHookCamera::onEnable() { placed_ = false; }

bool CraneHookCamera::place(float share) {
  if (!body || !tip || !hook) return false;
  glm::vec3 boom = body->right();
  boom.y = 0;
  // A boom pointing straight up has no heading to normalize, so the camera stays put.
  if (glm::length(boom) < 1e-4f) return false;
  boom = glm::normalize(boom);
  const glm::vec3 across{-boom.z, 0, boom.x};
  const glm::vec3 want = body->position() - boom * distance + glm::vec3(0, height, 0) + across * side;
  const glm::vec3 look = glm::mix(tip->position(), hook->position(), hookWeight);
  engine::Transform& me = transform();
  if (!placed_) share = 1;
  me.setPosition(glm::mix(me.position(), want, share));
  look_ = glm::mix(look_, look, share);
  me.lookAt(look_);
  placed_ = true;
  return true;
}

void CraneHookCamera::lateUpdate() {
  // Exponential easing keeps the pace independent of frame rate: with follow 6, a frame of 1/60 s
  // covers about 0.095 of the gap.
  const float share = 1.f - std::exp(-follow * std::max(0.f, engine::Time::deltaTime()));
  place(share);
}

void CraneHookCamera::reflect(engine::Reflector<CraneHookCamera>& r) {
  using T = CraneHookCamera;
  r.field("body", &T::body)
      .field("tip", &T::tip)
      .field("hook", &T::hook)
      .field("distance", &T::distance)
      .field("height", &T::height)
      .field("side", &T::side)
      .field("hookWeight", &T::hookWeight)
      .field("follow", &T::follow);
}
REGISTER_COMPONENT(CraneHookCamera)
