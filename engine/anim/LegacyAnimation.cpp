/*
 * Plays any number of clips at once by keeping one state per clip, at the same index in states_ as
 * in clips. Play, CrossFade and Stop only edit those states; lateUpdate then moves fades and times
 * on, and Sample folds the tracks of enabled clips into one PoseMix per transform before writing
 * it. Since clips is public and may change at any time, ensureStates has to run before the two
 * lists are used together.
 */
#include "engine/anim/LegacyAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

ENGINE_ENUM(engine::WrapMode, {"Default", engine::WrapMode::Default}, {"Once", engine::WrapMode::Once},
            {"Loop", engine::WrapMode::Loop}, {"PingPong", engine::WrapMode::PingPong},
            {"ClampForever", engine::WrapMode::ClampForever});

namespace engine {

void LegacyClip::reflect(Reflector<LegacyClip>& r) {
  r.field("name", &LegacyClip::name)
      .field("length", &LegacyClip::length)
      .field("wrapMode", &LegacyClip::wrapMode)
      .field("tracks", &LegacyClip::tracks);
}

// Messages are kept as long as the component lives, so a fault met on every frame is logged once.
void LegacyAnimation::reportOnce(const std::string& message) {
  if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
  reported_.push_back(message);
  Log::error("LegacyAnimation on " + gameObject().path() + ": " + message);
}

const LegacyClip* LegacyAnimation::clipNamed(const std::string& name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// One state per clip, in clip order; states of clips that stay keep their
// values. Lengths and wrap modes follow the clips as they are now.
void LegacyAnimation::ensureStates() {
  // Order counts as well as names, because Sample pairs clips and states by index. The `same` test
  // in the loop also stops it from indexing when the sizes differ.
  bool same = states_.size() == clips.size();
  for (size_t i = 0; same && i < clips.size(); ++i) same = states_[i].name == clips[i].name;
  if (!same) {
    std::vector<LegacyClipState> next;
    for (const auto& c : clips) {
      LegacyClipState s;
      for (const auto& old : states_)
        if (old.name == c.name) s = old;
      s.name = c.name;
      next.push_back(s);
    }
    // A rebuild replaces the storage, so pointers obtained from state() before it no longer hold.
    states_ = std::move(next);
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    const LegacyClip& c = clips[i];
    float end = 0;
    for (const auto& t : c.tracks) end = std::max(end, t.endTime());
    // Worked out again on each call, so edited keys or modes take effect at once. An explicit
    // length wins even when it is shorter than the last key.
    states_[i].length = c.length > 0 ? c.length : end;
    states_[i].wrapMode = c.wrapMode != WrapMode::Default ? c.wrapMode
                          : wrapMode != WrapMode::Default ? wrapMode
                                                          : WrapMode::Once;
  }
}

LegacyClipState* LegacyAnimation::state(const std::string& name) {
  ensureStates();
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> LegacyAnimation::clipNames() const {
  std::vector<std::string> out;
  for (const auto& c : clips) out.push_back(c.name);
  return out;
}

// Takes effect without a fade. The queued clip is left alone, so it still follows when this one
// ends.
bool LegacyAnimation::Play(std::string name) {
  LegacyClipState* target = state(name);
  if (!target) {
    reportOnce("no clip \"" + name + "\"");
    return false;
  }
  for (auto& s : states_) {
    if (&s == target) continue;
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
    s.fadeRate = 0;
  }
  // A clip that was fading out keeps its time but jumps back to full weight.
  if (!target->enabled) target->time = 0;
  target->enabled = true;
  target->weight = target->targetWeight = 1;
  target->fadeRate = 0;
  return true;
}

bool LegacyAnimation::Play() {
  if (clip.empty()) return false;
  return Play(clip);
}

void LegacyAnimation::Stop() {
  ensureStates();
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0;
    s.fadeRate = 0;
  }
  // Otherwise the next lateUpdate would find nothing playing and start the queued clip.
  queued_.clear();
}

// Leaves the queue as it is: stopping the last playing clip lets the queued one start at the next
// lateUpdate.
void LegacyAnimation::Stop(const std::string& name) {
  if (LegacyClipState* s = state(name)) {
    s->enabled = false;
    s->time = 0;
    s->fadeRate = 0;
  }
}

void LegacyAnimation::CrossFade(const std::string& name, float seconds) {
  // Also keeps zero out of the division below.
  if (seconds <= 0) {
    Play(name);
    return;
  }
  LegacyClipState* target = state(name);
  if (!target) {
    reportOnce("no clip \"" + name + "\"");
    return;
  }
  for (auto& s : states_) {
    if (&s == target) {
      if (!s.enabled) {
        s.enabled = true;
        s.time = 0;
      }
      s.targetWeight = 1;
    } else {
      if (!s.enabled) continue;
      s.targetWeight = 0;
    }
    // The rate covers a full 0 to 1 change in `seconds`. With 0.5 s the rate is 2, so a 0.1 s
    // frame moves a weight by 0.2, and a clip already at 0.5 arrives in half the time.
    s.fadeRate = 1 / seconds;
  }
}

// There is a single slot, so a later call replaces the clip waiting in it.
void LegacyAnimation::PlayQueued(std::string name) {
  if (!isPlaying()) Play(name);
  else queued_ = name;
}

bool LegacyAnimation::isPlaying() const {
  for (const auto& s : states_)
    if (s.enabled) return true;
  return false;
}

bool LegacyAnimation::isPlaying(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return s.enabled;
  return false;
}

// Maps the state's running time into the clip without changing it; looping clips let s.time grow
// past their length.
float LegacyAnimation::sampleTime(const LegacyClipState& s) const {
  const float len = s.length;
  if (len <= 0) return 0;
  switch (s.wrapMode) {
    case WrapMode::Loop: {
      // fmod keeps the sign, so reverse play needs the shift: length 2 and time -0.5 give 1.5.
      float t = std::fmod(s.time, len);
      return t < 0 ? t + len : t;
    }
    case WrapMode::PingPong: {
      // One round trip is twice the length: with length 2, time 3 is on the way back and gives 1.
      float t = std::fmod(std::abs(s.time), 2 * len);
      return t > len ? 2 * len - t : t;
    }
    default:
      return std::clamp(s.time, 0.f, len);
  }
}

// targetPaths_ and targetCache_ run in parallel. A path whose reference is empty is looked up
// again on each call, so an object that appears later is picked up.
Transform* LegacyAnimation::target(const std::string& path) {
  size_t i = 0;
  while (i < targetPaths_.size() && targetPaths_[i] != path) ++i;
  if (i == targetPaths_.size()) {
    targetPaths_.push_back(path);
    targetCache_.emplace_back();
  }
  if (Transform* t = targetCache_[i].get()) return t;
  GameObject* go = path.empty() ? &gameObject() : gameObject().findChild(path);
  if (!go) {
    reportOnce("no object \"" + path + "\" to animate");
    return nullptr;
  }
  targetCache_[i] = &go->transform();
  return targetCache_[i].get();
}

void LegacyAnimation::Sample() {
  ensureStates();
  std::vector<std::pair<Transform*, PoseMix>> mixes;
  for (size_t i = 0; i < states_.size(); ++i) {
    const LegacyClipState& s = states_[i];
    if (!s.enabled || s.weight <= 0) continue;
    const float at = sampleTime(s);
    for (const auto& track : clips[i].tracks) {
      Transform* t = target(track.path);
      if (!t) continue;
      // Grouped by transform, not by path or clip, so all that drives one object is blended before
      // a single write.
      auto it = std::find_if(mixes.begin(), mixes.end(), [&](const auto& m) { return m.first == t; });
      if (it == mixes.end()) it = mixes.emplace(mixes.end(), t, PoseMix{});
      // PoseMix divides by the total weight, so a clip playing alone shows its full pose even at
      // weight 0.3.
      it->second.add(track.sample(at), s.weight);
    }
  }
  for (auto& [t, mix] : mixes) applyPose(*t, mix.result());
}

void LegacyAnimation::start() {
  started_ = true;
  if (playAutomatically && !clip.empty()) Play(clip);
}

// Before start() has run this does nothing, which leaves the first play to start().
void LegacyAnimation::onEnable() {
  if (started_ && playAutomatically && !clip.empty()) Play(clip);
}

void LegacyAnimation::lateUpdate() {
  ensureStates();
  const float dt = Time::deltaTime();
  std::vector<LegacyClipState*> ended;
  bool any = false;
  for (auto& s : states_) {
    if (s.fadeRate > 0) {
      const float stepBy = s.fadeRate * dt;
      // min and max stop exactly on the target, which makes the equality test below reliable.
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + stepBy)
                                           : std::max(s.targetWeight, s.weight - stepBy);
      if (s.weight == s.targetWeight) {
        s.fadeRate = 0;
        if (s.weight <= 0) {
          s.enabled = false;
          s.time = 0;
        }
      }
    }
    if (!s.enabled) continue;
    any = true;
    s.time += dt * s.speed;
    // Only noted here, because Sample skips disabled states and the final pose would be lost. A
    // negative time is the end of a clip played in reverse.
    if (s.wrapMode == WrapMode::Once && (s.time >= s.length || s.time < 0)) ended.push_back(&s);
  }
  if (any) Sample();
  for (LegacyClipState* s : ended) {
    s->enabled = false;
    s->time = 0;
  }
  if (!queued_.empty() && !isPlaying()) {
    const std::string next = std::move(queued_);
    // Emptied before Play so the clip starts once. Play only sets its state; its first pose is
    // written on the next frame.
    queued_.clear();
    Play(next);
  }
}

void LegacyAnimation::reflect(Reflector<LegacyAnimation>& r) {
  r.field("clips", &LegacyAnimation::clips)
      .field("clip", &LegacyAnimation::clip)
      .field("playAutomatically", &LegacyAnimation::playAutomatically)
      .field("wrapMode", &LegacyAnimation::wrapMode)
      .method("Play", static_cast<bool (LegacyAnimation::*)(std::string)>(&LegacyAnimation::Play))
      .method("Stop", static_cast<void (LegacyAnimation::*)()>(&LegacyAnimation::Stop))
      .method("PlayQueued", &LegacyAnimation::PlayQueued)
      .method("Sample", &LegacyAnimation::Sample);
}
REGISTER_COMPONENT(LegacyAnimation)

}  // namespace engine
