/*
 * Runs routines as coroutines that suspend into a RoutineState and are resumed by the scheduler
 * once their wait is over. A wait records its kind and deadline in the state shared by the whole
 * chain of nested routines; runWaiting and runEndOfFrame test it and resume the innermost routine.
 * A child that ends hands control straight to its parent without passing through the scheduler.
 * States are marked finished first and erased later by compact, so loops over them keep their
 * indexes.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace engine {

co::coroutine_handle<> Routine::await_suspend(co::coroutine_handle<promise_type> awaiting) {
  RoutineState* state = awaiting.promise().state;
  h_.promise().parent = awaiting;
  h_.promise().state = state;
  if (state) {
    state->leaf = h_;
    state->wait = WaitKind::Child;
  }
  return h_;  // run the child at once; it hands back to us when it ends
}

void WaitAwaiter::await_suspend(co::coroutine_handle<Routine::promise_type> h) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  const Clock& clock = Runtime::current().clock();
  // Set on each wait, because after a child has ended leaf still names that child and not the
  // parent now running.
  s->leaf = h;
  s->wait = kind;
  s->suspendFrame = clock.frameCount;
  if (kind == WaitKind::GameTime) s->until = clock.time + seconds;
  if (kind == WaitKind::Realtime) s->until = clock.realtime + seconds;
  s->predicate = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_)
    if (s->top) s->top.destroy();
}

uint64_t RoutineScheduler::start(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = owner.handle();
  state->top = routine.release();
  state->top.promise().state = state.get();
  state->leaf = state->top;
  RoutineState& s = *state;
  states_.push_back(std::move(state));
  // Runs the routine up to its first wait before start returns. The reference stays good even if
  // that code starts more routines, since each state has its own heap block.
  resume(s);
  return s.id;
}

void RoutineScheduler::resume(RoutineState& s) {
  ++depth_;
  s.running = true;
  s.wait = WaitKind::None;
  s.leaf.resume();
  s.running = false;
  --depth_;
  // Errors of nested routines arrive here too: await_resume rethrows them in the parent, and what
  // nobody catches ends up in the top promise.
  if (s.top.done()) {
    if (auto err = s.top.promise().error) {
      auto* owner = static_cast<Component*>(Object::resolve(s.owner));
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        reportException(owner, "routine", e.what());
      } catch (...) {
        reportException(owner, "routine", "unknown exception");
      }
    }
    finish(s);
  } else if (s.stopped) {
    finish(s);
  }
}

void RoutineScheduler::finish(RoutineState& s) {
  // A routine that stops itself cannot have its frame destroyed while it executes, so resume
  // finishes the job after it suspends.
  if (s.running) {
    s.stopped = true;  // torn down once it hands control back
    return;
  }
  if (s.top) {
    // The state is marked finished before destroy, because destructors of the routine's locals may
    // call stop, which then skips it. Children awaited by the routine live in its frame and go
    // with it.
    auto top = s.top;
    s.top = {};
    s.leaf = {};
    s.finished = true;
    top.destroy();
  }
  s.finished = true;
}

void RoutineScheduler::stop(uint64_t id) {
  for (auto& s : states_)
    if (s->id == id && !s->finished) finish(*s);
}

void RoutineScheduler::stopAll(const Component& owner) {
  Handle h = owner.handle();
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->owner == h && !states_[i]->finished) finish(*states_[i]);
}

void RoutineScheduler::runWaiting() {
  const Clock& clock = Runtime::current().clock();
  const double eps = 1e-6;
  // Routines started during this pass lie beyond n and are first looked at in the next one.
  const size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *states_[i];
    if (s.finished || s.running || s.stopped) continue;
    // A wait begun in frame 10 is not tested before frame 11, even if its time has already passed.
    if (s.suspendFrame >= clock.frameCount) continue;
    bool ready = false;
    switch (s.wait) {
      case WaitKind::GameTime:
        ready = clock.time + eps >= s.until;
        break;
      case WaitKind::Realtime:
        ready = clock.realtime + eps >= s.until;
        break;
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Until: {
        try {
          ready = !s.predicate || s.predicate();
        } catch (const std::exception& e) {
          reportException(static_cast<Component*>(Object::resolve(s.owner)), "routine wait", e.what());
          finish(s);
          continue;
        }
        break;
      }
      default:
        break;
    }
    if (ready) resume(s);
  }
  compact();
}

void RoutineScheduler::runEndOfFrame() {
  const size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *states_[i];
    if (!s.finished && !s.running && s.wait == WaitKind::EndOfFrame) resume(s);
  }
  compact();
}

void RoutineScheduler::compact() {
  // An outer loop may be indexing states_ while a routine is being resumed.
  if (depth_ > 0) return;
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return s->finished; }),
                states_.end());
}

size_t RoutineScheduler::active() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

bool RoutineScheduler::isRunning(uint64_t id) const {
  for (const auto& s : states_)
    if (s->id == id) return !s->finished;
  return false;
}

}  // namespace engine
