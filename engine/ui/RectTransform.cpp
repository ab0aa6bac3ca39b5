/*
 * Places a rectangle inside its parent from anchors and offsets, and edits the offsets so that
 * size and position can be changed separately.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/Reflector.h"

namespace engine {

void RectTransform::setSizeDelta(glm::vec2 size) {
  // Must be read before the offsets change, since it is computed from them.
  const glm::vec2 at = anchoredPosition();
  offsetMin = at - size * pivot;
  offsetMax = at + size * (glm::vec2(1) - pivot);
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
  // Moving both corners by the same shift leaves the size alone.
  const glm::vec2 shift = position - anchoredPosition();
  offsetMin += shift;
  offsetMax += shift;
}

void RectTransform::fillParent() {
  anchorMin = glm::vec2(0);
  anchorMax = glm::vec2(1);
  offsetMin = offsetMax = glm::vec2(0);
}

RectTransform::Box RectTransform::place(const Box& parent) const {
  const glm::vec2 size = parent.max - parent.min;
  // Example: in a parent spanning 0 to 200, the default anchors of 0.5 and offsets of -50 and 50
  // give 50 to 150.
  return {parent.min + size * anchorMin + offsetMin, parent.min + size * anchorMax + offsetMax};
}

void RectTransform::reflect(Reflector<RectTransform>& r) {
  r.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("offsetMin", &RectTransform::offsetMin)
      .field("offsetMax", &RectTransform::offsetMax)
      .field("pivot", &RectTransform::pivot);
}
REGISTER_COMPONENT(RectTransform)

}  // namespace engine
