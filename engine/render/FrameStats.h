#pragma once
// Frame figures of the running game, for the stats overlay (F3 in the window)
// and the headless report: frame time (last, median and worst of the last
// second), the draw calls and triangles of the last drawn frame, and how the
// frame's work divides into physics steps, drawing and the game's own logic.
//
// A system of the runtime: its input phase opens a frame and its last phase
// closes it. The physics time comes from a clock a front end sets (the
// render layer knows nothing of physics); the renderer reports its draws.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

struct FrameFigures {
  int frames = 0;         // frames measured so far
  double lastMs = 0;      // the last frame, start to start
  double medianMs = 0;    // median of the last second's frames
  double worstMs = 0;     // worst of the last second's frames
  double physicsMs = 0;   // physics steps of the last frame
  double renderMs = 0;    // drawing the last frame (0 without a window)
  double logicMs = 0;     // the rest of the last frame's work: the game's own code
  int drawCalls = 0;      // of the last drawn frame
  int64_t triangles = 0;  // of the last drawn frame
};

class FrameStats final : public System {
 public:
  // The current runtime's, made on first use.
  static FrameStats& get();
  static FrameStats* find();

  // Seconds of physics stepped so far (a running total); the front end sets it.
  void setPhysicsClock(std::function<double()> clock) { physicsClock_ = std::move(clock); }

  FrameFigures figures() const;
  // Median and worst frame time, physics and logic time over every frame so far (ms).
  struct Summary {
    int frames = 0;
    double medianMs = 0, worstMs = 0, physicsMedianMs = 0, logicMedianMs = 0, renderMedianMs = 0;
  };
  Summary summary() const;

  // The overlay, switched with F3 (or in code).
  bool overlayShown() const { return overlay_; }
  void setOverlayShown(bool on) { overlay_ = on; }
  // The overlay's lines for the last frame.
  std::vector<std::string> overlayLines() const;

  // From the renderer.
  void noteDraws(int calls, int64_t triangles);
  void noteRender(double seconds) { renderSeconds_ += seconds; }

  void input() override;
  void applyLoads() override;

 private:
  using Clock = std::chrono::steady_clock;
  std::function<double()> physicsClock_;
  bool overlay_ = false;
  bool open_ = false;
  Clock::time_point frameStart_{}, lastStart_{};
  double physicsAtStart_ = 0, renderSeconds_ = 0;
  std::deque<std::pair<double, double>> lastSecond_;  // (when, frame ms)
  std::vector<float> allFrames_, allPhysics_, allLogic_, allRender_;
  FrameFigures figures_;  // all but the last second's median and worst
};

}  // namespace engine
