#pragma once
// Where an interface object sits inside its parent's rectangle. Canvas units,
// y up: (0, 0) is the parent's bottom-left corner. The anchors are fractions
// of the parent (anchorMin bottom left, anchorMax top right); the offsets move
// the corners from their anchors: offsetMin the bottom-left corner, offsetMax
// the top-right one. With both anchors at one point, sizeDelta is the size and
// anchoredPosition places the pivot relative to that point.
//
// An interface object without a RectTransform fills its parent. The object's
// Transform local scale (x, y) scales the rectangle about its pivot, and its
// children with it; the Transform's position and rotation are not used.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 offsetMin{-50.f};
  glm::vec2 offsetMax{50.f};
  glm::vec2 pivot{0.5f};

  glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
  void setSizeDelta(glm::vec2 size);  // keeps the pivot where it is
  glm::vec2 anchoredPosition() const { return offsetMin + (offsetMax - offsetMin) * pivot; }
  void setAnchoredPosition(glm::vec2 position);
  // Stretches the object over its whole parent.
  void fillParent();

  // The rectangle in the parent's space (both in canvas units, y up).
  struct Box {
    glm::vec2 min{0};
    glm::vec2 max{0};
  };
  Box place(const Box& parent) const;

  static void reflect(Reflector<RectTransform>& r);
};

}  // namespace engine
