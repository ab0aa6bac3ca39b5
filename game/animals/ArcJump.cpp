/*
 * Computes points on an arc and moves a transform along an arc or a straight line, one step per
 * frame. The start and end are copied into the routines, but the transform is held by reference
 * and must outlive them.
 */
#include "game/animals/ArcJump.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// Spherical interpolation of two vectors about the origin: the direction turns
// on the great circle while the length runs linearly, as an arc needs.
glm::vec3 slerpVector(const glm::vec3& a, const glm::vec3& b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector of almost no length has no direction to turn, so plain interpolation avoids dividing
  // by zero.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const glm::vec3 na = a / la, nb = b / lb;
  const float cosAngle = std::clamp(glm::dot(na, nb), -1.f, 1.f);
  const float angle = std::acos(cosAngle);
  glm::vec3 dir;
  // For nearly parallel vectors the sine below would be close to zero.
  if (angle < 1e-4f) {
    dir = glm::normalize(na + (nb - na) * t);
  } else {
    const float s = std::sin(angle);
    dir = na * (std::sin((1 - t) * angle) / s) + nb * (std::sin(t * angle) / s);
  }
  return dir * (la + (lb - la) * t);
}
}  // namespace

glm::vec3 arcPoint(const glm::vec3& from, const glm::vec3& to, float centreDrop, float p) {
  // From (0,0,0) to (20,0,0) with a drop of 10, the centre is (10,-10,0) and both arms are 14.14
  // long, so the top of the arc is 4.14 above the ends.
  const glm::vec3 centre = (from + to) * 0.5f - glm::vec3(0, centreDrop, 0);
  return centre + slerpVector(from - centre, to - centre, std::min(1.f, 1.5f * p));
}

engine::Routine arcJump(engine::Transform& who, glm::vec3 from, glm::vec3 to, float centreDrop, float seconds) {
  float p = 0;
  for (;;) {
    if (p > 1) break;
    p += engine::Time::deltaTime() / std::max(seconds, 1e-4f);
    who.setPosition(arcPoint(from, to, centreDrop, p));
    co_await engine::nextFrame();
  }
}

engine::Routine straightLine(engine::Transform& who, glm::vec3 from, glm::vec3 to, float seconds) {
  float p = 0;
  for (;;) {
    if (p > 1) break;
    p += engine::Time::deltaTime() / std::max(seconds, 1e-4f);
    who.setPosition(from + (to - from) * std::clamp(p, 0.f, 1.f));
    co_await engine::nextFrame();
  }
}
