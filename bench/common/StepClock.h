#pragma once
// Times the engine's physics step inside a frame: install StepStart just
// before the physics world and StepStop just after it, and the clock adds up
// the seconds the steps took, so a bench can take the game-logic share of a
// frame as the frame less its steps.
//
//   benchworld::StepClock clock;
//   benchworld::StepTimer timer(rt, clock);  // adds the two systems round the world
//
// The clock is wall time unless asked otherwise: ThreadStepClock counts the
// calling thread's own CPU time, so other work on a shared machine does not
// show in the figures.
#include <chrono>
#include <cstdint>
#include <ctime>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace benchworld {

// The calling thread's CPU time, as a chrono clock.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<rep>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
  }
};

template <class Clock>
struct BasicStepClock {
  using clock = Clock;
  typename Clock::time_point started;
  double seconds = 0;
  bool counting = true;  // steps add up only while set
};

template <class Clock>
struct BasicStepStart : engine::System {
  BasicStepClock<Clock>* clock;
  explicit BasicStepStart(BasicStepClock<Clock>* c) : clock(c) {}
  void fixedStep(float) override { clock->started = Clock::now(); }
};

template <class Clock>
struct BasicStepStop : engine::System {
  BasicStepClock<Clock>* clock;
  explicit BasicStepStop(BasicStepClock<Clock>* c) : clock(c) {}
  void fixedStep(float) override {
    if (clock->counting) clock->seconds += std::chrono::duration<double>(Clock::now() - clock->started).count();
  }
};

// The two systems, put round the runtime's physics world (made here when it has none yet).
template <class Clock>
struct BasicStepTimer {
  BasicStepStart<Clock> start;
  BasicStepStop<Clock> stop;
  engine::PhysicsWorld& physics;
  BasicStepTimer(engine::Runtime& rt, BasicStepClock<Clock>& clock)
      : start(&clock), stop(&clock), physics((rt.addSystem(&start), rt.system<engine::PhysicsWorld>())) {
    rt.addSystem(&stop);
  }
};

using StepClock = BasicStepClock<std::chrono::steady_clock>;
using StepTimer = BasicStepTimer<std::chrono::steady_clock>;
using ThreadStepClock = BasicStepClock<ThreadClock>;
using ThreadStepTimer = BasicStepTimer<ThreadClock>;

}  // namespace benchworld
