/*
 * Makes live objects from templates or from existing objects, using scene JSON as the form in
 * between. An existing object is first written out by dumpWith(), with a CopyContext giving each
 * object of its tree an id and turning references into "#id" text. Both routes then go through
 * buildTree(), which makes a detached tree, and place(), which hands that tree to the current
 * Runtime, sets its pose and lets it wake. A copy therefore obeys the loader's rules, including
 * its limit on nesting.
 */
#include "engine/scene/Instantiate.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneFile.h"

namespace engine {
namespace {

// Names every object of the copied tree so references inside it can be
// rewritten to point at the copies.
class CopyContext : public LoadContext {
 public:
  explicit CopyContext(const GameObject& root) { number(root); }
  // This context serves only the writing side. The ids are resolved by the loader's own context
  // when the dumped JSON is built.
  GameObject* objectById(std::string_view) override { return nullptr; }
  TemplateRef templateByName(std::string_view name) override { return Templates::get(name); }
  // A Transform is written as its object, for example "#copy1", and another component as the
  // object plus its type name, "#copy1/" and the name.
  json referenceTo(const Object* target) override {
    if (auto* go = dynamic_cast<const GameObject*>(target)) {
      auto it = ids_.find(go);
      return it == ids_.end() ? json(nullptr) : json("#" + it->second);
    }
    if (auto* c = dynamic_cast<const Component*>(target)) {
      auto it = ids_.find(&c->gameObject());
      if (it == ids_.end()) return nullptr;
      if (dynamic_cast<const Transform*>(c)) return "#" + it->second;
      return "#" + it->second + "/" + c->typeName();
    }
    return nullptr;
  }
  std::string idOf(const GameObject& go) const { return ids_.at(&go); }

 private:
  void number(const GameObject& go) {
    // The number is the count of objects seen before this one, so the root is "copy0" and its
    // first child "copy1".
    ids_[&go] = "copy" + std::to_string(ids_.size());
    for (auto& ch : go.children()) number(*ch);
  }
  std::map<const GameObject*, std::string> ids_;
};

// Values the loader assumes anyway are left out, such as an active flag of true. Ids are written
// only when `copy` is given, so plain dumps carry none.
json dumpWith(const GameObject& go, LoadContext* ctx, const CopyContext* copy) {
  json o;
  o["name"] = go.name;
  if (copy) o["id"] = copy->idOf(go);
  if (go.tag != "Untagged") o["tag"] = go.tag;
  if (!go.activeSelf()) o["active"] = false;
  const Transform& t = go.transform();
  o["position"] = Codec<glm::vec3>::write(t.localPosition(), ctx);
  o["rotation"] = Codec<glm::vec3>::write(t.localEulerAngles(), ctx);
  o["scale"] = Codec<glm::vec3>::write(t.localScale(), ctx);
  json comps = json::array();
  for (auto& c : go.components()) {
    // The Transform is already covered by position, rotation and scale above.
    if (dynamic_cast<const Transform*>(c.get())) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type || !type->isComponent()) {
      Log::error("Copying '" + go.path() + "': " + c->typeName() + " is not registered and is left out");
      continue;
    }
    json cj = writeFields(*type, type->fromObject(c.get()), ctx);
    cj["type"] = type->name;
    if (!c->enabled()) cj["enabled"] = false;
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) o["components"] = std::move(comps);
  if (!go.children().empty()) {
    json kids = json::array();
    for (auto& ch : go.children()) kids.push_back(dumpWith(*ch, ctx, copy));
    o["children"] = std::move(kids);
  }
  return o;
}

// Takes over the built tree and returns a plain pointer to its root, which the Runtime owns from
// adopt() on. A null `pos` or `rot` keeps the local value the tree was built with.
GameObject* place(BuiltTree tree, const std::string& what, const glm::vec3* pos, const glm::quat* rot,
                  Transform* parent) {
  if (!tree.ok() || tree.roots.empty()) {
    for (auto& e : tree.errors) Log::error(e);
    Log::error("Instantiate: " + what + " could not be built");
    return nullptr;
  }
  std::unique_ptr<GameObject> root = std::move(tree.roots.front());
  GameObject* raw = root.get();
  Runtime& rt = Runtime::current();
  // Place asleep first so the pose is right before anything wakes.
  const bool wasActive = raw->activeSelf();
  raw->setActive(false);
  rt.adopt(std::move(root), parent);
  // This is a world position, so it has to be set after adopt() has put the object under its
  // parent.
  if (pos) raw->transform().setPosition(*pos);
  if (rot) raw->transform().setRotation(*rot);
  // A root that was built inactive stays asleep here.
  raw->setActive(wasActive);
  return raw;
}

}  // namespace

json dumpObject(const GameObject& go, LoadContext* ctx) { return dumpWith(go, ctx, nullptr); }

GameObject* instantiate(const TemplateRef& templ, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  if (!templ) {
    Log::error("Exception: ArgumentException: the template to instantiate is empty");
    return nullptr;
  }
  return place(buildTree(*templ.data, "template " + templ.name), "template " + templ.name, &position, &rotation,
               parent);
}

GameObject* instantiate(const TemplateRef& templ, Transform* parent) {
  if (!templ) {
    Log::error("Exception: ArgumentException: the template to instantiate is empty");
    return nullptr;
  }
  return place(buildTree(*templ.data, "template " + templ.name), "template " + templ.name, nullptr, nullptr, parent);
}

GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  CopyContext ctx(original);
  json data = dumpWith(original, &ctx, &ctx);
  return place(buildTree(data, "copy of " + original.path()), "a copy of " + original.path(), &position, &rotation,
               parent);
}

// The dump holds a local pose, which would shift under another parent, so the original's world
// position and rotation are passed along. Scale is not: the copy keeps the original's local scale.
GameObject* instantiate(const GameObject& original, Transform* parent) {
  CopyContext ctx(original);
  json data = dumpWith(original, &ctx, &ctx);
  const glm::vec3 p = original.transform().position();
  const glm::quat r = original.transform().rotation();
  return place(buildTree(data, "copy of " + original.path()), "a copy of " + original.path(), &p, &r, parent);
}

}  // namespace engine
