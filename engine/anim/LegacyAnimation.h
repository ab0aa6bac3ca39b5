#pragma once
// Named clips played directly, without a state machine. Each clip has a
// state: weight, enabled, speed, time (or normalised time) and wrap mode.
// Every frame (lateUpdate) enabled states move on by game time x speed,
// weights glide towards their cross-fade targets, and the pose of every
// enabled clip with weight above 0 is applied, mixed by weight.
//
// Sample() applies the pose of the states as they stand, at once; a caller
// that holds a clip at a chosen normalised time (a pose stepper) sets the
// state's speed to 0 so the frame does not move it on.
//
// Wrap modes: Once stops the clip at its end (its last pose stays) and puts
// its time back to 0; Loop wraps; PingPong runs back and forth; ClampForever
// holds the last pose and keeps playing. Default takes the component's mode.
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct LegacyClip {
  std::string name;
  float length = 0;  // seconds; 0: up to its last key
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimTrack> tracks;
  static void reflect(Reflector<LegacyClip>& r);
};

struct LegacyClipState {
  std::string name;
  float weight = 0;
  bool enabled = false;
  float speed = 1;
  float time = 0;                      // seconds
  float length = 0;                    // from the clip
  WrapMode wrapMode = WrapMode::Once;  // from the clip, or the component's

  float normalizedTime() const { return length > 0 ? time / length : 0.f; }
  void setNormalizedTime(float t) { time = t * length; }

 private:
  friend class LegacyAnimation;
  float targetWeight = 0;
  float fadeRate = 0;  // weight per second; 0: no fade under way
};

class LegacyAnimation : public Component {
 public:
  std::vector<LegacyClip> clips;
  std::string clip;  // played when it first starts and whenever it comes on again, if playAutomatically
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Once;

  // The state of a clip; null when there is no clip of that name.
  LegacyClipState* state(const std::string& name);
  std::vector<std::string> clipNames() const;

  // Plays the clip alone (the others stop); a clip already playing goes on
  // from where it is. False when there is no such clip.
  bool Play(std::string name);
  bool Play();
  void Stop();
  void Stop(const std::string& name);
  // Fades the clip in to weight 1 and the others out over `seconds`.
  void CrossFade(const std::string& name, float seconds = 0.3f);
  // Plays the clip when the clips playing now have ended (at once if none).
  void PlayQueued(std::string name);
  bool isPlaying() const;
  bool isPlaying(const std::string& name) const;
  void Sample();

  void start() override;
  void onEnable() override;
  void lateUpdate() override;
  static void reflect(Reflector<LegacyAnimation>& r);

 private:
  void ensureStates();
  const LegacyClip* clipNamed(const std::string& name) const;
  float sampleTime(const LegacyClipState& s) const;
  Transform* target(const std::string& path);
  void reportOnce(const std::string& message);

  std::vector<LegacyClipState> states_;
  std::vector<Ref<Transform>> targetCache_;
  std::vector<std::string> targetPaths_;
  std::string queued_;
  bool started_ = false;
  std::vector<std::string> reported_;
};

}  // namespace engine
