/*
 * Works out how many window pixels one canvas unit covers, and reports the canvas to the UiSystem
 * as it is enabled and disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(glm::vec2 screen) const {
  if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.f;
  // Reference and window sides are raised to at least 1 so that the divisions and logarithms stay
  // finite.
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1));
  const float logW = std::log2(std::max(screen.x, 1.f) / ref.x);
  const float logH = std::log2(std::max(screen.y, 1.f) / ref.y);
  const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Example: a 3840 x 1080 window against 1920 x 1080 gives logs of 1 and 0; at t = 0.5 the scale
  // is 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * t);
}

bool Canvas::isRoot() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

void Canvas::onEnable() { Runtime::current().system<UiSystem>().canvasEnabled(*this); }
void Canvas::onDisable() {
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) ui->canvasDisabled(*this);
}

void Canvas::reflect(Reflector<Canvas>& r) {
  r.field("sortOrder", &Canvas::sortOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .field("scaleFactor", &Canvas::scaleFactor);
}
REGISTER_COMPONENT(Canvas)

}  // namespace engine
