#pragma once
// Scene files and templates: JSON object trees with components and their
// field values.
//
//   { "objects": [
//       { "name": "Truck", "id": "truck", "tag": "Player", "active": true,
//         "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Rigidbody", "mass": 1200 },
//                         { "type": "Follow", "target": "#cam/Camera" } ],
//         "children": [ ... ] },
//       { "name": "Car", "template": "@SportsCar", "position": [4, 0, 0] } ] }
//
// References are "#id" (an object) or "#id/TypeName" (a component on it);
// "#id:Child/Grandchild" and "#id:Child/TypeName" reach into the tree below
// the object with that id (a template's copy included);
// templates are "@Name" and live in templates/Name.template.json, each one
// object tree. On an object made from a template, a component entry whose
// type the template's root already has sets fields of that component (the
// first of its type) rather than adding a second one. Reading is strict: unknown keys, types and fields, values of
// the wrong kind and dangling references are errors naming the file, the
// object path and the field. A file with errors builds nothing.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

using json = nlohmann::json;

struct BuiltTree {
  std::vector<std::unique_ptr<GameObject>> roots;  // detached: asleep until placed
  std::vector<std::string> errors;
  std::vector<std::string> warnings;         // values bent to fit; the tree is still built
  std::vector<GameObject*> keepAcrossLoads;  // roots marked "keepAcrossLoads"
  bool ok() const { return errors.empty(); }
};

// Builds a whole scene file's objects. `label` names the file in messages.
BuiltTree buildScene(const json& doc, const std::string& label);
// Builds one object tree (a template's contents).
BuiltTree buildTree(const json& object, const std::string& label);

// Templates by name, read once from the asset folder (or given in code).
class Templates {
 public:
  static TemplateRef get(std::string_view name);
  static void add(std::string name, json data);  // for tests and generated content
  static std::string fileFor(std::string_view name);
  static void clearCache();
};

// Checks a scene or template file without running it: the same checks as
// loading. Returns the errors (empty when the file is good); `warnings` gets
// what loading accepts but is most likely a slip: numbers out of range of
// their field and keys given twice in one object.
std::vector<std::string> checkSceneFile(const std::string& path, std::vector<std::string>* warnings = nullptr);

}  // namespace engine
