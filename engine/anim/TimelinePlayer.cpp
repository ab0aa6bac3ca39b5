/*
 * Drives object switching, transforms and signals from one clock, time_. Play records the starting
 * states and clears the fired flags; each lateUpdate then moves the clock, evaluates the tracks
 * and raises the signals in the stretch just crossed, with wrapMode deciding what happens at the
 * end. playing_ and paused_ are never both true. Signal handlers may call back into the player, so
 * flags and clock are brought up to date before handlers run.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

ENGINE_ENUM(engine::TimelineWrap, {"None", engine::TimelineWrap::None}, {"Hold", engine::TimelineWrap::Hold},
            {"Loop", engine::TimelineWrap::Loop});
ENGINE_ENUM(engine::ActivationEnd, {"Hold", engine::ActivationEnd::Hold}, {"Inactive", engine::ActivationEnd::Inactive},
            {"Active", engine::ActivationEnd::Active}, {"Revert", engine::ActivationEnd::Revert});

namespace engine {

void ActivationClip::reflect(Reflector<ActivationClip>& r) {
  r.field("start", &ActivationClip::start).field("end", &ActivationClip::end);
}

void ActivationTrack::reflect(Reflector<ActivationTrack>& r) {
  r.field("target", &ActivationTrack::target)
      .field("clips", &ActivationTrack::clips)
      .field("whenDone", &ActivationTrack::whenDone);
}

void TransformTrack::reflect(Reflector<TransformTrack>& r) {
  r.field("target", &TransformTrack::target).base<TransformKeys>();
}

void TimelineSignal::reflect(Reflector<TimelineSignal>& r) {
  r.field("time", &TimelineSignal::time)
      .field("fireWhenSkipped", &TimelineSignal::fireWhenSkipped)
      .field("onSignal", &TimelineSignal::onSignal);
}

float TimelinePlayer::length() const {
  if (duration > 0) return duration;
  float end = 0;
  for (const auto& t : activationTracks)
    for (const auto& c : t.clips) end = std::max(end, c.end);
  for (const auto& t : transformTracks) end = std::max(end, t.endTime());
  for (const auto& s : signals) end = std::max(end, s.time);
  return end;
}

void TimelinePlayer::rememberStates() {
  startStates_.clear();
  for (const auto& t : activationTracks) {
    // A track without a target still gets an entry, which keeps the indices in step with
    // activationTracks.
    GameObject* go = t.target.get();
    startStates_.push_back(go && go->activeSelf());
  }
}

void TimelinePlayer::evaluate(double t, bool atEnd) {
  const double len = length();
  for (const auto& track : activationTracks) {
    GameObject* go = track.target.get();
    if (!go) continue;
    bool on = false;
    // Clips are half-open, so at a shared boundary the earlier one is over. At the end of the
    // timeline that would switch objects off on the last frame: with length 5, a clip from 2 to 5
    // is off at t = 5 unless atEnd is set. Clips that end sooner are not affected.
    for (const auto& c : track.clips) on = on || (t >= c.start && (t < c.end || (atEnd && c.end >= len && t <= c.end)));
    if (go->activeSelf() != on) go->setActive(on);
  }
  for (const auto& track : transformTracks)
    if (Transform* tr = track.target.get()) applyPose(*tr, track.sample(static_cast<float>(t)));
}

void TimelinePlayer::applyWhenDone() {
  for (size_t i = 0; i < activationTracks.size(); ++i) {
    const auto& track = activationTracks[i];
    GameObject* go = track.target.get();
    if (!go) continue;
    switch (track.whenDone) {
      case ActivationEnd::Hold:
        break;
      case ActivationEnd::Inactive:
        go->setActive(false);
        break;
      case ActivationEnd::Active:
        go->setActive(true);
        break;
      case ActivationEnd::Revert:
        // A track added since Play has no recorded state and is left as it is.
        if (i < startStates_.size()) go->setActive(startStates_[i]);
        break;
    }
  }
}

// Raises, in time order, the signals not yet raised this play whose time
// lies in [from, to), or [from, to] at the end.
void TimelinePlayer::fireSignals(double from, double to, bool includeEnd) {
  // Keeps existing flags and gives signals added during play an unset one.
  fired_.resize(signals.size(), false);
  std::vector<size_t> due;
  for (size_t i = 0; i < signals.size(); ++i) {
    const double t = signals[i].time;
    // The half-open range gives a signal on a frame boundary to one frame only: at 0.1 it belongs
    // to 0.1..0.2, not to 0..0.1.
    if (!fired_[i] && t >= from && (t < to || (includeEnd && t <= to))) due.push_back(i);
  }
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return signals[a].time < signals[b].time; });
  // Marked before any handler runs, so a handler that moves the clock does not get the same
  // signals raised again.
  for (size_t i : due) fired_[i] = true;
  for (size_t i : due)
    if (i < signals.size()) signals[i].onSignal.invoke();
}

// Starts from time_ as it stands, so a time set while stopped is honoured. The states must be
// recorded before evaluate, which may switch the very objects they describe.
void TimelinePlayer::Play() {
  if (paused_) return Resume();
  if (playing_) return;
  rememberStates();
  fired_.assign(signals.size(), false);
  playing_ = true;
  evaluate(time_, false);
}

void TimelinePlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

// Unlike a fresh Play, this keeps the fired flags and the recorded states, so Revert still goes
// back to the state before the timeline began.
void TimelinePlayer::Resume() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
}

void TimelinePlayer::Stop() {
  const bool was = playing_ || paused_;
  playing_ = paused_ = false;
  time_ = 0;
  // A player that was already stopped only has its clock reset; onStopped is not raised again.
  if (!was) return;
  applyWhenDone();
  onStopped.invoke();
}

// Jumps the clock. Going forward, signals passed over count as fired, but only those with
// fireWhenSkipped are raised. A jump from 1 to 5 skips a signal at 3, while one at exactly 5 is
// left for the next lateUpdate.
void TimelinePlayer::setTime(double seconds) {
  const double len = length();
  const double to = std::clamp(seconds, 0.0, len);
  const double from = time_;
  fired_.resize(signals.size(), false);
  if (to >= from) {
    std::vector<size_t> skipped;
    for (size_t i = 0; i < signals.size(); ++i) {
      const double t = signals[i].time;
      if (!fired_[i] && t >= from && t < to) skipped.push_back(i);
    }
    std::stable_sort(skipped.begin(), skipped.end(),
                     [&](size_t a, size_t b) { return signals[a].time < signals[b].time; });
    for (size_t i : skipped) fired_[i] = true;
    time_ = to;
    for (size_t i : skipped)
      if (i < signals.size() && signals[i].fireWhenSkipped) signals[i].onSignal.invoke();
  } else {
    for (size_t i = 0; i < signals.size(); ++i)
      if (signals[i].time >= to) fired_[i] = false;  // they come round again
    time_ = to;
  }
  // Reads time_ again rather than `to`, since a handler may have moved it. While stopped, only the
  // clock changes.
  if (playing_ || paused_) evaluate(time_, time_ >= len);
}

// Signals at the very end stay pending; if playing, the next lateUpdate raises them and applies
// the wrap mode.
void TimelinePlayer::timeToEnd() { setTime(length()); }

void TimelinePlayer::start() {
  started_ = true;
  if (playOnAwake && !playing_ && !paused_) Play();
}

// A paused timeline stays paused when its object comes on again.
void TimelinePlayer::onEnable() {
  if (started_ && playOnAwake && !playing_ && !paused_) Play();
}

void TimelinePlayer::lateUpdate() {
  if (!playing_) return;
  const double dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const double from = time_;
  const double len = length();
  const double to = from + dt;
  if (to < len) {
    time_ = to;
    // Evaluated first, so handlers see the objects as they are at the new time.
    evaluate(to, false);
    fireSignals(from, to, false);
    return;
  }
  switch (wrapMode) {
    // playing_ stays true, so this runs again on each later frame; the fired flags keep the end
    // signals from repeating.
    case TimelineWrap::Hold:
      time_ = len;
      evaluate(len, true);
      fireSignals(from, len, true);
      break;
    case TimelineWrap::Loop: {
      // The old lap's signals must go out before the flags are cleared for the new one. With
      // length 5, reaching 5.2 raises those up to and including 5, then those from 0 up to 0.2.
      fireSignals(from, len, true);
      const double wrapped = len > 0 ? std::fmod(to, len) : 0.0;
      fired_.assign(signals.size(), false);
      time_ = wrapped;
      evaluate(wrapped, false);
      fireSignals(0, wrapped, false);
      break;
    }
    case TimelineWrap::None:
      time_ = len;
      evaluate(len, true);
      fireSignals(from, len, true);
      if (!playing_) break;  // a signal stopped it already
      // State is reset before onStopped, so a handler can call Play and begin again from 0.
      playing_ = false;
      time_ = 0;
      applyWhenDone();
      onStopped.invoke();
      break;
  }
}

void TimelinePlayer::reflect(Reflector<TimelinePlayer>& r) {
  r.field("duration", &TimelinePlayer::duration)
      .field("playOnAwake", &TimelinePlayer::playOnAwake)
      .field("unscaledTime", &TimelinePlayer::unscaledTime)
      .field("wrapMode", &TimelinePlayer::wrapMode)
      .field("activationTracks", &TimelinePlayer::activationTracks)
      .field("transformTracks", &TimelinePlayer::transformTracks)
      .field("signals", &TimelinePlayer::signals)
      .field("onStopped", &TimelinePlayer::onStopped)
      .method("Play", &TimelinePlayer::Play)
      .method("Pause", &TimelinePlayer::Pause)
      .method("Resume", &TimelinePlayer::Resume)
      .method("Stop", &TimelinePlayer::Stop)
      .method("timeToEnd", &TimelinePlayer::timeToEnd)
      .method("setTime", &TimelinePlayer::setTime);
}
REGISTER_COMPONENT(TimelinePlayer)

}  // namespace engine
