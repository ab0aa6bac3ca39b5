/*
 * Flattens a waypoint hierarchy into a list and supplies the distance, rounding and index
 * arithmetic for following it.
 */
#include "game/traffic/TrafficPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace traffic {
namespace {

void collectBelow(const engine::Transform& t, Path& out) {
  for (size_t i = 0; i < t.childCount(); ++i) {
    engine::Transform* c = t.child(i);
    if (!c->gameObject().activeSelf()) continue;
    out.emplace_back(c);
    collectBelow(*c, out);
  }
}

}  // namespace

Path collectPath(const engine::Transform* root) {
  Path out;
  if (root) collectBelow(*root, out);
  return out;
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

float roundHalfEven(float x) {
  const float lower = std::floor(x);
  const float frac = x - lower;
  if (frac > 0.5f) return lower + 1;
  if (frac < 0.5f) return lower;
  // Only an exact half gets here: -2.5 has lower -3, which is odd, so the result is -2.
  return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1;
}

int nextWaypoint(int current, int count, int restart) {
  // With 4 waypoints and restart 1, index 3 leads to 1; restart 9 would lead to 0.
  if (current + 1 < count) return current + 1;
  return restart >= 0 && restart < count ? restart : 0;
}

}  // namespace traffic
