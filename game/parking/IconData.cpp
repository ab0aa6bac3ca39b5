/*
 * Finds a marker's target and renderer where the scene left them unset, and on the first
 * StartRendering() starts an endless blink between a fixed colour and the start colour.
 */
#include "game/parking/IconData.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"

namespace {
engine::Routine blink(IconData& marker) {
  for (;;) {
    // The renderer is tested again after each wait, since it may be gone by then. A full cycle
    // lasts twice blinkSeconds.
    if (marker.material) marker.material->color = engine::Color{0.95f, 0.1f, 0.08f, 1};
    co_await engine::wait(marker.blinkSeconds);
    if (marker.material) marker.material->color = marker.startColor;
    co_await engine::wait(marker.blinkSeconds);
  }
}
}  // namespace

void IconData::awake() { takeParts(); }

void IconData::start() { takeParts(); }

void IconData::takeParts() {
  if (!TargetPosition && transform().childCount() > 0) TargetPosition = transform().child(0);
  if (!material) {
    material = get<engine::MeshRenderer>();
    if (!material) material = getInChildren<engine::MeshRenderer>(true);
    // Read only when the renderer is found here, before the blink can change its colour; a
    // renderer set in the scene keeps the scene's startColor.
    if (material) startColor = material->color;
  }
}

void IconData::StartRendering() {
  takeParts();
  if (blinking_) return;  // one blink for the obstacle's life, however often it is hit
  blinking_ = true;
  startRoutine(blink(*this));
}

void IconData::reflect(engine::Reflector<IconData>& r) {
  r.field("TargetPosition", &IconData::TargetPosition)
      .field("material", &IconData::material)
      .field("startColor", &IconData::startColor)
      .field("blinkSeconds", &IconData::blinkSeconds)
      .method("StartRendering", &IconData::StartRendering);
}
REGISTER_COMPONENT(IconData)
