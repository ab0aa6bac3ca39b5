#pragma once
// Copies a template, or an object already in a scene, into the running game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

class Transform;

// The copy lands under `parent` (or at the root of the active scene) with the
// given world pose, and wakes at once if active. Returns nullptr (and logs)
// when the template is empty or broken.
GameObject* instantiate(const TemplateRef& templ, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const TemplateRef& templ, Transform* parent = nullptr);
// Copies an existing object with its children and components; references
// inside the copied tree point at the copies, references outside stay.
GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

// The object tree as scene-file JSON (debug dumps and copies).
json dumpObject(const GameObject& go, LoadContext* ctx = nullptr);

}  // namespace engine
