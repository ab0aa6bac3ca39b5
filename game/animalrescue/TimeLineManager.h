#pragma once
// A rescue cutscene: plays the level's timeline with its subtitles and the
// skip button, and raises onComplete once when the timeline has stopped.
// Skipping (the skip button, or T on a keyboard) clicks, hides the button,
// fades out and 0.6 s later jumps the timeline to its end, so the cutscene
// completes in the next frames behind the dark, and the screen fades back
// in once it has; a second skip of the same cutscene is logged and changes
// nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Event.h"

namespace engine {
class TimelinePlayer;
template <class T>
class Reflector;
}  // namespace engine

// The props a cutscene uses and nothing else does.
struct Timeline {
  engine::Ref<engine::GameObject> timeLineobjects;
  static void reflect(engine::Reflector<Timeline>& r);
};

class TimeLineManager : public engine::Component {
 public:
  static constexpr int kSkipClip = 3;
  static constexpr float kSkipFadeSeconds = 0.6f;

  engine::Ref<engine::TimelinePlayer> playableDirector;
  Timeline currentTimeline;
  engine::Ref<engine::GameObject> dialogContainer;
  engine::Event<> onComplete;
  static TimeLineManager* Instance;
  bool startedPlaying = false;
  bool iscomplete = false;

  void PlayTimeline(engine::GameObject* asset);
  void PlayTimeLine();
  void SkipTimeline();
  void DisableTimeObjects();
  void AvtiveShootingControl();
  void FadeIn();
  void FadeOut();
  void FadeInOut();

  bool skipping() const { return skipping_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<TimeLineManager>& r);

 private:
  void play(bool subtitles);
  void complete();
  engine::Routine skip();
  bool skipping_ = false;
  int skipListener_ = 0;
};
