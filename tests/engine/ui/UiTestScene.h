#pragma once
// A small interface built in code for the interface tests: one canvas on a
// 1920 x 1080 window, and helpers to add laid-out objects to it.
#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

struct UiScene {
  Runtime rt;
  GameObject* canvasObject = rt.createObject("Canvas");
  Canvas* canvas = canvasObject->addComponent<Canvas>();
  UiSystem& ui = rt.system<UiSystem>();

  // An object under `parent` (the canvas by default) at fixed corners in canvas units.
  GameObject* box(const char* name, glm::vec2 min, glm::vec2 max, GameObject* parent = nullptr) {
    GameObject* go = rt.createObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt2 = go->addComponent<RectTransform>();
    rt2->anchorMin = rt2->anchorMax = glm::vec2(0);
    rt2->offsetMin = min;
    rt2->offsetMax = max;
    return go;
  }
  GameObject* image(const char* name, glm::vec2 min, glm::vec2 max, GameObject* parent = nullptr) {
    GameObject* go = box(name, min, max, parent);
    go->addComponent<Image>();
    return go;
  }
  // A button with an image; `clicks` counts its onClick.
  Button* button(const char* name, glm::vec2 min, glm::vec2 max, int* clicks, GameObject* parent = nullptr) {
    GameObject* go = image(name, min, max, parent);
    auto* b = go->addComponent<Button>();
    if (clicks) b->onClick.addListener([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace uitest
