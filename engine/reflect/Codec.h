/*
 * Converts a single field between its C++ type and JSON, choosing the branch at compile time from
 * the type. Reading throws FieldError when the value has the wrong kind, while lesser trouble
 * becomes a warning in the LoadContext. Arrays call Codec again for their elements and reflected
 * structs go through readStruct and writeStruct, so nested types need no code of their own. Work
 * that does not depend on the type, such as resolving references, is left to the plain functions
 * declared here.
 */
#pragma once
// How each kind of field is read from and written to scene files. Reading is
// strict: a value of the wrong kind is an error, never a silent default.
#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

template <class T>
class Reflector;

// Enums list their names once: ENGINE_ENUM(Mode, {"Off", Mode::Off}, {"On", Mode::On});
template <class E>
struct EnumNames;
// The list is built on the first call and shared after that. Its order matters when two names have
// the same value, as writing uses the first match.
#define ENGINE_ENUM(E, ...)                                               \
  template <>                                                             \
  struct engine::EnumNames<E> {                                           \
    static const std::vector<std::pair<std::string, E>>& values() {       \
      static const std::vector<std::pair<std::string, E>> v{__VA_ARGS__}; \
      return v;                                                           \
    }                                                                     \
  }

std::string jsonKind(const json& v);  // "a number", "a string", ... for messages

// Numbers that do not fit their field are clamped to its range, with a warning.
long long codecReadInteger(const json& v, long long lo, unsigned long long hi, const char* kind, LoadContext& ctx);
float codecReadFloat(const json& v, LoadContext& ctx);

// Holds for a type with a static reflect that takes its Reflector. Only a reference is needed, so
// the forward declaration above is enough.
template <class T>
concept Reflectable = requires(Reflector<T>& r) {
  T::reflect(r);
};
// These traits recognise a template whatever its arguments, which std::is_same cannot do; Codec
// branches on them.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

// Resolves "#id" or "#id/TypeName" against the context.
Object* resolveReference(const json& v, LoadContext& ctx, const std::type_info& wanted, bool wantObject,
                         bool wantTransform, const std::function<bool(Object*)>& accepts);
void readEvent(std::vector<BoundCall>& out, const json& v, LoadContext& ctx, int eventArity);
json writeEvent(const std::vector<BoundCall>& calls, LoadContext* ctx);
json writeReference(const Object* target, LoadContext* ctx);

// Declared ahead of Codec, which calls them for structs inside structs.
template <class T>
void readStruct(T& self, const json& v, LoadContext& ctx);
template <class T>
json writeStruct(const T& self, LoadContext* ctx);

