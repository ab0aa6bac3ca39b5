/*
 * Keeps a bar stretched from the hook to a target that may move, with an arrow head above the
 * target. startDrawing and stopDrawing only switch isDrawing and the two objects; lateUpdate reads
 * the target again each frame and places both.
 */
#include "game/machinery/LineRendererArrow.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "game/machinery/CraneGeometry.h"

void LineRendererArrow::startDrawing(engine::GameObject* to) {
  to_ = to;
  // With a null target endPoint keeps its old value until lateUpdate finds objectToPick.
  if (to) endPoint = to->transform().position();
  show(true);
  isDrawing = true;
}

void LineRendererArrow::stopDrawing() {
  isDrawing = false;
  show(false);
}

engine::GameObject* LineRendererArrow::target() const {
  if (to_) return to_.get();
  return objectToPick.get();
}

void LineRendererArrow::show(bool on) {
  if (line) line->setActive(on);
  if (head) head->setActive(on);
}

void LineRendererArrow::lateUpdate() {
  if (!isDrawing) return;
  // When neither reference is set, endPoint stays at the last known place, so the bar still ends
  // there.
  if (engine::GameObject* t = target()) endPoint = t->transform().position();
  if (line && from) cranegeo::stretchBetween(line->transform(), from->position(), endPoint, 0.12f);
  if (head) head->transform().setPosition(endPoint + glm::vec3(0, headHeight, 0));
}

void LineRendererArrow::reflect(engine::Reflector<LineRendererArrow>& r) {
  r.field("objectToPick", &LineRendererArrow::objectToPick)
      .field("from", &LineRendererArrow::from)
      .field("line", &LineRendererArrow::line)
      .field("head", &LineRendererArrow::head)
      .field("headHeight", &LineRendererArrow::headHeight)
      .field("isDrawing", &LineRendererArrow::isDrawing)
      .method("startDrawing", &LineRendererArrow::startDrawing)
      .method("stopDrawing", &LineRendererArrow::stopDrawing);
}
REGISTER_COMPONENT(LineRendererArrow)
