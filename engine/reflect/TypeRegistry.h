#pragma once
// The type registry: every component type (and every reflected struct) lists
// its fields and public operations once, by the names the scene files use.
// Scene loading, timed calls by name, scene-event bindings, the scene
// validator and debug dumps all read it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class Component;
class LoadContext;
using json = nlohmann::json;

// A constant argument of a bound call, or the value an event passes on.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

struct FieldInfo {
  std::string name;
  std::string kind;  // for dumps and the validator: "int", "ref", "array<float>", ...
  // Reads a value from a scene file into the field of `self` (a pointer to the
  // reflected type). Throws FieldError with a readable message.
  std::function<void(void* self, const json& value, LoadContext& ctx)> read;
  std::function<json(const void* self, LoadContext* ctx)> write;
};

struct MethodInfo {
  std::string name;
  int arity = 0;        // 0 or 1
  std::string argKind;  // "", "bool", "int", "float", "string", "object"
  std::function<void(Object* self, const MethodArg& arg)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for structs
  std::function<void*(Object*)> fromObject;            // Object* -> T* (components only)
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* findField(std::string_view n) const;
  const MethodInfo* findMethod(std::string_view n) const;
  bool isComponent() const { return static_cast<bool>(create); }
};

class TypeRegistry {
 public:
  static TypeInfo& add(std::string name, std::type_index type);
  static const TypeInfo* find(std::string_view name);
  static const TypeInfo* find(std::type_index type);
  template <class T>
  static const TypeInfo* of() {
    return find(std::type_index(typeid(T)));
  }
  static std::vector<const TypeInfo*> all();
};

// A field that could not be read: `path` says where inside the field
// ("Records[2].Time"), `message` what was wrong.
class FieldError : public std::exception {
 public:
  explicit FieldError(std::string message) : message(std::move(message)) { rebuild(); }
  // Puts an outer step in front of the path: a field name or "[i]".
  void prefix(const std::string& step) {
    if (path.empty()) path = step;
    else path = step + (path[0] == '[' ? "" : ".") + path;
    rebuild();
  }
  const char* what() const noexcept override { return text.c_str(); }
  std::string path;
  std::string message;

 private:
  void rebuild() { text = path.empty() ? message : path + ": " + message; }
  std::string text;
};

}  // namespace engine
