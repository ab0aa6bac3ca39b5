#pragma once
// A cutscene: tracks laid along one time line, played in game time (or in
// real frame time with unscaledTime, so it runs on while the game's time
// scale is 0).
//
//   activation tracks  an object is on while start <= t < end of one of its
//                      clips and off otherwise; when the cutscene ends its
//                      state follows `whenDone` (Hold keeps what the end shows,
//                      a clip reaching the very end counting as still on);
//   transform tracks   keyframes of a transform (see Keyframes.h), times
//                      counted from the start of the cutscene;
//   signals            an Event<> raised when playback passes its time, once
//                      per play; a jump (setTime, timeToEnd) skips the signals
//                      it passes unless they are marked fireWhenSkipped.
//
// The player moves on in lateUpdate. When it reaches the end it stops
// (wrap None: isPlaying() turns false and onStopped is raised once), holds
// the last frame and goes on playing (Hold), or starts over (Loop). Stop()
// also raises onStopped when something was playing or paused; Pause() does not.
// Stopping or reaching the end puts the time back to 0, ready to play again.
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"

namespace engine {

enum class TimelineWrap { None, Hold, Loop };
enum class ActivationEnd { Hold, Inactive, Active, Revert };

struct ActivationClip {
  float start = 0;
  float end = 1;
  static void reflect(Reflector<ActivationClip>& r);
};

struct ActivationTrack {
  Ref<GameObject> target;
  std::vector<ActivationClip> clips;
  ActivationEnd whenDone = ActivationEnd::Hold;
  static void reflect(Reflector<ActivationTrack>& r);
};

struct TransformTrack : TransformKeys {
  Ref<Transform> target;
  static void reflect(Reflector<TransformTrack>& r);
};

struct TimelineSignal {
  float time = 0;
  bool fireWhenSkipped = false;
  Event<> onSignal;
  static void reflect(Reflector<TimelineSignal>& r);
};

class TimelinePlayer : public Component {
 public:
  float duration = 0;       // seconds; 0: up to the end of the last track
  bool playOnAwake = true;  // plays when it first starts, and whenever it is switched on again
  bool unscaledTime = false;
  TimelineWrap wrapMode = TimelineWrap::None;
  std::vector<ActivationTrack> activationTracks;
  std::vector<TransformTrack> transformTracks;
  std::vector<TimelineSignal> signals;
  Event<> onStopped;

  // Starts from the current time (0 after a stop), or resumes after a pause.
  void Play();
  void Pause();
  void Resume();
  void Stop();
  // Jumps; the tracks show the new time at once.
  void setTime(double seconds);
  void timeToEnd();

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  float length() const;

  void start() override;
  void onEnable() override;
  void lateUpdate() override;
  static void reflect(Reflector<TimelinePlayer>& r);

 private:
  void evaluate(double t, bool atEnd);
  void fireSignals(double from, double to, bool includeEnd);
  void applyWhenDone();
  void rememberStates();

  double time_ = 0;
  bool started_ = false;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<bool> fired_;        // per signal, this play
  std::vector<bool> startStates_;  // per activation track, before this play
};

}  // namespace engine
