/*
 * Computes the next value of a step, blend or turn from the current value and a target, keeping no
 * state between calls. Angle blends go through deltaAngle to find the short way round, and
 * rotateTowards turns its degree limit into a factor for slerpClamped. The look functions build a
 * rotation from a direction and have a fallback for when it gives no heading.
 */
#include "engine/core/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

float moveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len == 0.f) return to;
  return from + d * (maxStep / len);
}

float lerpClamped(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

float deltaAngle(float from, float to) {
  // fmod keeps the sign of its input, so a negative remainder is lifted into 0..360 first: 350 to
  // 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.f);
  if (d < 0.f) d += 360.f;
  if (d > 180.f) d -= 360.f;
  return d;
}

float lerpAngle(float from, float to, float t) { return from + deltaAngle(from, to) * std::clamp(t, 0.f, 1.f); }

glm::quat slerpClamped(const glm::quat& from, const glm::quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.f, 1.f)));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, hence fabs; min keeps rounding from
  // pushing the cosine above 1, where acos gives NaN.
  const float cosHalf = std::min(1.f, std::fabs(glm::dot(glm::normalize(from), glm::normalize(to))));
  const float angle = glm::degrees(2.f * std::acos(cosHalf));
  if (angle <= maxDegrees || angle == 0.f) return to;
  return slerpClamped(from, to, maxDegrees / angle);
}

glm::quat yawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

glm::quat lookRotation(const glm::vec3& dir) {
  if (glm::dot(dir, dir) == 0.f) return glm::quat(1, 0, 0, 0);
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  const float pitch = glm::degrees(std::atan2(-dir.y, flat));
  return eulerToQuat({pitch, yaw, 0});
}

glm::quat yawLookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& current) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  if (dx * dx + dz * dz < 1e-12f) return current;
  return glm::angleAxis(std::atan2(dx, dz), glm::vec3(0, 1, 0));
}

}  // namespace engine
