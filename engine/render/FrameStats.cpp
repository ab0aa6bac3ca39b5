/*
 * Measures each frame between input(), which opens it, and applyLoads(), which closes it, and
 * reports the figures for the overlay and for a whole-run summary. Frame time is taken from one
 * input() to the next, while the work time ends at applyLoads() and is split into physics, drawing
 * and the rest. The renderer's notes arrive in between. lastSecond_ serves the live median and
 * worst; the all-frame vectors keep growing for summary().
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Input.h"

namespace engine {
namespace {

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double medianOf(std::vector<float> v) {
  // The vector is taken by value because nth_element reorders it. An even count gives the upper
  // middle value: {1, 2, 3, 4} gives 3.
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

}  // namespace

FrameStats& FrameStats::get() { return Runtime::current().system<FrameStats>(); }
FrameStats* FrameStats::find() { return Runtime::exists() ? Runtime::current().findSystem<FrameStats>() : nullptr; }

void FrameStats::input() {
  if (Input::getKeyDown("f3")) overlay_ = !overlay_;
  const Clock::time_point now = Clock::now();
  // The first frame has no earlier start to measure from, so it adds no frame time.
  if (lastStart_ != Clock::time_point{}) {
    const double ms = msBetween(lastStart_, now);
    figures_.lastMs = ms;
    // Entries are stamped with the frame's end, in milliseconds. At t = 5000 those stamped before
    // 4000 are dropped, and the newest one stays however long its frame took.
    const double t = msBetween(Clock::time_point{}, now);
    lastSecond_.emplace_back(t, ms);
    while (!lastSecond_.empty() && lastSecond_.front().first < t - 1000) lastSecond_.pop_front();
    allFrames_.push_back(static_cast<float>(ms));
  }
  lastStart_ = now;
  frameStart_ = now;
  // The clock is a running total, so the frame's share is the difference from this reading.
  physicsAtStart_ = physicsClock_ ? physicsClock_() : 0;
  renderSeconds_ = 0;
  open_ = true;
}

void FrameStats::applyLoads() {
  // Without an input() since the last close there is no frame to count, so a repeated call changes
  // nothing.
  if (!open_) return;
  open_ = false;
  const double work = msBetween(frameStart_, Clock::now());
  const double physics = physicsClock_ ? (physicsClock_() - physicsAtStart_) * 1000 : 0;
  const double render = renderSeconds_ * 1000;
  figures_.physicsMs = physics;
  figures_.renderMs = render;
  // What neither clock claims counts as logic: 10 ms of work with 3 of physics and 4 of drawing
  // leaves 3. Drawing or physics noted outside the measured span could push it below zero, hence
  // the floor.
  figures_.logicMs = std::max(0.0, work - physics - render);
  ++figures_.frames;
  allPhysics_.push_back(static_cast<float>(physics));
  allRender_.push_back(static_cast<float>(render));
  allLogic_.push_back(static_cast<float>(figures_.logicMs));
}

void FrameStats::noteDraws(int calls, int64_t triangles) {
  // These replace the old values, so frames without drawing keep the figures of the last drawn
  // one.
  figures_.drawCalls = calls;
  figures_.triangles = triangles;
}

// The last second's median and worst are worked out when asked for: a fast
// headless run makes thousands of frames a second.
FrameFigures FrameStats::figures() const {
  // figures_ leaves worstMs at 0, so the maximum below starts fresh and an empty window reports 0.
  FrameFigures f = figures_;
  std::vector<float> window;
  window.reserve(lastSecond_.size());
  for (const auto& entry : lastSecond_) {
    window.push_back(static_cast<float>(entry.second));
    f.worstMs = std::max(f.worstMs, entry.second);
  }
  f.medianMs = medianOf(std::move(window));
  return f;
}

FrameStats::Summary FrameStats::summary() const {
  Summary s;
  s.frames = figures_.frames;
  s.medianMs = medianOf(allFrames_);
  s.worstMs = allFrames_.empty() ? 0 : *std::max_element(allFrames_.begin(), allFrames_.end());
  s.physicsMedianMs = medianOf(allPhysics_);
  s.logicMedianMs = medianOf(allLogic_);
  s.renderMedianMs = medianOf(allRender_);
  return s;
}

std::vector<std::string> FrameStats::overlayLines() const {
  const FrameFigures f = figures();
  char line[3][96];
  std::snprintf(line[0], sizeof line[0], "frame %.2f ms  median %.2f  worst %.2f", f.lastMs, f.medianMs, f.worstMs);
  std::snprintf(line[1], sizeof line[1], "draw calls %d  triangles %lld", f.drawCalls,
                static_cast<long long>(f.triangles));
  std::snprintf(line[2], sizeof line[2], "physics %.2f ms  logic %.2f ms  drawing %.1f ms", f.physicsMs, f.logicMs,
                f.renderMs);
  return {line[0], line[1], line[2]};
}

}  // namespace engine
