#pragma once
// The interface roots the services draw on (ad banners and cards, the
// activity spinner): canvases of their own, above the game's, kept across
// scene loads. Canvas units: the screen is 1080 units tall (the canvas
// matches the height) and as wide as its shape makes it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class RectTransform;

namespace overlay {

constexpr float kHeight = 1080;

// The root named `name`, made (with its canvas at `sortOrder`) when `root` is
// empty. Null when no Runtime exists.
GameObject* ensureRoot(Ref<GameObject>& root, const char* name, int sortOrder);

// A child with a rect placed by anchor, pivot, size and position (canvas units).
GameObject* child(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                  glm::vec2 position);
GameObject* filling(GameObject& parent, std::string name);
void place(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 position);

}  // namespace overlay
}  // namespace engine
