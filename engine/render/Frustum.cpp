#include "engine/render/Frustum.h"

namespace engine {

// Each plane is the sum or difference of the matrix's last row and one of the
// others (the clip-space tests -w <= x, y, z <= w).
Frustum Frustum::fromMatrix(const glm::mat4& m) {
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  for (int i = 0; i < 3; ++i) {
    f.planes[2 * i] = row(3) + row(i);
    f.planes[2 * i + 1] = row(3) - row(i);
  }
  for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
  return f;
}

bool Frustum::intersects(const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax) const {
  const glm::vec3 centre = glm::vec3(model * glm::vec4((localMin + localMax) * 0.5f, 1));
  const glm::vec3 half = (localMax - localMin) * 0.5f;
  // The world box around the placed box: |rotation-scale| x half sizes.
  const glm::mat3 m(model);
  const glm::vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
  for (const auto& p : planes) {
    const glm::vec3 n(p);
    if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0) return false;
  }
  return true;
}

}  // namespace engine
