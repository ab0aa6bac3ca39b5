/*
 * Moves the owning pointer of a game object between a parent's child list and a scene's root list,
 * keeping parent_ and scene_ in step with the list that holds it; to move a placed object, call
 * take first and pass its result to place.
 */
#pragma once
// Ownership moves between parents and scene roots. Internal to the engine core.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

inline void setSceneRecursive(GameObject& go, Scene* s, void (*assign)(GameObject&, Scene*)) {
  assign(go, s);
  for (auto& ch : go.children()) setSceneRecursive(*ch, s, assign);
}

class ObjectAccess {
 public:
  static std::vector<std::unique_ptr<GameObject>>& holder(GameObject& go) {
    if (go.parent_) return go.parent_->children_;
    return go.scene_->roots_;
  }
  static std::unique_ptr<GameObject> take(GameObject& go) {
    auto& list = holder(go);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
    // Called while parent_ still names the old parent; joinedParent is its counterpart, called
    // once the new one is set.
    go.transform().leavingParent();
    std::unique_ptr<GameObject> out = std::move(*it);
    list.erase(it);
    go.parent_ = nullptr;
    return out;
  }
  static void assignScene(GameObject& go, Scene* s) { go.scene_ = s; }
  static void place(std::unique_ptr<GameObject> obj, GameObject* parent, Scene* scene, int index = -1) {
    GameObject& go = *obj;
    go.parent_ = parent;
    Scene* target = parent ? parent->scene_ : scene;
    auto& list = parent ? parent->children_ : target->roots_;
    // A negative index or one past the end appends.
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(std::move(obj));
    else list.insert(list.begin() + index, std::move(obj));
    // Descendants still carry the old scene until this walk.
    setSceneRecursive(go, target, &ObjectAccess::assignScene);
    go.transform().joinedParent();
  }
};

}  // namespace engine
