/*
 * Moves a cart along the polyline through a track object's children. Each frame the cart advances
 * its distance by speed, asks the track for the world point and direction there, and places and
 * turns its own transform. The track keeps no geometry: each query reads the children's positions
 * again, so edits and moves show at once at the cost of a walk over them.
 */
#include "engine/kits/DollyCart.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

namespace engine {

std::vector<glm::vec3> DollyTrack::points() const {
  std::vector<glm::vec3> out;
  const Transform& t = transform();
  out.reserve(t.childCount() + 1);
  for (size_t i = 0; i < t.childCount(); ++i) out.push_back(t.child(i)->position());
  // Repeating the first point closes the loop as an ordinary last segment.
  if (loop && out.size() > 1) out.push_back(out.front());
  return out;
}

float DollyTrack::length() const {
  const auto p = points();
  float sum = 0;
  for (size_t i = 1; i < p.size(); ++i) sum += glm::length(p[i] - p[i - 1]);
  return sum;
}

glm::vec3 DollyTrack::pointAt(float distance, glm::vec3* direction) const {
  const auto p = points();
  if (p.empty()) {
    if (direction) *direction = transform().forward();
    return transform().position();
  }
  if (p.size() == 1) {
    if (direction) *direction = transform().forward();
    return p.front();
  }
  float total = 0;
  for (size_t i = 1; i < p.size(); ++i) total += glm::length(p[i] - p[i - 1]);
  // All points coincide. Returning here also keeps a zero total out of the fmod below.
  if (total <= 0) {
    if (direction) *direction = transform().forward();
    return p.front();
  }
  if (loop) {
    distance = std::fmod(distance, total);
    // On a loop of 10 m, -3 becomes 7.
    if (distance < 0) distance += total;
  } else {
    distance = glm::clamp(distance, 0.f, total);
  }
  for (size_t i = 1; i < p.size(); ++i) {
    const glm::vec3 seg = p[i] - p[i - 1];
    const float len = glm::length(seg);
    if (len <= 0) continue;
    // With segments of 4 and 6 m, distance 7 leaves 3 for the second one, its midpoint. The last
    // segment also takes any rounding remainder, and the min keeps that from overshooting.
    if (distance <= len || i + 1 == p.size()) {
      if (direction) *direction = seg / len;
      return p[i - 1] + seg * (glm::min(distance, len) / len);
    }
    distance -= len;
  }
  return p.back();
}

void DollyTrack::reflect(Reflector<DollyTrack>& r) { r.field("loop", &DollyTrack::loop); }

bool DollyCart::atEnd() const {
  if (!track || track->loop) return false;
  const float len = track->length();
  // A speed of 0 counts as forwards, so a resting cart is at the end only at the far one.
  return (speed >= 0 && position >= len) || (speed < 0 && position <= 0);
}

void DollyCart::start() { place(); }

void DollyCart::update() {
  if (!track) return;
  position += speed * Time::deltaTime();
  // Clamping the stored distance, not just the point, lets a cart that reverses leave the end at
  // once.
  if (!track->loop) position = glm::clamp(position, 0.f, track->length());
  place();
}

void DollyCart::place() {
  if (!track) return;
  // The tag is searched for on each call until a target is found, then the reference is kept.
  if (!lookAt && !lookAtTag.empty())
    if (GameObject* target = Runtime::current().findWithTag(lookAtTag)) lookAt = &target->transform();
  glm::vec3 dir{0, 0, 1};
  const glm::vec3 at = track->pointAt(position, &dir);
  transform().setPosition(at);
  if (lookAt) {
    const glm::vec3 to = lookAt->position() - at;
    // A target closer than 0.1 mm gives no usable direction, so the cart keeps its rotation and
    // does not fall back to faceAlong.
    if (glm::length(to) > 1e-4f) transform().lookAt(lookAt->position());
  } else if (faceAlong && glm::length(dir) > 1e-4f) {
    transform().lookAt(at + (speed < 0 ? -dir : dir));
  }
}

void DollyCart::reflect(Reflector<DollyCart>& r) {
  r.field("track", &DollyCart::track)
      .field("speed", &DollyCart::speed)
      .field("position", &DollyCart::position)
      .field("faceAlong", &DollyCart::faceAlong)
      .field("lookAt", &DollyCart::lookAt)
      .field("lookAtTag", &DollyCart::lookAtTag);
}

REGISTER_COMPONENT(DollyTrack)
REGISTER_COMPONENT(DollyCart)

}  // namespace engine
