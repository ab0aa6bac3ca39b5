#pragma once
// Ref<T>: the way one object or component refers to another. It reads as empty
// once its target is destroyed; dereferencing an empty Ref throws
// MissingReference instead of touching freed memory.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}
  Ref(T& target) : handle_(target.handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr when it is gone or was never set.
  T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }

  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }

  void reset() { handle_ = {}; }
  Handle handle() const { return handle_; }
  // True when a target was assigned at some point (even if it is gone now).
  bool assigned() const { return handle_.index != 0; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T& deref() const {
    T* p = get();
    if (!p)
      throw MissingReference(
          assigned() ? "MissingReferenceException: the object has been destroyed but it is still being accessed"
                     : "UnassignedReferenceException: the reference has not been assigned");
    return *p;
  }
  Handle handle_;
};

}  // namespace engine
