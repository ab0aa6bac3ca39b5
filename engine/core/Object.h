#pragma once
// Base of everything a Ref can point at (objects and components), and the
// generation-checked handle table behind Ref: a handle whose slot was reused
// or freed resolves to nothing, so a reference can never dangle.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

struct Handle {
  uint32_t index = 0;  // 0 is the null handle
  uint32_t gen = 0;
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // The id shown in logs and dumps; stable while the object lives.
  uint32_t instanceId() const { return handle_.index; }

  static Object* resolve(Handle h);
  // Live objects right now (tests use it to find leaks of objects).
  static size_t liveCount();

 private:
  Handle handle_;
};

// Thrown when an empty reference is dereferenced; the engine catches it where
// it called the component and logs it.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
