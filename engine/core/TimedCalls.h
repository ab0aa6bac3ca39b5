#pragma once
// Calls scheduled in game time: invoke by operation name, repeating calls, and
// plain functions (delayed destruction). Due calls run after update, in the
// order they fall due; calls of one frame in the order they were asked for.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class TimedCalls {
 public:
  void add(Component& owner, std::string method, double due, double every);
  void addFunction(std::function<void()> fn, double due);
  void cancel(const Component& owner, std::string_view method);
  void cancelAll(const Component& owner);
  bool pending(const Component& owner, std::string_view method) const;
  bool pendingAny(const Component& owner) const;
  // Runs every call due at game time `now`.
  void runDue(double now);
  size_t size() const { return calls_.size(); }

 private:
  struct Call {
    Handle owner;
    std::string method;
    std::function<void()> fn;
    double due;
    double every;  // < 0: once
    uint64_t seq;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine
