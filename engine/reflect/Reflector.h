/*
 * Builds a type's field and operation tables from member pointers. Each field() or method() call
 * wraps its member pointer in a type-erased closure and appends it to a TypeInfo, with Codec
 * converting field values and methodArgAs converting arguments. Components reach the registry
 * through REGISTER_COMPONENT during static initialisation, while plain structs get a private table
 * from structInfo on first use. readStruct and writeStruct then run such a table through
 * readFields and writeFields.
 */
#pragma once
// Registering a component type, once, in its own .cpp:
//
//   void LoadCar1::reflect(Reflector<LoadCar1>& r) {
//     r.field("Frontbool", &LoadCar1::Frontbool)
//      .field("CarLoadBtn", &LoadCar1::CarLoadBtn)
//      .method("LoadCarBtn_Click", &LoadCar1::LoadCarBtn_Click);
//   }
//   REGISTER_COMPONENT(LoadCar1)
//
// Plain structs used as fields (records, rows) give a static reflect() too and
// need no registration. r.base<Parent>() takes over a parent's fields and operations;
// r.field("x", &Parent::x) takes one of them.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Converts the passed value to the parameter's type. bool, int and float convert among each other,
// so a float 3.7 reaches an int parameter as 3 and an int 2 reaches a bool as true. No value, or
// one of an unrelated kind, gives false, zero, an empty string or null.
template <class A>
std::decay_t<A> methodArgAs(const MethodArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* f = std::get_if<float>(&arg)) return *f != 0;
    return false;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(static_cast<int>(*f));
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return std::string();
  } else if constexpr (std::is_pointer_v<D>) {
    // The cast is checked at run time, so an object of another class arrives as null and the
    // operation must be ready for that.
    if (auto* o = std::get_if<Object*>(&arg)) return dynamic_cast<D>(*o);
    return nullptr;
  } else {
    static_assert(sizeof(A) == 0, "unsupported operation parameter");
  }
}

// The names readEvent compares "arg" against, so the branches must stay in step with methodArgAs.
// bool is tested first because it also counts as an integral type.
template <class A>
std::string methodArgKind() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return "bool";
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return "int";
  else if constexpr (std::is_floating_point_v<D>) return "float";
  else if constexpr (std::is_same_v<D, std::string>) return "string";
  else return "object";
}