template <class T>
struct Codec {
  // The type name of a field; arrays nest, so a vector of vectors of float gives
  // "array<array<float>>". Here and in read, bool is tested before the integers because it counts
  // as an integral type too. The assertion depends on T, so it stops the build only when a type
  // without a branch is really used.
  static std::string kind() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_enum_v<T>) return "enum";
    else if constexpr (std::is_same_v<T, glm::vec2>) return "vec2";
    else if constexpr (std::is_same_v<T, glm::vec3>) return "vec3";
    else if constexpr (std::is_same_v<T, glm::vec4>) return "vec4";
    else if constexpr (std::is_same_v<T, glm::quat>) return "rotation";
    else if constexpr (std::is_same_v<T, Color>) return "color";
    else if constexpr (std::is_same_v<T, TemplateRef>) return "template";
    else if constexpr (IsRef<T>::value) return "ref";
    else if constexpr (IsEvent<T>::value) return "event";
    else if constexpr (IsVector<T>::value) return "array<" + Codec<typename T::value_type>::kind() + ">";
    else if constexpr (Reflectable<T>) return "struct";
    else static_assert(sizeof(T) == 0, "this field type cannot be reflected");
  }

  static void read(T& out, const json& v, LoadContext& ctx) {
    // Always throws, so the code after each check can rely on the kind of v.
    auto fail = [&](const std::string& want) { throw FieldError("expected " + want + ", found " + jsonKind(v)); };
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) fail("true or false");
      out = v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      // A number written as 3.0 is a float to the JSON library and is refused here.
      if (!v.is_number_integer()) fail("an integer");
      // The upper bound is unsigned so that the largest 64-bit unsigned value fits. An 8-bit
      // unsigned field passes 0 and 255, and 300 is stored as 255.
      out = static_cast<T>(codecReadInteger(v, static_cast<long long>(std::numeric_limits<T>::min()),
                                            static_cast<unsigned long long>(std::numeric_limits<T>::max()),
                                            kind().c_str(), ctx));
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!v.is_number()) fail("a number");
      if constexpr (std::is_same_v<T, float>) out = codecReadFloat(v, ctx);
      else out = static_cast<T>(v.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) fail("a string");
      out = v.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
      // Numbers are accepted because write falls back to them for values without a name. One that
      // matches no name is kept, with a warning.
      if (v.is_number_integer()) {
        bool named = false;
        for (auto& [name, value] : EnumNames<T>::values()) named = named || v == static_cast<long long>(value);
        if (!named) ctx.warn("the number " + v.dump() + " names no value of this list");
        out = static_cast<T>(
            codecReadInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "int", ctx));
        return;
      }
      if (!v.is_string()) fail("a name or a number");
      // Names must match exactly, including case.
      for (auto& [name, value] : EnumNames<T>::values())
        if (name == v.get<std::string>()) {
          out = value;
          return;
        }
      throw FieldError("unknown name \"" + v.get<std::string>() + "\"");
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
      constexpr int n = T::length();
      // The length must match too: [1, 2] is an error for a vec3, not a vector with a zero at the
      // end.
      if (!v.is_array() || static_cast<int>(v.size()) != n) fail("an array of " + std::to_string(n) + " numbers");
      for (int i = 0; i < n; ++i) {
        if (!v[i].is_number()) fail("an array of " + std::to_string(n) + " numbers");
        out[i] = codecReadFloat(v[i], ctx);
      }
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      // Rotations are stored as three angles in degrees, so they pass the same checks as a vec3.
      glm::vec3 e;
      Codec<glm::vec3>::read(e, v, ctx);
      out = eulerDegreesToQuat(e);
    } else if constexpr (std::is_same_v<T, Color>) {
      out = readColor(v);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      if (v.is_null()) {
        out = {};
        return;
      }
      // Searching backwards from position 0 can only match at the start, which makes this a
      // "begins with @" test; "@Crate" is then looked up as "Crate".
      if (!v.is_string() || v.get<std::string>().rfind('@', 0) != 0) fail("a template \"@Name\"");
      out = ctx.templateByName(v.get<std::string>().substr(1));
      if (!out) throw FieldError("unknown template \"" + v.get<std::string>() + "\"");
    } else if constexpr (IsRef<T>::value) {
      using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
      if (v.is_null()) {
        out = nullptr;
        return;
      }
      // The resolver is not a template, so it gets the wanted type as run-time facts: its
      // type_info, two flags for the game object and transform cases, and a function that tests a
      // candidate with dynamic_cast.
      Object* o = resolveReference(v, ctx, typeid(Target), std::is_same_v<Target, GameObject>,
                                   std::is_same_v<Target, Transform>,
                                   [](Object* cand) { return dynamic_cast<Target*>(cand) != nullptr; });
      out = static_cast<Target*>(dynamic_cast<Target*>(o));
    } else if constexpr (IsEvent<T>::value) {
      // The calls are collected first, so an error in readEvent leaves the event as it was.
      // Clearing before adding makes a second read replace the bound calls instead of doubling
      // them.
      std::vector<BoundCall> calls;
      readEvent(calls, v, ctx, eventArity<T>());
      out.clearBound();
      for (auto& c : calls) out.addBound(std::move(c));
    } else if constexpr (IsVector<T>::value) {
      if (!v.is_array()) fail("an array");
      // Filled on the side and moved in at the end, so a bad element leaves the old array whole.
      T result;
      result.resize(v.size());
      for (size_t i = 0; i < v.size(); ++i) {
        try {
          Codec<typename T::value_type>::read(result[i], v[i], ctx);
        } catch (FieldError& e) {
          // Adds the index and rethrows the same error, so each level of a nested array adds its
          // own on the way out and the message tells where the bad value is.
          e.prefix("[" + std::to_string(i) + "]");
          throw;
        }
      }
      out = std::move(result);
    } else if constexpr (Reflectable<T>) {
      readStruct(out, v, ctx);
    }
  }

  // The reverse of read, giving forms that read accepts. The context is a pointer here and is only
  // passed on, never used directly.
  static json write(const T& v, LoadContext* ctx) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_enum_v<T>) {
      // Names are preferred over numbers, so a scene file still loads correctly after the values
      // of an enum are renumbered.
      for (auto& [name, value] : EnumNames<T>::values())
        if (value == v) return name;
      return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
      json a = json::array();
      for (int i = 0; i < T::length(); ++i) a.push_back(v[i]);
      return a;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      return Codec<glm::vec3>::write(quatToEulerDegrees(v), ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
      return json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      // A reference without data becomes null, which read turns back into an empty one.
      return v.data ? json("@" + v.name) : json(nullptr);
    } else if constexpr (IsRef<T>::value) {
      return writeReference(v.get(), ctx);
    } else if constexpr (IsEvent<T>::value) {
      return writeEvent(v.bound(), ctx);
    } else if constexpr (IsVector<T>::value) {
      json a = json::array();
      for (const auto& e : v) a.push_back(Codec<typename T::value_type>::write(e, ctx));
      return a;
    } else if constexpr (Reflectable<T>) {
      return writeStruct(v, ctx);
    }
  }

 private:
  // Tells readEvent whether the event carries an argument: 0 for Event<>, 1 for Event<float>.
  template <class E>
  static int eventArity() {
    if constexpr (std::is_same_v<E, Event<>>) return 0;
    else return 1;
  }
  static glm::quat eulerDegreesToQuat(const glm::vec3& e);
  static glm::vec3 quatToEulerDegrees(const glm::quat& q);
  static Color readColor(const json& v);
};

// The conversions live in plain functions and the members below only forward to them, so their
// code is not repeated for every T.
glm::quat codecEulerToQuat(const glm::vec3& e);
glm::vec3 codecQuatToEuler(const glm::quat& q);
Color codecReadColor(const json& v);
template <class T>
glm::quat Codec<T>::eulerDegreesToQuat(const glm::vec3& e) {
  return codecEulerToQuat(e);
}
template <class T>
glm::vec3 Codec<T>::quatToEulerDegrees(const glm::quat& q) {
  return codecQuatToEuler(q);
}
template <class T>
Color Codec<T>::readColor(const json& v) {
  return codecReadColor(v);
}

}  // namespace engine
