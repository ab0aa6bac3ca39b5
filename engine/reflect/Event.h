#pragma once
// Scene events: calls bound in the scene file (target, operation, optional
// constant argument) followed by listeners added at run time. Raising the
// event calls each in order; a call that throws is logged and the rest go on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

struct BoundCall {
  Handle target;  // an object or a component
  std::string method;
  MethodArg constant;  // used when set; otherwise the event's own value is passed
  bool hasConstant = false;
  Handle objectArg;  // a constant that names an object or component
};

// Calls one bound call, passing `dynamicArg` when it has no constant.
void invokeBound(const BoundCall& call, const MethodArg& dynamicArg);

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 1, "events carry at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  int addListener(Listener fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  void addBound(BoundCall call) { bound_.push_back(std::move(call)); }
  const std::vector<BoundCall>& bound() const { return bound_; }
  void clearBound() { bound_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return bound_.empty() && listeners_.empty(); }

  void invoke(Args... args) const {
    MethodArg dyn = toArg(args...);
    const auto bound = bound_;  // a call may rebind the event
    for (const auto& b : bound) invokeBound(b, dyn);
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        reportListenerException(e.what());
      }
    }
  }

 private:
  static MethodArg toArg() { return {}; }
  template <class A>
  static MethodArg toArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>) return a;
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return static_cast<int>(a);
    else if constexpr (std::is_floating_point_v<A>) return static_cast<float>(a);
    else if constexpr (std::is_convertible_v<A, std::string>) return std::string(a);
    else if constexpr (std::is_pointer_v<A>) return static_cast<Object*>(a);
    else return {};
  }
  static void reportListenerException(const char* what);

  std::vector<BoundCall> bound_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

void reportEventListenerException(const char* what);
template <class... Args>
void Event<Args...>::reportListenerException(const char* what) {
  reportEventListenerException(what);
}

}  // namespace engine
