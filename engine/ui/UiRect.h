#pragma once
// A rectangle in window pixels, origin at the top left, y growing downwards.
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0};  // top-left corner
  glm::vec2 max{0};  // bottom-right corner

  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at (u, v) of the rectangle: (0, 0) bottom left, (1, 1) top right.
  glm::vec2 at(glm::vec2 uv) const { return {min.x + uv.x * (max.x - min.x), max.y - uv.y * (max.y - min.y)}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
