#pragma once
// Game time, frame time and the time scale of the running frame loop.
#include <cstdint>

namespace engine {

class Time {
 public:
  static double time();              // game time since start (scaled)
  static float deltaTime();          // frame time x time scale; the fixed step inside fixedUpdate
  static float unscaledDeltaTime();  // frame time as measured
  static double unscaledTime();
  static double realtime();  // real seconds since start, whatever the scale
  static double fixedTime();
  static float fixedDeltaTime();  // 0.02 s unless changed
  static void setFixedDeltaTime(float seconds);
  static float timeScale();
  static void setTimeScale(float scale);  // negative values are refused and read as 0
  static uint64_t frameCount();
  static bool inFixedStep();
};

// The clock one Runtime owns; Time reads the current runtime's clock.
struct Clock {
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double fixedTime = 0;
  double accumulator = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3.f;
  uint64_t frameCount = 0;
  bool inFixed = false;
};

}  // namespace engine
