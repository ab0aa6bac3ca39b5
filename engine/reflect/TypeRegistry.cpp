/*
 * Keeps the one table of reflected types, found by scene-file name or by C++ type. add() creates
 * an entry or returns the existing one, which the caller then fills in.
 */
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// `types` owns the entries and the maps only point at them; unique_ptr keeps their addresses fixed
// while the vector grows.
struct Registry {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::map<std::type_index, TypeInfo*> byType;
};

// Built on first use, because registrations run in static initialisers of other files, whose order
// is not fixed.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
  Registry& r = registry();
  // A type already known keeps its first name; the new one is ignored.
  if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  r.types.push_back(std::move(info));
  r.byName[name] = raw;
  r.byType[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
  Registry& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& t : registry().types) out.push_back(t.get());
  // Sorted by name, since registration order depends on how the program is linked.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

}  // namespace engine
