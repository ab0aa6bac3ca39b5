/*
 * Holds stateless helpers for the crane's parts; the hinge pair share one scale, sin(angle / 2),
 * so their results compare directly.
 */
#include "game/machinery/CraneGeometry.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace cranegeo {

float hingeZ(const engine::Transform& part) {
  const glm::quat q = part.localRotation();
  // q and -q are the same turn; flipping the sign keeps the reading continuous.
  return q.w < 0 ? -q.z : q.z;
}

// For example, 60 degrees gives sin(30) = 0.5.
float hingeZFor(float degrees) { return std::sin(glm::radians(degrees) * 0.5f); }

void stretchBetween(engine::Transform& bar, const glm::vec3& a, const glm::vec3& b, float thickness) {
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  if (length < 1e-4f) return;
  bar.setPosition((a + b) * 0.5f);
  const glm::vec3 dir = d / length;
  // A nearly vertical bar needs another up vector, as lookAt cannot use one parallel to its
  // direction.
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  bar.lookAt(b, up);
  bar.setLocalScale({thickness, thickness, length});
}

engine::MeshRenderer* rendererOf(engine::GameObject& part) {
  if (auto* own = part.getComponent<engine::MeshRenderer>()) return own;
  for (const auto& child : part.children())
    if (auto* r = child->getComponent<engine::MeshRenderer>()) return r;
  return nullptr;
}

}  // namespace cranegeo
