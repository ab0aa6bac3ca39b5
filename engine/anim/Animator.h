#pragma once
// A state machine of named states with parameters, as scene data:
//
//   { "type": "Animator", "defaultState": "Closed",
//     "parameters": [ {"name": "Open", "type": "Trigger"} ],
//     "states": [ {"name": "Closed"},
//                 {"name": "Opening", "tracks": [ {"path": "Door",
//                     "rotation": [ {"time": 0, "value": [0, 0, 0]},
//                                   {"time": 1, "value": [0, 90, 0], "ease": "InOutSine"} ] } ]} ],
//     "transitions": [ {"from": "Closed", "to": "Opening",
//                       "conditions": [ {"parameter": "Open", "mode": "If"} ], "duration": 0.2} ] }
//
// Each frame, after the updates, timed calls and routines (in lateUpdate),
// the current state's time moves on by the frame's game time x speed x the
// state's speed, the first transition whose conditions hold (in list order)
// is taken, and the state's tracks pose their objects. A transition from ""
// may leave any state (but never re-enters the state it goes to). Taking a
// transition uses up the triggers in its conditions. Transitions are not
// looked at while a cross-fade is still blending.
//
// A state lasts `length` seconds, or as long as its last key; a state with
// neither lasts one second. Its normalised time is elapsed / length: past 1
// it keeps counting (a looping state wraps its pose; a non-looping one holds
// the last). Play starts a state over at once; CrossFade starts it over and
// blends its pose in from the pose the objects have at the call.
//
// Switching the animator (or its object) on returns it to its default state
// and its parameters to their defaults, unless keepStateOnDisable is set.
// Unknown states and parameters are logged as errors and ignored.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bool and trigger: non-zero is set
  static void reflect(Reflector<AnimatorParameter>& r);
};

// If / IfNot: a bool or trigger is set / clear. Greater, Less, Equals,
// NotEqual compare an int or float with the threshold.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void reflect(Reflector<AnimatorCondition>& r);
};

struct AnimatorTransition {
  std::string from;  // "" for any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of `from` it waits for
  float duration = 0;  // cross-fade seconds; 0 cuts
  static void reflect(Reflector<AnimatorTransition>& r);
};

struct AnimatorState {
  std::string name;
  float length = 0;  // seconds; 0: up to its last key (one second without keys)
  bool loop = false;
  float speed = 1;
  std::vector<AnimTrack> tracks;
  static void reflect(Reflector<AnimatorState>& r);
};

class Animator : public Component {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" for the first state
  float speed = 1;
  bool keepStateOnDisable = false;

  void Play(std::string state);
  void Play(const std::string& state, float normalizedTime);
  void CrossFade(const std::string& state, float seconds);

  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(std::string name);
  void ResetTrigger(std::string name);
  bool GetBool(const std::string& name) const;  // also whether a trigger is set
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool hasParameter(const std::string& name) const;
  bool hasState(const std::string& name) const;

  const std::string& currentState() const;
  bool isInState(const std::string& name) const { return currentState() == name; }
  float normalizedTime() const;
  bool isInTransition() const { return fading_; }

  // One step of the machine by `seconds` of game time (lateUpdate calls it).
  void step(float seconds);

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  static void reflect(Reflector<Animator>& r);

 private:
  struct Value {
    AnimatorParameterType type;
    float number = 0;
  };
  const AnimatorState* stateNamed(const std::string& name) const;
  float lengthOf(const AnimatorState& s) const;
  void resetToDefaults();
  void ensureStarted();
  void enter(const AnimatorState& s, float normalizedTime, float fadeSeconds);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  Value* param(const std::string& name, const char* what);
  std::optional<Value> valueOf(const std::string& name) const;
  Transform* target(const std::string& path);
  void pose();
  void reportOnce(const std::string& message);

  std::unordered_map<std::string, Value> values_;
  std::unordered_map<std::string, Ref<Transform>> targets_;
  int current_ = -1;  // index into states
  float time_ = 0;    // seconds in the current state
  bool fading_ = false;
  float fadeTime_ = 0, fadeLength_ = 0;
  std::vector<Pose> fadeFrom_;  // per track of the current state
  bool ready_ = false;
  bool resetOnEnable_ = false;
  std::vector<std::string> reported_;
};

}  // namespace engine
