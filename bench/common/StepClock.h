#pragma once
// Times the engine's physics step inside a frame: install StepStart just
// before the physics world and StepStop just after it, and the clock adds up
// the seconds the steps took, so a bench can take the game-logic share of a
// frame as the frame less its steps.
//
//   benchworld::StepClock clock;
//   benchworld::StepTimer timer(rt, clock);  // adds the two systems round the world
#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace benchworld {

struct StepClock {
  std::chrono::steady_clock::time_point started;
  double seconds = 0;
  bool counting = true;
};

struct StepStart : engine::System {
  StepClock* clock;
  explicit StepStart(StepClock* c) : clock(c) {}
  void fixedStep(float) override { clock->started = std::chrono::steady_clock::now(); }
};

struct StepStop : engine::System {
  StepClock* clock;
  explicit StepStop(StepClock* c) : clock(c) {}
  void fixedStep(float) override {
    if (clock->counting)
      clock->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - clock->started).count();
  }
};

// The two systems, put round the runtime's physics world (made here when it has none yet).
struct StepTimer {
  StepStart start;
  StepStop stop;
  StepTimer(engine::Runtime& rt, StepClock& clock) : start(&clock), stop(&clock) {
    rt.addSystem(&start);
    rt.system<engine::PhysicsWorld>();
    rt.addSystem(&stop);
  }
};

}  // namespace benchworld