// Holds only a reference, so the TypeInfo must outlive the Reflector. Calls append without looking
// for duplicates, and lookups by name return the first match.
template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}
  TypeInfo& info() { return info_; }

  // The closures keep the member pointer, not an object. `self` must really point to a T, since
  // the cast from void* cannot be checked.
  template <class F>
  Reflector& field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = Codec<F>::kind();
    f.read = [member](void* self, const json& v, LoadContext& ctx) {
      Codec<F>::read(static_cast<T*>(self)->*member, v, ctx);
    };
    f.write = [member](const void* self, LoadContext* ctx) {
      return Codec<F>::write(static_cast<const T*>(self)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // For operations without a parameter: a value passed by the event is dropped, and so is any
  // return value. The caller must pass an object that is a T, as the cast is unchecked.
  template <class R>
  Reflector& method(const char* name, R (T::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.call = [fn](Object* self, const MethodArg&) { (static_cast<T*>(self)->*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class A>
  Reflector& method(const char* name, R (T::*fn)(A)) {
    MethodInfo m;
    m.name = name;
    m.arity = 1;
    m.argKind = methodArgKind<A>();
    // The conversion happens at each call, so one operation can serve events that carry different
    // kinds of value.
    m.call = [fn](Object* self, const MethodArg& arg) { (static_cast<T*>(self)->*fn)(methodArgAs<A>(arg)); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // Members declared in a base class, reflected as this type's own: a family
  // member can pick the fields of its implementation that its row uses.
  template <class F, class B>
  requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>) Reflector& field(const char* name, F B::*member) {
    // The address of an inherited member has the base class in its type, so the overload for T
    // cannot deduce it. The requires clause leaves T's own members to that overload, and the cast
    // makes this call land there instead of here again.
    return field(name, static_cast<F T::*>(member));
  }
  template <class R, class B>
  requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>) Reflector& method(const char* name, R (B::*fn)()) {
    return method(name, static_cast<R (T::*)()>(fn));
  }
  template <class R, class A, class B>
  requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>) Reflector& method(const char* name, R (B::*fn)(A)) {
    return method(name, static_cast<R (T::*)(A)>(fn));
  }

  // Takes over the fields and operations a base class reflects.
  template <class B>
  Reflector& base() {
    static_assert(std::is_base_of_v<B, T>);
    // The parent reflects itself into a temporary table; its entries are copied out below, so
    // nothing refers to `parent` afterwards.
    TypeInfo parent;
    Reflector<B> rb(parent);
    B::reflect(rb);
    for (auto& f : parent.fields) {
      FieldInfo g = f;
      auto read = f.read;
      auto write = f.write;
      // `self` arrives as a T*, but the parent's closure expects a B*. Going through T* first lets
      // the compiler adjust the address when B is not at the start of T.
      g.read = [read](void* self, const json& v, LoadContext& ctx) {
        read(static_cast<B*>(static_cast<T*>(self)), v, ctx);
      };
      g.write = [write](const void* self, LoadContext* ctx) {
        return write(static_cast<const B*>(static_cast<const T*>(self)), ctx);
      };
      info_.fields.push_back(std::move(g));
    }
    for (auto& m : parent.methods) info_.methods.push_back(m);  // Object* -> B* casts inside stay valid
    return *this;
  }

 private:
  TypeInfo& info_;
};

// The field table of a plain reflected struct, built once.
template <class T>
const TypeInfo& structInfo() {
  // Not entered in the TypeRegistry, so such a struct cannot be found by name; its `create` stays
  // empty and isComponent() is false.
  static const TypeInfo info = [] {
    TypeInfo i;
    i.type = typeid(T);
    Reflector<T> r(i);
    T::reflect(r);
    return i;
  }();
  return info;
}

void readFields(const TypeInfo& type, void* self, const json& obj, LoadContext& ctx, bool isComponent);
json writeFields(const TypeInfo& type, const void* self, LoadContext* ctx);

template <class T>
void readStruct(T& self, const json& v, LoadContext& ctx) {
  // Checked here because readFields walks keys and assumes an object.
  if (!v.is_object()) throw FieldError("expected an object, found " + jsonKind(v));
  readFields(structInfo<T>(), &self, v, ctx, false);
}
template <class T>
json writeStruct(const T& self, LoadContext* ctx) {
  return writeFields(structInfo<T>(), &self, ctx);
}

std::string shortTypeName(const char* spelled);

// Must run once per type: a second call would get the same TypeInfo back from add() and append its
// fields and operations again.
template <class T>
bool registerComponent(const char* spelled) {
  TypeInfo& info = TypeRegistry::add(shortTypeName(spelled), typeid(T));
  if constexpr (std::is_abstract_v<T>) {
    // An abstract class cannot be constructed, so it has no factory and isComponent() is false for
    // it, but its name and fields can still be looked up.
    info.create = nullptr;
  } else {
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  info.fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
  Reflector<T> r(info);
  // A component without a reflect() is still registered and can be created by name; it just has no
  // fields or operations.
  if constexpr (Reflectable<T>) T::reflect(r);
  // The value exists only so that the macro below can run this call as the initialiser of a
  // static.
  return true;
}

#define ENGINE_REG_CONCAT2(a, b) a##b
// The extra level lets __COUNTER__ expand to its number before ## joins it; pasted directly, each
// name would end in the word itself and two registrations in one file would clash.
#define ENGINE_REG_CONCAT(a, b) ENGINE_REG_CONCAT2(a, b)
#define REGISTER_COMPONENT(T) \
  static const bool ENGINE_REG_CONCAT(engineRegistered_, __COUNTER__) = ::engine::registerComponent<T>(#T);

}  // namespace engine
