/*
 * Builds and changes the object tree: attaching components, switching objects on and off, looking
 * them up by name and moving them between parents. Ownership runs downwards through unique_ptr,
 * while the parent, scene and transform links are plain pointers. Changes inside a scene are
 * followed by a notice to the Runtime, which brings the active state and its structure up to date.
 * Objects outside a scene only record their own flags and components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ObjectAccess.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
// The transform is always components_[0]; the destructor relies on that place.
GameObject::GameObject() {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

// Components are popped from the back, so the transform goes last and the destructors of the
// others can still reach it.
GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

// Takes ownership and returns the plain pointer. On an active object in a scene, awake() runs
// before this returns, and only then is the runtime told about the enabled state. On an inactive
// one awake() is not called here.
Component* GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (!raw->typeInfo_) raw->typeInfo_ = TypeRegistry::find(std::type_index(typeid(*raw)));
  components_.push_back(std::move(c));
  if (scene_ && Runtime::exists()) {
    Runtime& rt = Runtime::current();
    rt.markStructureDirty();
    if (activeInHierarchy_) {
      raw->awoken_ = true;
      callSafely(*raw, "awake", [&] { raw->awake(); });
      rt.componentEnabledChanged(*raw);
    }
  }
  return raw;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (!scene_ || !Runtime::exists()) return;
  // A root has no parent to switch it off, so it counts as having an active one.
  Runtime::current().refreshHierarchy(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

// Walks one name per turn: "A/B" looks for A among the children, then for B below it. An empty
// path returns this object. The first child with a matching name is taken and there is no going
// back, so a second A that holds the B is not tried.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

GameObject* Scene::findRoot(std::string_view n) const {
  for (auto& r : roots_)
    if (r->name == n) return r.get();
  return nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  // Refused because the tree would otherwise contain a loop, with objects owning each other.
  if (newParent && newParent->isChildOf(*this)) {
    Log::error("setParent: '" + go.path() + "' cannot become a child of its own descendant");
    return;
  }
  if (newParent == parent()) return;
  if (!go.scene_) {  // detached: just record the parent link by adopting
    Log::error("setParent: '" + go.name + "' is not in a scene");
    return;
  }
  // The world pose is read while the old parent is still in place; after the move it would be
  // worked out from the new one.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  Scene* scene = go.scene_;
  auto owned = ObjectAccess::take(go);
  ObjectAccess::place(std::move(owned), newParent ? &newParent->gameObject() : nullptr, scene);
  if (worldPositionStays) {
    // Without this the local values are kept and the object shifts along with its new parent.
    if (newParent) {
      localPosition_ = glm::vec3(newParent->worldToLocalMatrix() * glm::vec4(wp, 1.f));
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * wr);
      const glm::vec3 ps = newParent->lossyScale();
      // A world scale of 6 under a parent scale of 2 gives 3. An axis where the parent scale is 0
      // keeps the world value, to avoid dividing by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values are kept, since the new parent changes the world pose.
  markMoved();
  if (Runtime::exists()) {
    Runtime& rt = Runtime::current();
    rt.markStructureDirty();
    rt.refreshHierarchy(go, newParent ? newParent->gameObject().activeInHierarchy() : true);
  }
}

int Transform::siblingIndex() const {
  const GameObject& go = gameObject();
  if (!go.scene_) return 0;
  const auto& list = ObjectAccess::holder(const_cast<GameObject&>(go));
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &go) return static_cast<int>(i);
  return 0;
}

void Transform::setSiblingIndex(int index) {
  GameObject& go = gameObject();
  if (!go.scene_) return;
  GameObject* parentObj = go.parent_;
  Scene* scene = go.scene_;
  // Between take and place this local is the object's only owner.
  auto owned = ObjectAccess::take(go);
  ObjectAccess::place(std::move(owned), parentObj, scene, std::max(0, index));
  if (Runtime::exists()) Runtime::current().markStructureDirty();
}

void setActiveIf(const Ref<GameObject>& go, bool on) {
  if (auto* o = go.get()) o->setActive(on);
}

}  // namespace engine
