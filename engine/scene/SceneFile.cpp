/*
 * Builds detached object trees from scene and template JSON and keeps the cache of templates. A
 * Builder handles one document: create() makes objects and components recursively and queues their
 * children and field data, linkChildren() joins the tree, and finish() reads the field values once
 * every id is known. A "template" key starts a nested Builder through buildTreeAt(), and its
 * finished copy is then changed by the outer document. Problems are collected as messages instead
 * of stopping at the first, and a document with errors yields no objects. Nothing wakes here,
 * because the trees belong to no scene yet.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

const char* const kObjectKeys[] = {"name",  "id",         "tag",      "active",   "position",        "rotation",
                                   "scale", "components", "children", "template", "keepAcrossLoads", "overrides"};
// What a template copy's "overrides" may change on one of the template's objects.
const char* const kOverrideKeys[] = {"tag", "active", "position", "rotation", "scale", "components", "children"};

// Objects nested deeper than this (children and template copies together) are
// refused with an error, as is a template that contains itself: the loader
// walks the tree recursively and must not run out of stack.
constexpr int kMaxObjectDepth = 64;

// The templates being copied right now, outermost first, across the nested
// builders of one load.
std::vector<std::string>& templatesInProgress() {
  // One list is shared by all nested builders, since each of them sees only its own document and
  // could not notice a loop by itself.
  static std::vector<std::string> chain;
  return chain;
}

// Declared early because Builder::fromTemplate() calls it and it in turn creates a Builder.
BuiltTree buildTreeAt(const json& object, const std::string& label, int depth);

bool isObjectKey(const std::string& k) {
  for (const char* o : kObjectKeys)
    if (k == o) return true;
  return false;
}

// Reads one file's object trees in two passes: first every object and
// component, then the field values, so references may point anywhere in the file.
class Builder : public LoadContext {
 public:
  explicit Builder(std::string label, int depth = 0) : label_(std::move(label)), baseDepth_(depth) {}

  // Returns null only when the nesting is too deep or `obj` is not an object. After other errors
  // it still returns an object, so one run can report the remaining problems too. `parentPath` is
  // used for messages, while `depth` counts from this document's root.
  std::unique_ptr<GameObject> create(const json& obj, const std::string& parentPath, BuiltTree& out, bool isRoot,
                                     int depth = 0) {
    // baseDepth_ carries the depth of the surrounding documents: in a template copied at depth 60,
    // an object four levels down reaches 64 and is refused.
    if (baseDepth_ + depth >= kMaxObjectDepth) {
      error(parentPath.empty() ? "(root)" : parentPath, "children",
            "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return nullptr;
    }
    if (!obj.is_object()) {
      error(parentPath.empty() ? "(root)" : parentPath, "", "expected an object, found " + jsonKind(obj));
      return nullptr;
    }
    std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "GameObject";
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // An unknown key is an error, not a warning, so a misspelt one makes the load fail instead of
    // being ignored.
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (!isObjectKey(it.key())) error(path, it.key(), "unknown key \"" + it.key() + "\" of an object");
    if (obj.contains("name") && !obj["name"].is_string()) error(path, "name", "expected a string");

    std::unique_ptr<GameObject> go;
    if (obj.contains("template")) {
      go = fromTemplate(obj["template"], path, depth);
      // Stands in for the failed copy so that the rest of this object can still be checked. The
      // error already recorded keeps the tree from being used.
      if (!go) go = Runtime::createDetached(name);
      // Without a "name" of its own, the copy keeps the name its template gave it.
      if (obj.contains("name")) go->name = name;
    } else {
      go = Runtime::createDetached(name);
    }

    if (obj.contains("id")) {
      if (!obj["id"].is_string() || obj["id"].get<std::string>().empty()) {
        error(path, "id", "expected a non-empty string");
      } else {
        const std::string id = obj["id"].get<std::string>();
        if (ids_.count(id)) error(path, "id", "the id \"" + id + "\" is used twice");
        // Registered before any field is read, which lets a component refer to an object that
        // comes later in the file.
        ids_[id] = go.get();
      }
    }
    if (obj.contains("tag")) {
      if (obj["tag"].is_string()) go->tag = obj["tag"].get<std::string>();
      else error(path, "tag", "expected a string");
    }
    if (obj.contains("active")) {
      if (obj["active"].is_boolean()) go->setActive(obj["active"].get<bool>());
      else error(path, "active", "expected true or false");
    }
    readPose(*go, obj, path);
    if (obj.contains("keepAcrossLoads")) {
      if (!obj["keepAcrossLoads"].is_boolean()) error(path, "keepAcrossLoads", "expected true or false");
      else if (obj["keepAcrossLoads"].get<bool>()) {
        // The list holds plain pointers, while the objects stay owned by the tree's roots.
        if (isRoot) out.keepAcrossLoads.push_back(go.get());
        else error(path, "keepAcrossLoads", "only root objects can be kept across loads");
      }
    }

    if (obj.contains("components")) {
      const json& comps = obj["components"];
      if (!comps.is_array()) error(path, "components", "expected an array");
      else
        for (const json& c : comps) addComponent(*go, c, path, obj.contains("template"));
    }
    if (obj.contains("children")) {
      const json& kids = obj["children"];
      if (!kids.is_array()) {
        error(path, "children", "expected an array");
      } else {
        for (const json& k : kids) {
          auto child = create(k, path, out, false, depth + 1);
          // The child is queued, not linked, so until linkChildren() runs the queue owns it.
          if (child) pendingChildren_.push_back({go.get(), std::move(child)});
        }
      }
    }
    // Comes after the copy has been made, because the paths are looked up in the finished template
    // tree.
    if (obj.contains("overrides")) {
      if (obj.contains("template")) applyOverrides(*go, obj["overrides"], path, out, depth);
      else error(path, "overrides", "only a template copy has overrides");
    }
    return go;
  }

  // Second pass: field values, then the children are linked to their parents.
  void finish() {
    // Each entry has its own try block, so a bad field in one component does not hide errors in
    // the next.
    for (auto& p : pendingFields_) {
      where_ = p.path + ": " + p.type->name;
      try {
        readFields(*p.type, p.type->fromObject(p.component), *p.data, *this, true);
      } catch (FieldError& e) {
        error(p.path, p.type->name + (e.path.empty() ? "" : "." + e.path), e.message);
      }
    }
    pendingFields_.clear();
    where_.clear();
  }

  // Both callers run this before finish(), so fields are read with the parents already set. For A
  // holding B holding C the queue is C into B, then B into A. Children added to a template copy
  // follow the template's own, which the nested build has linked already.
  void linkChildren() {
    // Children were created depth first; link them in creation order so the
    // order of every child list follows the file.
    for (auto& [parent, child] : pendingChildren_) attachDetachedChild(*parent, std::move(child));
    pendingChildren_.clear();
  }

  // Knows only the ids of this document. Ids inside a copied template belong to its own Builder,
  // so two copies of one template do not clash.
  GameObject* objectById(std::string_view id) override {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() ? nullptr : it->second;
  }
  TemplateRef templateByName(std::string_view name) override { return Templates::get(name); }
  // Joins the label, where_ and the field path: a warning about the position of "Truck" reads as
  // the label, then "Truck.position", then the message.
  void warn(const std::string& message) override {
    std::string field;
    for (const auto& f : fieldPath) field += (field.empty() ? "" : ".") + f;
    warnings.push_back(label_ + ": " + where_ + (field.empty() ? "" : (where_.empty() ? "" : ".") + field) + ": " +
                       message);
  }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  // A component whose fields wait for finish(). `data` points into the JSON document and
  // `component` into the tree, so both must stay alive until then.
  struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const json* data;
    std::string path;
  };

  void error(const std::string& path, const std::string& field, const std::string& msg) {
    errors.push_back(label_ + ": " + path + (field.empty() ? "" : ": " + field) + ": " + msg);
  }

  void readPose(GameObject& go, const json& obj, const std::string& path) {
    // Returns true only when the key is present and could be read, so a missing or bad entry
    // leaves that part of the pose as it was.
    auto vec = [&](const char* key, glm::vec3& out) {
      if (!obj.contains(key)) return false;
      where_ = path;
      fieldPath = {key};
      // Resets the warning position on both ways out, so that later warnings do not carry this
      // key.
      struct Clear {
        Builder& b;
        ~Clear() {
          b.fieldPath.clear();
          b.where_.clear();
        }
      } clear{*this};
      try {
        Codec<glm::vec3>::read(out, obj[key], *this);
        return true;
      } catch (FieldError& e) {
        error(path, key, e.message);
        return false;
      }
    };
    glm::vec3 v;
    if (vec("position", v)) go.transform().setLocalPosition(v);
    if (vec("rotation", v)) go.transform().setLocalEulerAngles(v);
    if (vec("scale", v)) go.transform().setLocalScale(v);
  }

  // On a template's copy, a component of a type the copy already has sets
  // fields of that one (the first of its type) instead of adding another.
  void addComponent(GameObject& go, const json& c, const std::string& path, bool overridesTemplate) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      error(path, "components", "each component needs a \"type\" naming it");
      return;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type || !type->isComponent()) {
      error(path, typeName, "unknown component type \"" + typeName + "\"");
      return;
    }
    Component* comp = nullptr;
    if (typeName == "Transform") {
      // An object has its Transform from the start, so an entry for it sets fields on that one and
      // does not attach a second.
      comp = &go.transform();
    } else if (overridesTemplate) {
      for (auto& existing : go.components())
        if (existing->typeInfo() == type) {
          comp = existing.get();
          break;
        }
    }
    // Reached for an ordinary object, or for a template copy that has no component of this type
    // yet.
    if (!comp) comp = go.attach(type->create());
    if (c.contains("enabled")) {
      if (c["enabled"].is_boolean()) comp->setEnabled(c["enabled"].get<bool>());
      else error(path, typeName + ".enabled", "expected true or false");
    }
    // The entry is queued even when the component came from a template. The template's own values
    // were read in the nested build, so the ones given here are applied on top.
    pendingFields_.push_back({comp, type, &c, path});
  }

  // A template copy's "overrides": for objects inside the copy, named by
  // their path below it ("Arm/Hook"), what the scene changes there (tag,
  // active flag, pose, component fields, added children), so a level states
  // only what differs from its template.
  void applyOverrides(GameObject& copy, const json& overrides, const std::string& path, BuiltTree& out, int depth) {
    if (!overrides.is_object()) {
      error(path, "overrides", "expected an object of paths inside the template, found " + jsonKind(overrides));
      return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      // The search covers what the template built. Children the scene adds to this copy are still
      // in pendingChildren_ and cannot be found here. An empty path is refused, since the copy
      // itself is changed through its own keys.
      GameObject* target = it.key().empty() ? nullptr : copy.findChild(it.key());
      if (!target) {
        error(path, "overrides", "the template has no object \"" + it.key() + "\"");
        continue;
      }
      const std::string where = path + "/" + it.key();
      const json& patch = it.value();
      if (!patch.is_object()) {
        error(where, "", "expected an object, found " + jsonKind(patch));
        continue;
      }
      for (auto k = patch.begin(); k != patch.end(); ++k)
        if (std::find(std::begin(kOverrideKeys), std::end(kOverrideKeys), k.key()) == std::end(kOverrideKeys))
          error(where, k.key(), "an override cannot set \"" + k.key() + "\"");
      if (patch.contains("tag")) {
        if (patch["tag"].is_string()) target->tag = patch["tag"].get<std::string>();
        else error(where, "tag", "expected a string");
      }
      if (patch.contains("active")) {
        if (patch["active"].is_boolean()) target->setActive(patch["active"].get<bool>());
        else error(where, "active", "expected true or false");
      }
      // Keys missing from the patch leave the template's pose as it is.
      readPose(*target, patch, where);
      if (patch.contains("components")) {
        if (!patch["components"].is_array()) error(where, "components", "expected an array");
        else
          for (const json& c : patch["components"]) addComponent(*target, c, where, true);
      }
      if (patch.contains("children")) {
        if (!patch["children"].is_array()) {
          error(where, "children", "expected an array");
        } else {
          for (const json& k : patch["children"]) {
            // Added children are created by this Builder, so their ids belong to the outer
            // document and can be referred to from there.
            auto child = create(k, where, out, false, depth + 1);
            if (child) pendingChildren_.push_back({target, std::move(child)});
          }
        }
      }
    }
  }

  // Returns the finished copy, or null after recording an error. The nested build has already read
  // its fields and linked its children.
  std::unique_ptr<GameObject> fromTemplate(const json& ref, const std::string& path, int depth) {
    if (!ref.is_string() || ref.get<std::string>().rfind('@', 0) != 0) {
      error(path, "template", "expected a template \"@Name\"");
      return nullptr;
    }
    const std::string name = ref.get<std::string>().substr(1);
    TemplateRef t = Templates::get(name);
    if (!t) {
      error(path, "template", "unknown template \"@" + name + "\"");
      return nullptr;
    }
    auto& chain = templatesInProgress();
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
      // Only the part from the first use of the name is shown: with X, A and B in progress, asking
      // for A gives "@A -> @B -> @A".
      std::string loop;
      for (auto it = std::find(chain.begin(), chain.end(), name); it != chain.end(); ++it) loop += "@" + *it + " -> ";
      error(path, "template", "the template \"@" + name + "\" contains itself (" + loop + "@" + name + ")");
      return nullptr;
    }
    chain.push_back(name);
    // Takes the name off again however the function is left, so the same template can be used
    // again beside this copy, just not inside it.
    struct Pop {
      std::vector<std::string>& c;
      ~Pop() { c.pop_back(); }
    } pop{chain};
    // The template's root takes the place of the current object, so it starts at the same depth
    // and not one deeper.
    BuiltTree tree = buildTreeAt(*t.data, "template " + name, baseDepth_ + depth);
    for (auto& e : tree.errors) errors.push_back(e);
    for (auto& w : tree.warnings) warnings.push_back(w);
    // No new message is needed: the errors that emptied the tree were passed on above.
    if (tree.roots.empty()) return nullptr;
    return std::move(tree.roots.front());
  }

  // Defined after DetachedLink, which it needs in full.
  static void attachDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child);

  std::string label_;
  std::string where_;  // the object path and component type being read, for warnings
  int baseDepth_ = 0;  // how deep this file's roots sit inside the templates being copied
  std::map<std::string, GameObject*> ids_;
  std::vector<PendingFields> pendingFields_;
  // Owns each child until linkChildren() hands it to its parent.
  std::vector<std::pair<GameObject*, std::unique_ptr<GameObject>>> pendingChildren_;
};

}  // namespace

// Detached trees are linked without waking anything: neither side is in a scene.
class DetachedLink {
 public:
  static void link(GameObject& parent, std::unique_ptr<GameObject> child) {
    // Both directions are set together, the child's parent pointer and the parent's owning list.
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
  }
};

void Builder::attachDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child) {
  DetachedLink::link(parent, std::move(child));
}

BuiltTree buildScene(const json& doc, const std::string& label) {
  BuiltTree out;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    out.errors.push_back(label + ": a scene file is an object with an \"objects\" array");
    return out;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "name")
      out.errors.push_back(label + ": unknown key \"" + it.key() + "\" at the top of the scene");
  // One Builder serves all roots, so ids are shared across the whole scene and a reference may
  // lead from one root to another.
  Builder b(label);
  for (const json& obj : doc["objects"]) {
    auto root = b.create(obj, "", out, true);
    if (root) out.roots.push_back(std::move(root));
  }
  b.linkChildren();
  b.finish();
  for (auto& e : b.errors) out.errors.push_back(e);
  out.warnings = std::move(b.warnings);
  if (!out.ok()) {
    out.roots.clear();
    // Emptied along with the roots, because its pointers would otherwise lead to destroyed
    // objects.
    out.keepAcrossLoads.clear();
  }
  return out;
}

BuiltTree buildTree(const json& object, const std::string& label) { return buildTreeAt(object, label, 0); }

namespace {
BuiltTree buildTreeAt(const json& object, const std::string& label, int depth) {
  BuiltTree out;
  Builder b(label, depth);
  auto root = b.create(object, "", out, true);
  b.linkChildren();
  b.finish();
  for (auto& e : b.errors) out.errors.push_back(e);
  out.warnings = std::move(b.warnings);
  // A single error, even one from a nested template, is enough to leave the roots empty.
  if (root && out.errors.empty()) out.roots.push_back(std::move(root));
  // The root was created with isRoot set, so the key is accepted in a template, but only
  // buildScene() passes the list on.
  out.keepAcrossLoads.clear();
  return out;
}
}  // namespace

// ---- templates ------------------------------------------------------------

namespace {
// Keyed by name alone, so after a change of the assets root the cached templates stay in use until
// clearCache(). std::less<> allows lookups by string_view.
std::map<std::string, std::shared_ptr<const json>, std::less<>>& templateCache() {
  static std::map<std::string, std::shared_ptr<const json>, std::less<>> c;
  return c;
}
}  // namespace

std::string Templates::fileFor(std::string_view name) {
  return Assets::path("templates/" + std::string(name) + ".template.json");
}

// A missing file gives an empty reference without a log line, and an unreadable one is logged.
// Neither result is cached, so the next call tries the disk again.
TemplateRef Templates::get(std::string_view name) {
  auto& cache = templateCache();
  if (auto it = cache.find(name); it != cache.end()) return {std::string(name), it->second};
  const std::string file = fileFor(name);
  std::error_code ec;  // a name too long for the file system is simply not there
  if (!std::filesystem::exists(file, ec)) return {};
  std::string err;
  auto data = Assets::readJson(file, err);
  if (!data) {
    Log::error(err);
    return {};
  }
  // Shared ownership keeps the JSON alive for references already handed out when the cache is
  // cleared or the entry replaced.
  auto shared = std::make_shared<const json>(std::move(*data));
  cache.emplace(std::string(name), shared);
  return {std::string(name), shared};
}

// Replaces a cached template of the same name, and get() then finds this one before it looks for a
// file.
void Templates::add(std::string name, json data) {
  templateCache()[std::move(name)] = std::make_shared<const json>(std::move(data));
}

void Templates::clearCache() { templateCache().clear(); }

std::vector<std::string> checkSceneFile(const std::string& path, std::vector<std::string>* warnings) {
  std::string err;
  std::vector<std::string> duplicates;
  auto doc = Assets::readJson(path, err, &duplicates);
  if (!doc) return {err};
  // The length test must come first: for a 13-character path the unsigned 13 - 14 wraps to npos,
  // which is also what rfind returns when nothing matches. "crane.template.json" has 19 characters
  // and matches at 5.
  const bool isTemplate = path.size() > 14 && path.rfind(".template.json") == path.size() - 14;
  // The objects are built detached and never woken, so nothing runs.
  BuiltTree t = isTemplate ? buildTree(*doc, path) : buildScene(*doc, path);
  if (warnings) {
    // A key given twice is only a warning, as the file still loads with the later value.
    for (auto& d : duplicates) warnings->push_back(path + ": " + d);
    for (auto& w : t.warnings) warnings->push_back(w);
  }
  return t.errors;
}

}  // namespace engine
