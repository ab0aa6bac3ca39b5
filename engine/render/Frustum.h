#pragma once
// The six planes of a view volume, for culling boxes against it.
#include <glm/glm.hpp>

namespace engine {

struct Frustum {
  glm::vec4 planes[6];  // inside: dot(xyz, p) + w >= 0

  // From a projection x view matrix: the planes are in world space.
  static Frustum fromMatrix(const glm::mat4& viewProjection);
  // A box of the object's own space placed by `model` (centre and half sizes in local space).
  bool intersects(const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax) const;
};

}  // namespace engine
