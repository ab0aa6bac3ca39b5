// The mission manager's screens: pause, resume, restart, next, the way to the
// menu, the time-out offer, the settings of the pause screen, the rewind
// resume and the mission's analytics events.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/LevelDataScript.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"
#include "game/missions/PauseSettings.h"
#include "game/missions/TruckCollision.h"
#include "game/shell/Keys.h"

using engine::Time;
using namespace missionrules;

namespace {
// Build index of the running scene. Restart and next both load this same index again, and the
// pause rules are looked up by it.
int activePosition() { return engine::SceneManager::get().activeBuildIndex(); }

engine::Routine adsResume() {
  mission::hideLargeBanner();
  mission::showAdsLoadingPanel(true);
  co_await engine::waitRealtime(0.25);
  mission::showInterstitial();
  co_await engine::waitRealtime(1.25);
  mission::showAdsLoadingPanel(false);
  Time::setTimeScale(1);
}
}  // namespace

// ---- pause and the screen buttons -------------------------------------------------

void GameManagerzz::PauseClick() {
  // The pause screen does not open over another screen (its button is put
  // away then; this holds for any other caller too).
  if (screenUp() || LevelClear || MissionFailed) return;
  sendMissionEvent(Moment::Pause);
  if (vehicleType() == kCarKind) showCamChangeButton(false);
  setActiveIf(PauseBtn, false);
  engine::AudioListener::setPause(true);
  isPause = true;
  // 0 during the pause, 1 again in Resume.
  MobileControlCounter = 0;
  clickSound();
  // Redraws the scheme buttons from the saved choice, so the pause screen opens with the right one
  // marked.
  applyControlScheme();
  IsAlreadyPaused = true;
  // Stays at 0 until something sets it back, so each way out of the pause (resume, restart, next,
  // menu) sets the scale to 1 itself.
  Time::setTimeScale(0);
}

// Takes back what PauseClick changed: time, sound, the pause flags and the button. A new change
// made there needs its opposite here.
void GameManagerzz::Resume() {
  mission::hideLargeBanner();
  mission::showInterstitial();
  Time::setTimeScale(1);
  IsAlreadyPaused = false;
  MobileControlCounter = 1;
  engine::AudioListener::setPause(false);
  setActiveIf(PauseBtn, true);
  setActiveIf(CameraBtn, true);
  // The pause view switched the timer off; it comes back with play.
  if (TimerOn) setActiveIf(TimerPanel, true);
  setActiveIf(PauseDialogue, false);
  sendMissionEvent(Moment::Resume);
  isPause = false;
  if (vehicleType() == kCarKind) showCamChangeButton(true);
  clickSound();
}

void GameManagerzz::RestartLevel() {
  Time::setTimeScale(1);
  IsAlreadyPaused = false;
  mission::hideLargeBanner();
  setActiveIf(LoadingPanel, true);
  mission::showInterstitial();
  // Belongs to the class and not to the scene, so it is cleared by hand before the level is loaded
  // again.
  TruckCollision::VehicleDropBool = false;
  sendMissionEvent(Moment::Restart);
  engine::SceneManager::get().loadSceneAsync(activePosition());
  if (vehicleType() == kCarKind) showCamChangeButton(true);
}

void GameManagerzz::Next() {
  Time::setTimeScale(1);
  IsAlreadyPaused = false;
  setActiveIf(LoadingPanel, true);
  engine::AudioListener::setPause(false);
  // Raised before the load, so the scene starts with the new number already stored: from level 4
  // the same scene is loaded again with 5 in the key.
  keys::CurrentLevel.add(1);
  engine::SceneManager::get().loadScene(activePosition());
  mission::hideLargeBanner();
  mission::showInterstitial();
}

void GameManagerzz::MainMenu() {
  Time::setTimeScale(1);
  IsAlreadyPaused = false;
  setActiveIf(LoadingPanel, true);
  // Clears the flags of this kind in every class that registered one, so the menu code needs no
  // list of their owners.
  MissionFlags::clear(MissionFlag::LevelClear);
  MissionFlags::clear(MissionFlag::CarLoading);
  TruckCollision::VehicleDropBool = false;
  mission::hideLargeBanner();
  mission::showInterstitial();
  engine::SceneManager::get().loadSceneAsync(kMenuPosition);
}

void GameManagerzz::playNewMode() {
  setActiveIf(LoadingPanel, true);
  engine::SceneManager::get().loadSceneAsync(kNewModePosition);
}

void GameManagerzz::playNewThirdMode() {
  setActiveIf(LoadingPanel, true);
  engine::SceneManager::get().loadSceneAsync(kNewThirdModePosition);
}

// ---- the time-out offer -----------------------------------------------------------

void GameManagerzz::Yes_Click() {
  timerRewardAd = true;
  yesWatchClick = true;
  Time::setTimeScale(1);
  setActiveIf(RewardAdTimeDialogue, false);
  // ShowReward_For_More raises the same key; this offer also sets timerRewardAd and yesWatchClick.
  keys::RewardAdCallDB.set(1);
}

void GameManagerzz::No_Click() {
  TruckCollision::VehicleDropBool = false;
  setActiveIf(RewardAdTimeDialogue, false);
  // Refusing the offer fails the mission; the flag is set here and the fail screen is not opened
  // by this method.
  MissionFailed = true;
  Time::setTimeScale(1);
}

// ---- settings of the pause screen ---------------------------------------------------

