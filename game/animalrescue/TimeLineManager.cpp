/*
 * Plays a cutscene and reports its end. play() starts the timeline, update() polls it each frame,
 * and complete() tidies the interface and fires onComplete when playback has stopped. Skipping
 * takes the same way out: it fades the screen, jumps the timeline to its end and leaves update()
 * to notice, so onComplete runs in both cases.
 */
#include "game/animalrescue/TimeLineManager.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/animalrescue/GameManagerRescue.h"
#include "game/animalrescue/UIFader.h"
#include "game/animalrescue/UiManagerRescue.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

TimeLineManager* TimeLineManager::Instance = nullptr;

namespace {
void showSkip(bool on) {
  if (UiManagerRescue::Instance && UiManagerRescue::Instance->skippTimeLineButton)
    UiManagerRescue::Instance->skippTimeLineButton->gameObject().setActive(on);
}
}  // namespace

void Timeline::reflect(engine::Reflector<Timeline>& r) { r.field("timeLineobjects", &Timeline::timeLineobjects); }

void TimeLineManager::awake() { Instance = this; }

void TimeLineManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
  if (UiManagerRescue::Instance && UiManagerRescue::Instance->skippTimeLineButton && skipListener_)
    UiManagerRescue::Instance->skippTimeLineButton->onClick.removeListener(skipListener_);
}

void TimeLineManager::start() {
  // The skip button belongs to the interface, so a click counts only while this cutscene has
  // started and not completed. The handle is kept so that onDestroy() can remove the listener,
  // which captures this object.
  if (UiManagerRescue::Instance && UiManagerRescue::Instance->skippTimeLineButton)
    skipListener_ = UiManagerRescue::Instance->skippTimeLineButton->onClick.addListener([this] {
      if (startedPlaying && !iscomplete) SkipTimeline();
    });
}

void TimeLineManager::play(bool subtitles) {
  // With no timeline, startedPlaying is still set below, so the next update() finds nothing
  // playing and completes; whatever waits for onComplete is not left hanging.
  if (!playableDirector) {
    engine::Log::info("Cutscene " + gameObject().name + " has no timeline: it completes at once");
  } else {
    playableDirector->Play();
  }
  startedPlaying = true;
  if (subtitles && dialogContainer) dialogContainer->setActive(true);
  showSkip(true);
}

// The argument is unused. Mind the near-identical names: this one also shows the dialog container,
// while PlayTimeLine() does not.
void TimeLineManager::PlayTimeline(engine::GameObject*) { play(true); }
void TimeLineManager::PlayTimeLine() { play(false); }

void TimeLineManager::update() {
  if (startedPlaying && !iscomplete && !skipping_ && engine::Input::getKeyDown("t")) SkipTimeline();
  if (!startedPlaying || iscomplete) return;
  if (playableDirector && playableDirector->isPlaying()) return;
  complete();
}

void TimeLineManager::complete() {
  // Set before the event fires, so listeners already see a completed cutscene and update() does
  // not complete it again.
  iscomplete = true;
  if (dialogContainer) dialogContainer->setActive(false);
  showSkip(false);
  if (UiManagerRescue::Instance && UiManagerRescue::Instance->musicBtn && keys::Sound.get() > 0)
    UiManagerRescue::Instance->musicBtn->gameObject().setActive(true);
  if (!onComplete.empty()) onComplete.invoke();
  // A skip faded the screen out: the scene comes back behind the completed cutscene.
  if (skipping_) FadeIn();
}

void TimeLineManager::SkipTimeline() {
  // The fade takes time, so a second request can arrive before the cutscene has ended; it is only
  // logged and does not start another skip.
  if (skipping_ || iscomplete) {
    engine::Log::info("Cutscene " + gameObject().name + " is already skipped");
    return;
  }
  skipping_ = true;
  if (auto* s = game::SoundManager::Instance) s->PlayUiClipByID(kSkipClip);
  showSkip(false);
  FadeOut();
  startRoutine(skip());
}

engine::Routine TimeLineManager::skip() {
  co_await engine::wait(kSkipFadeSeconds);
  // The jump waits for the fade so that it is not seen. Nothing is completed here: update() does
  // that once the director no longer reports that it is playing.
  if (engine::TimelinePlayer* d = playableDirector.get()) {
    d->Pause();
    d->timeToEnd();
    d->Resume();
  }
}

void TimeLineManager::DisableTimeObjects() {
  if (currentTimeline.timeLineobjects) currentTimeline.timeLineobjects->setActive(false);
}

void TimeLineManager::AvtiveShootingControl() {
  if (GameManagerRescue::Instance) GameManagerRescue::Instance->CutSceneToShootingControl();
}

void TimeLineManager::FadeIn() { rescue::fadeIn(); }
void TimeLineManager::FadeOut() { rescue::fadeOut(); }
void TimeLineManager::FadeInOut() { rescue::fadeInOut(); }

void TimeLineManager::reflect(engine::Reflector<TimeLineManager>& r) {
  using T = TimeLineManager;
  r.field("playableDirector", &T::playableDirector)
      .field("currentTimeline", &T::currentTimeline)
      .field("dialogContainer", &T::dialogContainer)
      .field("onComplete", &T::onComplete)
      .field("startedPlaying", &T::startedPlaying)
      .field("iscomplete", &T::iscomplete)
      .method("PlayTimeline", &T::PlayTimeline)
      .method("PlayTimeLine", &T::PlayTimeLine)
      .method("SkipTimeline", &T::SkipTimeline)
      .method("DisableTimeObjects", &T::DisableTimeObjects)
      .method("AvtiveShootingControl", &T::AvtiveShootingControl)
      .method("FadeIn", &T::FadeIn)
      .method("FadeOut", &T::FadeOut)
      .method("FadeInOut", &T::FadeInOut);
}
REGISTER_COMPONENT(TimeLineManager)
