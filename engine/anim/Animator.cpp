/*
 * Runs a state machine that poses scene objects from keyframe tracks. lateUpdate drives step,
 * which moves the clock on, may take one transition through enter, and ends in pose, which writes
 * the transforms. Starting is lazy: the Play, CrossFade and Set calls and step all go through
 * ensureStarted, which copies the declared defaults into values_ and picks the first state. The
 * const getters cannot start the machine, so before that they mostly answer from the declared
 * data. current_ is an index into states, so reordering or removing states while running changes
 * what it means.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

// These strings are the spellings used in scene data, so renaming one breaks the scenes that use
// it.
ENGINE_ENUM(engine::AnimatorParameterType, {"Float", engine::AnimatorParameterType::Float},
            {"Int", engine::AnimatorParameterType::Int}, {"Bool", engine::AnimatorParameterType::Bool},
            {"Trigger", engine::AnimatorParameterType::Trigger});
ENGINE_ENUM(engine::AnimatorConditionMode, {"If", engine::AnimatorConditionMode::If},
            {"IfNot", engine::AnimatorConditionMode::IfNot}, {"Greater", engine::AnimatorConditionMode::Greater},
            {"Less", engine::AnimatorConditionMode::Less}, {"Equals", engine::AnimatorConditionMode::Equals},
            {"NotEqual", engine::AnimatorConditionMode::NotEqual});

namespace engine {

void AnimatorParameter::reflect(Reflector<AnimatorParameter>& r) {
  r.field("name", &AnimatorParameter::name)
      .field("type", &AnimatorParameter::type)
      .field("default", &AnimatorParameter::defaultValue);
}

void AnimatorCondition::reflect(Reflector<AnimatorCondition>& r) {
  r.field("parameter", &AnimatorCondition::parameter)
      .field("mode", &AnimatorCondition::mode)
      .field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::reflect(Reflector<AnimatorTransition>& r) {
  r.field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("conditions", &AnimatorTransition::conditions)
      .field("hasExitTime", &AnimatorTransition::hasExitTime)
      .field("exitTime", &AnimatorTransition::exitTime)
      .field("duration", &AnimatorTransition::duration);
}

void AnimatorState::reflect(Reflector<AnimatorState>& r) {
  r.field("name", &AnimatorState::name)
      .field("length", &AnimatorState::length)
      .field("loop", &AnimatorState::loop)
      .field("speed", &AnimatorState::speed)
      .field("tracks", &AnimatorState::tracks);
}

// The list of reported messages is not cleared by a reset, so a fault met on every step logs one
// line per animator.
void Animator::reportOnce(const std::string& message) {
  if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
  reported_.push_back(message);
  Log::error("Animator on " + gameObject().path() + ": " + message);
}

// With duplicate names the first state wins. The pointer leads into states and dies if that vector
// reallocates.
const AnimatorState* Animator::stateNamed(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::hasState(const std::string& name) const { return stateNamed(name) != nullptr; }

// The result is above zero in every case, which lets normalizedTime divide by it and pose take a
// remainder with it.
float Animator::lengthOf(const AnimatorState& s) const {
  if (s.length > 0) return s.length;
  float end = 0;
  for (const auto& t : s.tracks) end = std::max(end, t.endTime());
  return end > 0 ? end : 1.f;
}

void Animator::resetToDefaults() {
  values_.clear();
  for (const auto& p : parameters) values_[p.name] = {p.type, p.defaultValue};
  current_ = -1;
  time_ = 0;
  fading_ = false;
  const AnimatorState* first = defaultState.empty() ? nullptr : stateNamed(defaultState);
  // A wrong default name is logged and the first state is used instead; with no states at all,
  // current_ stays -1 and step does nothing.
  if (!defaultState.empty() && !first) reportOnce("no state \"" + defaultState + "\"");
  if (!first && !states.empty()) first = &states.front();
  if (first) current_ = static_cast<int>(first - states.data());
  ready_ = true;
}

void Animator::ensureStarted() {
  if (!ready_) resetToDefaults();
}

// The machine starts on first use, so that code may fill in states and
// parameters after adding the component.
void Animator::onEnable() {
  // On the first enabling the flag is still false, so a state already chosen by Play is kept.
  if (resetOnEnable_) ready_ = false;
  resetOnEnable_ = false;
}

// The choice is made at the moment of switching off; changing keepStateOnDisable while the
// animator is off has no effect on the next enabling.
void Animator::onDisable() { resetOnEnable_ = !keepStateOnDisable; }

// s must be an element of states, since its index comes from pointer subtraction. Entering a 2 s
// state at normalised time 0.5 sets time_ to 1. Nothing is posed here; that waits for pose.
void Animator::enter(const AnimatorState& s, float normalizedTime, float fadeSeconds) {
  current_ = static_cast<int>(&s - states.data());
  time_ = normalizedTime * lengthOf(s);
  fading_ = fadeSeconds > 0;
  fadeTime_ = 0;
  fadeLength_ = fadeSeconds;
  fadeFrom_.clear();
  if (!fading_) return;
  for (const auto& track : s.tracks) {
    Transform* t = target(track.path);
    // An object that cannot be found still gets an entry, because pose matches fadeFrom_ to the
    // tracks by index.
    fadeFrom_.push_back(t ? capturePose(*t, track.sample(0)) : Pose{});
  }
}

void Animator::Play(std::string state) { Play(state, 0); }

void Animator::Play(const std::string& state, float normalizedTime) {
  ensureStarted();
  const AnimatorState* s = stateNamed(state);
  if (!s) return reportOnce("no state \"" + state + "\"");
  enter(*s, normalizedTime, 0);
}

void Animator::CrossFade(const std::string& state, float seconds) {
  ensureStarted();
  const AnimatorState* s = stateNamed(state);
  if (!s) return reportOnce("no state \"" + state + "\"");
  if (fading_ && current_ == static_cast<int>(s - states.data())) return;  // already on its way there
  enter(*s, 0, seconds);
}

// Starting first matters: a value written before the start would be wiped when resetToDefaults
// refills values_. The pointer is for immediate use, as a reset invalidates it.
Animator::Value* Animator::param(const std::string& name, const char* what) {
  ensureStarted();
  auto it = values_.find(name);
  if (it != values_.end()) return &it->second;
  reportOnce(std::string(what) + ": no parameter \"" + name + "\"");
  return nullptr;
}

// After a re-enable that resets, values_ still holds the old numbers until the restart, so ready_
// is checked before looking there.
std::optional<Animator::Value> Animator::valueOf(const std::string& name) const {
  if (ready_) {
    if (auto it = values_.find(name); it != values_.end()) return it->second;
    return std::nullopt;
  }
  for (const auto& p : parameters)  // not started (again) yet: the declared default
    if (p.name == name) return Value{p.type, p.defaultValue};
  return std::nullopt;
}

bool Animator::hasParameter(const std::string& name) const { return valueOf(name).has_value(); }

void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = param(name, "SetBool")) v->number = value ? 1.f : 0.f;
}
// All types share one float, so whole numbers beyond 16777216 may be rounded.
void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = param(name, "SetInteger")) v->number = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = param(name, "SetFloat")) v->number = value;
}
void Animator::SetTrigger(std::string name) {
  if (Value* v = param(name, "SetTrigger")) v->number = 1;
}
void Animator::ResetTrigger(std::string name) {
  if (Value* v = param(name, "ResetTrigger")) v->number = 0;
}
bool Animator::GetBool(const std::string& name) const {
  auto v = valueOf(name);
  return v && v->number != 0;
}
int Animator::GetInteger(const std::string& name) const {
  auto v = valueOf(name);
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
  return v ? static_cast<int>(std::lround(v->number)) : 0;
}
float Animator::GetFloat(const std::string& name) const {
  auto v = valueOf(name);
  return v ? v->number : 0.f;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  if (!ready_) {  // not started yet: where it will start
    if (const AnimatorState* d = stateNamed(defaultState)) return d->name;
    return states.empty() ? none : states.front().name;
  }
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

float Animator::normalizedTime() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
  return time_ / lengthOf(states[current_]);
}

// All conditions must hold, so an empty list passes; an unknown parameter fails the transition
// without a log line.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    auto v = valueOf(c.parameter);
    if (!v) return false;
    const bool integer = v->type == AnimatorParameterType::Int;
    // For an Int both sides are rounded, so 2 equals a threshold of 2.4. Greater and Less use the
    // unrounded threshold.
    const bool equal = integer ? std::lround(v->number) == std::lround(c.threshold) : v->number == c.threshold;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v->number != 0;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v->number == 0;
        break;
      case AnimatorConditionMode::Greater:
        ok = v->number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v->number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = equal;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = !equal;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Goes by the parameter's type, not the condition's mode. Call it only once the transition is
// certain, or a trigger is lost for nothing.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    auto it = values_.find(c.parameter);
    if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.number = 0;
  }
}

Transform* Animator::target(const std::string& path) {
  Ref<Transform>& ref = targets_[path];
  // A found object is cached; a failed search is repeated on the next call, so an object added
  // later is picked up.
  if (Transform* t = ref.get()) return t;
  GameObject* go = path.empty() ? &gameObject() : gameObject().findChild(path);
  if (!go) {
    reportOnce("no object \"" + path + "\" to animate");
    return nullptr;
  }
  ref = &go->transform();
  return ref.get();
}

void Animator::step(float seconds) {
  ensureStarted();
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
  const float dt = seconds * speed;
  const AnimatorState& s = states[current_];
  time_ += dt * s.speed;
  if (fading_) {
    // The fade runs on the animator's speed alone, not the state's.
    fadeTime_ += dt;
    if (fadeTime_ >= fadeLength_) fading_ = false;
  }
  if (!fading_) {
    for (const auto& t : transitions) {
      // A named source must match the current state; an empty one is skipped only when the target
      // is the current state.
      if (!t.from.empty() ? t.from != s.name : t.to == s.name) continue;
      // Without this, a transition with neither conditions nor an exit time would fire at once.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      // time_ is not wrapped for loops, so an exit time of 3 means three full rounds.
      if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
      if (!conditionsHold(t)) continue;
      const AnimatorState* next = stateNamed(t.to);
      // Checked before the triggers are consumed, so a bad target leaves them set for later
      // transitions in the list.
      if (!next) {
        reportOnce("no state \"" + t.to + "\" for a transition");
        continue;
      }
      consumeTriggers(t);
      enter(*next, 0, t.duration);
      break;
    }
  }
  // Reads current_ afresh, so a state entered just above is posed in this same step, at its start.
  pose();
}

// Needs a valid current_, which step has checked.
void Animator::pose() {
  const AnimatorState& s = states[current_];
  const float len = lengthOf(s);
  float at = time_;
  if (s.loop) {
    at = std::fmod(at, len);
    // fmod keeps the sign, so playing backwards needs this: -0.5 s in a 2 s loop becomes 1.5.
    if (at < 0) at += len;
  } else {
    at = std::clamp(at, 0.f, len);
  }
  // 0.05 s into a 0.2 s fade gives a weight of 0.25; on the step that starts a fade it is 0, the
  // captured pose.
  const float w = fading_ && fadeLength_ > 0 ? std::clamp(fadeTime_ / fadeLength_, 0.f, 1.f) : 1.f;
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    Transform* t = target(s.tracks[i].path);
    if (!t) continue;
    Pose p = s.tracks[i].sample(at);
    if (fading_ && i < fadeFrom_.size()) p = blendPose(fadeFrom_[i], p, w);
    applyPose(*t, p);
  }
}

void Animator::lateUpdate() { step(Time::deltaTime()); }

// Play has two overloads, so the cast picks the one taking just a name.
void Animator::reflect(Reflector<Animator>& r) {
  r.field("parameters", &Animator::parameters)
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .method("Play", static_cast<void (Animator::*)(std::string)>(&Animator::Play))
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger);
}
REGISTER_COMPONENT(Animator)

}  // namespace engine
