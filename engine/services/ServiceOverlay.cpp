/*
 * Builds the canvases and child rects that the services draw on. A service keeps a Ref to its
 * root, asks ensureRoot() for it, and hangs objects below it with child() or filling().
 */
#include "engine/services/ServiceOverlay.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::overlay {

GameObject* ensureRoot(Ref<GameObject>& root, const char* name, int sortOrder) {
  if (GameObject* go = root.get()) return go;
  if (!Runtime::exists()) return nullptr;
  Runtime& rt = Runtime::current();
  GameObject* go = rt.createObject(name);
  // Without this a scene load would take the root away with the scene's own objects.
  rt.keepAcrossLoads(go);
  auto* canvas = go->addComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  canvas->referenceResolution = {1920, kHeight};
  canvas->matchWidthOrHeight = 1;
  root = go;
  return go;
}

void place(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  // Spreads the size around the pivot: size (200, 100) with pivot (0.5, 0) gives offsets (-100, 0)
  // and (100, 100). The position is applied last, moving a rect that already has its size.
  rect.offsetMin = -size * pivot;
  rect.offsetMax = size * (glm::vec2(1) - pivot);
  rect.setAnchoredPosition(position);
}

GameObject* child(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                  glm::vec2 position) {
  GameObject* go = Runtime::current().createObject(std::move(name), &parent.transform());
  place(*go->addComponent<RectTransform>(), anchor, pivot, size, position);
  return go;
}

GameObject* filling(GameObject& parent, std::string name) {
  GameObject* go = Runtime::current().createObject(std::move(name), &parent.transform());
  go->addComponent<RectTransform>()->fillParent();
  return go;
}

}  // namespace engine::overlay
