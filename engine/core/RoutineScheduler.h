#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// What one started routine is waiting for. The chain of nested routines
// shares one state; `leaf` is the innermost one, resumed when the wait is over.
struct RoutineState {
  uint64_t id = 0;
  Handle owner;
  Routine::Handle top;
  co::coroutine_handle<Routine::promise_type> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::function<bool()> predicate;
  uint64_t suspendFrame = 0;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  uint64_t start(Component& owner, Routine routine);
  void stop(uint64_t id);
  void stopAll(const Component& owner);
  // Resumes routines whose wait is over (everything but end-of-frame waits).
  void runWaiting();
  void runEndOfFrame();
  size_t active() const;
  bool isRunning(uint64_t id) const;

 private:
  void resume(RoutineState& s);
  void finish(RoutineState& s);
  void compact();
  std::vector<std::unique_ptr<RoutineState>> states_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
