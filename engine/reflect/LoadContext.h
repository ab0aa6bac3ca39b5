#pragma once
// What field readers need while a scene file or template is being read: the
// objects named by id, the templates, and the place to report trouble.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class GameObject;
using json = nlohmann::json;

// A template ("@Name" in files): an object tree kept as data and copied into the
// running scene by instantiate().
struct TemplateRef {
  std::string name;
  std::shared_ptr<const json> data;
  explicit operator bool() const { return static_cast<bool>(data); }
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // "#id" -> the object with that id; nullptr when there is none.
  virtual GameObject* objectById(std::string_view id) = 0;
  // "@name" -> the template; empty when there is none.
  virtual TemplateRef templateByName(std::string_view name) = 0;
  // Writing (dumps, copies): how to spell a reference to this object.
  virtual json referenceTo(const Object* target) { return nullptr; }
  // A value that was read but had to be bent to fit (a number out of range of
  // its field): loading goes on, the scene validator reports it.
  virtual void warn(const std::string& message) {}
  // The field being read, outermost first (kept by readFields for warnings).
  std::vector<std::string> fieldPath;
};

}  // namespace engine
