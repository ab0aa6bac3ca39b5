/*
 * Turns scene-file JSON into live values and back: numbers, colours, references, bound event calls
 * and whole field tables. readFields hands each value of a JSON object to the reader stored in its
 * FieldInfo. A reference is split into id and type, looked up, then checked against the type the
 * field wants. readEvent checks a call's target and operation at load time but keeps only a handle
 * and a name, which invokeBound looks up again at each raise. Errors travel as FieldError and gain
 * a path step at each level they leave, while numbers out of range are bent and reported through
 * LoadContext::warn.
 */
#include <cxxabi.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

namespace engine {
namespace {

// GameObject's own operations, callable from scene events ("SetActive").
const TypeInfo& gameObjectType() {
  static const TypeInfo* info = [] {
    TypeInfo& gi = TypeRegistry::add("GameObject", typeid(GameObject));
    gi.fromObject = [](Object* o) -> void* { return static_cast<GameObject*>(o); };
    // add() hands back the existing entry if GameObject is already registered, so SetActive is
    // added only to an empty list and cannot be listed twice.
    if (gi.methods.empty()) {
      Reflector<GameObject> r(gi);
      r.method("SetActive", &GameObject::setActive);
    }
    return &gi;
  }();
  return *info;
}

std::string demangle(const std::type_info& t) {
  int status = 0;
  // The demangled text is allocated with malloc, so it must be released with free, after the copy
  // into out. On failure d is null, the raw name is used and free does nothing.
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : t.name();
  std::free(d);
  return shortTypeName(out.c_str());
}

// Names a type for error messages: the registered name where there is one, since scene files use
// it, otherwise the C++ name without its namespace.
std::string wantedName(const std::type_info& t) {
  const TypeInfo* info = TypeRegistry::find(std::type_index(t));
  return info ? info->name : demangle(t);
}

// Declared ahead because lookupId needs it for paths whose last step is a component.
Component* componentNamed(GameObject& go, const std::string& type);

// Splits "#id/TypeName" into its parts. "#id:Child/Path[/TypeName]" (an object
// inside the tree of the object with that id, such as a template's copy) is
// kept whole in `id` and resolved by lookupId.
void splitReference(const json& v, std::string& id, std::string& type) {
  if (!v.is_string()) throw FieldError("expected a reference \"#id\", found " + jsonKind(v));
  const std::string s = v.get<std::string>();
  if (s.size() < 2 || s[0] != '#') throw FieldError("expected a reference \"#id\", found \"" + s + "\"");
  // A handle such as "#@12:3" also holds a colon; the '@' test keeps it out of the path form, so
  // it can still carry a "/TypeName".
  if (s[1] != '@' && s.find(':') != std::string::npos) {
    id = s.substr(1);
    type.clear();
    return;
  }
  const size_t slash = s.find('/');
  // In "#gate/Door" the slash is at 5, so id takes the 4 characters "gate" and type is "Door".
  // Plain "#gate" leaves type empty.
  id = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  type = slash == std::string::npos ? "" : s.substr(slash + 1);
}

// The whole text is a decimal number that fits.
bool wholeNumber(std::string_view text, uint32_t& out) {
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no sign for an unsigned target. A value too big for
  // uint32_t sets ec, and ptr == end turns down trailing text such as "12a".
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Expects an id already stripped of its '#'. Returns null when nothing matches, and the callers
// turn that into a FieldError.
Object* lookupId(const std::string& id, LoadContext& ctx) {
  if (!id.empty() && id[0] == '@') {  // "#@index:gen": a live object outside the copied tree
    const size_t colon = id.find(':');
    Handle h{};
    // For "@12:3" the colon is at 3, so the index is the 2 characters "12" and the generation is
    // "3". Malformed text counts as not found.
    if (colon == std::string::npos || !wholeNumber(std::string_view(id).substr(1, colon - 1), h.index) ||
        !wholeNumber(std::string_view(id).substr(colon + 1), h.gen))
      return nullptr;
    return Object::resolve(h);
  }
  if (const size_t colon = id.find(':'); colon != std::string::npos) {
    auto* base = dynamic_cast<GameObject*>(ctx.objectById(id.substr(0, colon)));
    if (!base) return nullptr;
    const std::string path = id.substr(colon + 1);
    if (path.empty()) return base;
    // The whole path is tried as a child first, so a child wins over a component of the same name.
    // If "Body/Door" is no child, Door is sought among the components of Body; a plain "Door" is
    // sought on the base object itself.
    if (GameObject* child = base->findChild(path)) return child;
    const size_t slash = path.rfind('/');  // the last step may name a component
    GameObject* owner = slash == std::string::npos ? base : base->findChild(path.substr(0, slash));
    return owner ? componentNamed(*owner, path.substr(slash == std::string::npos ? 0 : slash + 1)) : nullptr;
  }
  return ctx.objectById(id);
}

// The type name must match exactly; with several components of one type the first is returned. The
// object keeps ownership.
Component* componentNamed(GameObject& go, const std::string& type) {
  for (auto& c : go.components())
    if (c->typeName() == type) return c.get();
  return nullptr;
}

}  // namespace

// Cuts everything up to the last "::": in "engine::Door" it is found at 6, so the name starts at 8
// and "Door" is left.
std::string shortTypeName(const char* spelled) {
  std::string s = spelled;
  const size_t colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

// Supplies the "found ..." half of error messages. Strings go through dump(), so they appear
// quoted and escaped; arrays and objects are named by kind only, which keeps the message short.
std::string jsonKind(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "the integer " + v.dump();
    case json::value_t::number_float:
      return "the number " + v.dump();
    case json::value_t::string:
      return "the string " + v.dump();
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

// Bends an integer into lo..hi instead of failing: with limits 0 and 255, 300 is read as 255 and
// -5 as 0, each with a warning. Unsigned values are compared as unsigned first, because they may
// exceed the largest long long. When hi is that large, the result can come back negative with the
// same bits, and a cast to the unsigned field type restores it.
long long codecReadInteger(const json& v, long long lo, unsigned long long hi, const char* kind, LoadContext& ctx) {
  if (v.is_number_unsigned()) {
    const unsigned long long u = v.get<unsigned long long>();
    if (u <= hi) return static_cast<long long>(u);
    ctx.warn("the number " + v.dump() + " is out of range for " + (kind[0] == 'i' ? "an " : "a ") + kind +
             "; read as " + std::to_string(hi));
    return static_cast<long long>(hi);
  }
  const long long n = v.get<long long>();
  // The n > 0 test must come before the cast, or a permitted negative such as -1 would turn into a
  // huge unsigned number and look too big.
  if (n < lo || (n > 0 && static_cast<unsigned long long>(n) > hi)) {
    const long long bent = n < lo ? lo : static_cast<long long>(hi);
    ctx.warn("the number " + v.dump() + " is out of range for " + (kind[0] == 'i' ? "an " : "a ") + kind +
             "; read as " + std::to_string(bent));
    return bent;
  }
  return n;
}

float codecReadFloat(const json& v, LoadContext& ctx) {
  const double d = v.get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Checked as a double, before narrowing, because converting a value outside the float range is
  // undefined. 1e39 becomes the largest float and -1e39 its negative.
  if (d > kMax || d < -kMax) {
    ctx.warn("the number " + v.dump() + " is out of range for a float; read as the largest float");
    return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  }
  return static_cast<float>(d);
}

glm::quat codecEulerToQuat(const glm::vec3& e) { return eulerToQuat(e); }
glm::vec3 codecQuatToEuler(const glm::quat& q) { return quatToEuler(q); }

Color codecReadColor(const json& v) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // Length and digits are checked up front, so stoul below sees exactly two hex digits per
    // channel and has no reason to throw.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // Two hex digits become 0..1: "#FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with
      // alpha 1 because the text has only 7 characters.
      auto byte = [&](size_t at) { return static_cast<float>(std::stoul(s.substr(at, 2), nullptr, 16)) / 255.f; };
      return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    }
    throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha stays 1 when the array has three numbers. Components are taken as written, neither
    // divided by 255 nor limited to 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) throw FieldError("expected colour components as numbers");
      c[i] = v[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  throw FieldError("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + jsonKind(v));
}

// Finds what a reference field should point at, or throws FieldError. `accepts` decides whether a
// candidate fits the field's type; `wanted` serves only to name that type in messages. The result
// is a plain pointer that stays owned by the scene.
Object* resolveReference(const json& v, LoadContext& ctx, const std::type_info& wanted, bool wantObject,
                         bool wantTransform, const std::function<bool(Object*)>& accepts) {
  std::string id, type;
  splitReference(v, id, type);
  Object* found = lookupId(id, ctx);
  if (!found) throw FieldError("no object with id \"" + id + "\"");
  auto* go = dynamic_cast<GameObject*>(found);
  if (!go) {  // a handle straight to a component
    if (!accepts(found)) throw FieldError("\"" + v.get<std::string>() + "\" is not a " + wantedName(wanted));
    return found;
  }
  // A type spelled out in the reference comes before the field's own wishes: that component must
  // exist and fit, and no other is tried.
  if (!type.empty()) {
    Component* c = componentNamed(*go, type);
    if (!c) throw FieldError("object \"" + id + "\" has no " + type);
    if (!accepts(c)) throw FieldError(type + " on \"" + id + "\" is not a " + wantedName(wanted));
    return c;
  }
  if (wantObject) return go;
  if (wantTransform) return &go->transform();
  // With only an object named, the first component that fits is taken, so the order of components
  // decides between several.
  for (auto& c : go->components())
    if (accepts(c.get())) return c.get();
  throw FieldError("object \"" + id + "\" has no " + wantedName(wanted));
}

// The context may choose the spelling. Without one, or when it answers null, the live handle form
// "#@index:gen" is written, which lookupId can read back while that object exists. A null target
// becomes JSON null.
json writeReference(const Object* target, LoadContext* ctx) {
  if (!target) return nullptr;
  if (ctx) {
    json r = ctx->referenceTo(target);
    if (!r.is_null()) return r;
  }
  const Handle h = target->handle();
  return "#@" + std::to_string(h.index) + ":" + std::to_string(h.gen);
}

// Appends to `out` without clearing it, and calls read before a failing one stay there. eventArity
// is the number of values the event passes on: 0 means an operation with a parameter must be given
// an "arg".
void readEvent(std::vector<BoundCall>& out, const json& v, LoadContext& ctx, int eventArity) {
  if (!v.is_array()) throw FieldError("expected an array of calls, found " + jsonKind(v));
  for (size_t i = 0; i < v.size(); ++i) {
    try {
      const json& e = v[i];
      if (!e.is_object()) throw FieldError("expected a call {\"target\", \"call\", \"arg\"}, found " + jsonKind(e));
      // Unknown keys are errors, so a misspelt "arg" is reported instead of being silently
      // ignored.
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
          throw FieldError("unknown key \"" + it.key() + "\" in a call");
      if (!e.contains("target")) throw FieldError("a call needs a \"target\"");
      if (!e.contains("call") || !e["call"].is_string())
        throw FieldError("a call needs a \"call\" naming an operation");
      std::string id, type;
      splitReference(e["target"], id, type);
      Object* target = lookupId(id, ctx);
      if (!target) throw FieldError("no object with id \"" + id + "\"");
      const TypeInfo* info = nullptr;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        // A bare object id binds the object's own operations, such as SetActive; with a type name
        // the component becomes the target and its operations are searched.
        if (type.empty()) {
          info = &gameObjectType();
        } else {
          Component* c = componentNamed(*go, type);
          if (!c) throw FieldError("object \"" + id + "\" has no " + type);
          target = c;
          info = c->typeInfo();
        }
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        info = c->typeInfo();
      }
      const std::string method = e["call"].get<std::string>();
      const MethodInfo* m = info ? info->findMethod(method) : nullptr;
      if (!m)
        throw FieldError("operation \"" + method + "\" not found on " +
                         (info ? info->name : std::string("the target")));
      BoundCall call;
      call.target = target->handle();
      call.method = method;
      if (e.contains("arg")) {
        const json& a = e["arg"];
        if (m->arity != 1) throw FieldError("operation \"" + method + "\" takes no argument");
        const std::string& k = m->argKind;
        // The JSON kind must match the parameter: 3 suits an int or a float, 3.5 only a float, and
        // "3" only a string.
        call.hasConstant = true;
        if (k == "bool" && a.is_boolean()) call.constant = a.get<bool>();
        else if (k == "int" && a.is_number_integer()) call.constant = a.get<int>();
        else if (k == "float" && a.is_number()) call.constant = a.get<float>();
        else if (k == "string" && a.is_string()) call.constant = a.get<std::string>();
        else if (k == "object") {
          std::string aid, atype;
          splitReference(a, aid, atype);
          Object* o = lookupId(aid, ctx);
          if (!o) throw FieldError("no object with id \"" + aid + "\"");
          if (auto* go = dynamic_cast<GameObject*>(o); go && !atype.empty()) o = componentNamed(*go, atype);
          if (!o) throw FieldError("object \"" + aid + "\" has no " + atype);
          // An object argument is kept as a handle with hasConstant off, so each raise resolves it
          // afresh and no raw pointer outlives its object.
          call.hasConstant = false;
          call.objectArg = o->handle();
        } else {
          throw FieldError("operation \"" + method + "\" takes " +
                           (k == "int"      ? "an integer"
                            : k == "object" ? "a reference"
                                            : "a " + k) +
                           ", found " + jsonKind(a));
        }
      } else if (m->arity == 1 && eventArity == 0) {
        throw FieldError("operation \"" + method + "\" needs an \"arg\"");
      }
      out.push_back(std::move(call));
    } catch (FieldError& err) {
      // Adds the index of the failing call. For the third call of a field onClick the path becomes
      // "[2]" here and "onClick[2]" in readFields. The bare throw passes on the same, changed
      // error.
      err.prefix("[" + std::to_string(i) + "]");
      throw;
    }
  }
}

// The reverse of readEvent. A target that no longer resolves is written as null, and "arg" appears
// only for a constant or an object argument.
json writeEvent(const std::vector<BoundCall>& calls, LoadContext* ctx) {
  json a = json::array();
  for (const auto& c : calls) {
    Object* target = Object::resolve(c.target);
    json e;
    e["target"] = writeReference(target, ctx);
    e["call"] = c.method;
    if (c.hasConstant) {
      std::visit(
          [&](const auto& val) {
            using V = std::decay_t<decltype(val)>;
            // The visitor is compiled for each alternative of the variant, so the empty value and
            // the raw pointer are filtered out here and write no "arg".
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>)
              e["arg"] = val;
          },
          c.constant);
    } else if (c.objectArg.index) {
      e["arg"] = writeReference(Object::resolve(c.objectArg), ctx);
    }
    a.push_back(std::move(e));
  }
  return a;
}

// Logs failures instead of throwing them to the event, so the remaining calls still run. The
// target must be a component or a GameObject, the two kinds readEvent binds.
void invokeBound(const BoundCall& call, const MethodArg& dynamicArg) {
  Object* target = Object::resolve(call.target);
  if (!target) {
    Log::error("Exception: MissingReferenceException: the target of the bound call " + call.method +
               " has been destroyed");
    return;
  }
  // The argument is the constant if set, else the object argument if its index is not 0, else the
  // event's own value.
  MethodArg arg = dynamicArg;
  if (call.hasConstant) arg = call.constant;
  else if (call.objectArg.index) arg = Object::resolve(call.objectArg);
  if (auto* c = dynamic_cast<Component*>(target)) {
    const TypeInfo* info = c->typeInfo();
    const MethodInfo* m = info ? info->findMethod(call.method) : nullptr;
    if (!m) {
      Log::error("Operation " + call.method + " not found on " + c->typeName());
      return;
    }
    callSafely(*c, call.method, [&] { m->call(c, arg); });
    return;
  }
  // A target that is no component is treated as a GameObject; the stored call casts to it without
  // a check.
  const MethodInfo* m = gameObjectType().findMethod(call.method);
  if (!m) return;
  try {
    m->call(target, arg);
  } catch (const std::exception& e) {
    Log::error("Exception: " + std::string(e.what()) + " (GameObject." + call.method + ")");
  }
}

// Defined here so that the Event template's header needs no logger.
void reportEventListenerException(const char* what) {
  Log::error("Exception: " + std::string(what) + " (event listener)");
}

// Driven by the keys present in the file, so a field that is not mentioned keeps the value it
// already has.
void readFields(const TypeInfo& type, void* self, const json& obj, LoadContext& ctx, bool isComponent) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    // These two keys belong to the component entry itself, not to its fields. In a plain record
    // they are looked up like other names.
    if (isComponent && (key == "type" || key == "enabled")) continue;
    const FieldInfo* f = type.findField(key);
    if (!f) {
      FieldError err("unknown field \"" + key + "\" of " +
                     (type.name.empty() ? std::string("this record") : type.name));
      throw err;
    }
    ctx.fieldPath.push_back(key);
    try {
      f->read(self, it.value(), ctx);
    } catch (FieldError& err) {
      // The step is taken off again on failure too, so fieldPath matches the nesting for whoever
      // catches the error. The same name then goes in front of the error's path: "Records" before
      // "[2].Time" gives "Records[2].Time".
      ctx.fieldPath.pop_back();
      err.prefix(key);
      throw;
    }
    ctx.fieldPath.pop_back();
  }
}

// Writes each listed field, including those still at their defaults. ctx may be null;
// writeReference then falls back to live handles.
json writeFields(const TypeInfo& type, const void* self, LoadContext* ctx) {
  json out = json::object();
  for (const auto& f : type.fields) out[f.name] = f.write(self, ctx);
  return out;
}

}  // namespace engine