void GameManagerzz::applyControlScheme() {
  pausesettings::applyScheme(keys::ControlSelect.get(),
                             {{TouchControlImg, TouchSelectedSprite, TouchWhiteSprite},
                              {SteeringControlImg, SteeringSelectedSprite, SteeringWhiteSprite},
                              {TiltControlImg, TiltSelectedSprite, TiltWhiteSprite}});
}

// The key is stored first because applyControlScheme reads the choice back from it.
void GameManagerzz::setControlScheme(int scheme) {
  keys::ControlSelect.set(scheme);
  applyControlScheme();
  clickSound();
}

void GameManagerzz::SetTouchControls() { setControlScheme(kTouchScheme); }
void GameManagerzz::SetSteeringControls() { setControlScheme(kSteeringScheme); }
void GameManagerzz::SetTiltControls() { setControlScheme(kTiltScheme); }

void GameManagerzz::GraphicsController(int quality) {
  keys::Graphic.set(quality);
  pausesettings::applyGraphics(GraphicsButtons, quality);
}

// Only recolours the buttons; unlike GraphicsController it does not store the quality or apply it.
void GameManagerzz::colourGraphicsButtons(int selected) {
  pausesettings::colourGraphicsButtons(GraphicsButtons, selected);
}

void GameManagerzz::Sound_VolumeController() {
  if (!VolumeSlider) return;
  // The value is both kept for later and applied at once, so the change is heard while the slider
  // moves.
  keys::Sound.set(VolumeSlider->value());
  engine::AudioListener::setVolume(VolumeSlider->value());
}

void GameManagerzz::clickSound() {
  // The setting is stored as text; anything other than TrueText, an empty value included, means no
  // click.
  if (keys::SoundStatus.get() != keys::TrueText) return;
  if (ClickSource && ButtonClickClip) ClickSource->PlayOneShot(ButtonClickClip);
}

void GameManagerzz::GameLink1_Click() { openGameLink(1); }
void GameManagerzz::GameLink2_Click() { openGameLink(2); }
void GameManagerzz::GameLink3_Click() { openGameLink(3); }
void GameManagerzz::GameLink4_Click() { openGameLink(4); }

void GameManagerzz::openGameLink(int n) { mission::openLink(mission::gameLinkAddress(n)); }

// ---- rewind resume and the scene's own calls ---------------------------------------

void GameManagerzz::DElayPlay() {
  MobileControlCounter = 1;
  TruckCollision::VehicleDropBool = false;
  // Counts up to 2 and stays there: 0, 1, 2, 2.
  if (RewindCounter < 2) ++RewindCounter;
  // Gives the vehicle 1.5 seconds after the rewind before CarTriggerCheck judges it.
  invoke("CarTriggerCheck", 1.5f);
}

void GameManagerzz::CarTriggerCheck() {
  // Reads the flags without lowering them, so one still raised would fail a later check too.
  if (MissionFlags::any(MissionFlag::CarCheck)) MissionFailed = true;
}

void GameManagerzz::MobileControlsTrue() {
  setActiveIf(CameraBtn, true);
  // The camera button always returns, the pause button only in scenes whose index is not on the
  // hiding rule.
  setActiveIf(PauseBtn, !hidesPauseButton(activePosition()));
}

void GameManagerzz::ShowAdsResume() { startRoutine(adsResume()); }

// ---- analytics ------------------------------------------------------------------------

bool GameManagerzz::beginnerEvents() const {
  LevelDataScript* r = beginnerRecord();
  // The mode alone is not enough: a level whose record lacks the flag sends no beginner events.
  return Mode == kBeginnerMode && r && r->BeginnerLevel;
}

bool GameManagerzz::extremeEvents() const {
  // The index is checked before the list is read; an empty entry in the list is caught by the
  // return below.
  if (Mode != kExtremeMode || Current_Level < 0 || Current_Level >= static_cast<int>(ExtremeLevelScript.size()))
    return false;
  LevelDataScript* r = ExtremeLevelScript[Current_Level].get();
  return r && r->ExtremeLevel;
}

// Builds the event name from list, level number and moment, so beginner level 3 sends
// "beginner3_start". A level that belongs to neither list sends nothing.
void GameManagerzz::sendMissionEvent(Moment moment) {
  const bool beginner = beginnerEvents();
  if (!beginner && !extremeEvents()) return;
  const std::string list = beginner ? "beginner" : "extreme";
  const std::string n = std::to_string(Current_Level);
  auto endEvent = [&](const std::string& prefix) {
    // Clear and fail share this key. If level 3 is failed first and cleared later, the fail sends
    // "fail_beginner3_1stattempt" and "fail_beginner3_overall", and the clear sends only
    // "clear_beginner3_overall".
    keys::IntKey first = keys::FirstAttempt(Current_Level);
    if (first.get() == 0) {
      mission::sendEvent(prefix + list + n + "_1stattempt");
      first.set(1);
    }
    mission::sendEvent(prefix + list + n + "_overall");
  };
  switch (moment) {
    case Moment::Start:
      mission::sendEvent(list + n + "_start");
      break;
    case Moment::Restart:
      mission::sendEvent(list + n + "_restart");
      break;
    case Moment::Resume:
      mission::sendEvent(list + n + "_resume");
      break;
    case Moment::Pause: {
      const int p = activePosition();
      // The one moment that also depends on the scene, with a separate rule for each list.
      if (beginner ? sendsBeginnerPause(p) : sendsExtremePause(p)) mission::sendEvent(list + n + "_pause");
      break;
    }
    case Moment::Clear:
      endEvent("clear_");
      break;
    case Moment::Fail:
      if (!beginner) engine::Log::info("ExtremeLevel=" + n);
      endEvent("fail_");
      break;
  }
}
