#pragma once
// Waiting routines on C++20 coroutines.
//
//   Routine Door::open() {
//     co_await wait(1.5f);          // game time: stands still at time scale 0
//     co_await waitRealtime(0.5f);  // real time
//     co_await nextFrame();
//     co_await endOfFrame();
//     co_await waitUntil([&] { return ready; });
//     co_await other();             // runs another routine to its end
//   }
//   startRoutine(open());
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Compat.h"

namespace engine {

enum class WaitKind { None, GameTime, Realtime, NextFrame, EndOfFrame, Until, Child };

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;  // set on the whole chain
    co::coroutine_handle<> parent;  // routine awaiting this one
    std::exception_ptr error;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
        if (h.promise().parent) return h.promise().parent;
        return co::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child; the awaiting routine goes on when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> awaiting);
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

// A wait that the routine scheduler resolves.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline WaitAwaiter waitRealtime(double seconds) { return {WaitKind::Realtime, seconds, {}}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter waitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

}  // namespace engine
