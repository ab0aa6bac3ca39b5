// The mission manager's life: creation, the mission start, the frame and the
// end sequences. Screens and buttons are in GameManagerzzScreens.cpp, the
// operations level scripts call in GameManagerzzLevelOps.cpp.
#include "game/missions/GameManagerzz.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/DrivingInput.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/CameraControllers.h"
#include "game/missions/LevelDataScript.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"
#include "game/missions/MissionTime.h"
#include "game/missions/TruckCollision.h"
#include "game/shell/Keys.h"

using engine::Time;

GameManagerzz* GameManagerzz::gm = nullptr;
bool GameManagerzz::LevelClear = false;
bool GameManagerzz::MissionFailed = false;
bool GameManagerzz::isPause = false;
int GameManagerzz::MobileControlCounter = 0;
bool GameManagerzz::LoadAds = false;

namespace {
void resetManagerStatics() {
  GameManagerzz::gm = nullptr;
  GameManagerzz::LevelClear = false;
  GameManagerzz::MissionFailed = false;
  GameManagerzz::isPause = false;
  GameManagerzz::MobileControlCounter = 0;
  GameManagerzz::LoadAds = false;
}

engine::Routine loadingRoutine() {
  mission::setActivityIndicator(true);
  co_await engine::wait(0);
}
}  // namespace
ENGINE_RESET_STATIC(resetManagerStatics());

LevelDataScript* GameManagerzz::beginnerRecord() const {
  if (Current_Level < 0 || Current_Level >= static_cast<int>(LevelScript.size())) return nullptr;
  return LevelScript[Current_Level].get();
}

LevelDataScript* GameManagerzz::currentRecord() const {
  const auto& list = Mode == missionrules::kExtremeMode ? ExtremeLevelScript : LevelScript;
  if (Mode != missionrules::kBeginnerMode && Mode != missionrules::kExtremeMode) return nullptr;
  if (Current_Level < 0 || Current_Level >= static_cast<int>(list.size())) return nullptr;
  return list[Current_Level].get();
}

int GameManagerzz::vehicleType() const { return AdditiveLevelScript ? AdditiveLevelScript->vechileType : 0; }

// ---- creation and start -------------------------------------------------------

void GameManagerzz::awake() {
  gm = this;
  Time::setTimeScale(1);
  setActiveIf(LoadingPanel, true);
  startRoutine(loadingRoutine());
  mission::setActivityIndicator(true);
  LevelClearAD = true;
  CameraControllers = engine::Runtime::current().findObjectOfType<::CameraControllers>();

  const int position = engine::SceneManager::get().activeBuildIndex();
  MobileControlCounter = missionrules::startsWithMachinePanel(position) ? 0 : 1;

  MissionFlags::clear(MissionFlag::CarCheck);
  mission::hideLargeBanner();
}

void GameManagerzz::start() {
  Time::setTimeScale(1);
  mission::setActivityIndicator(false);
  IsAlreadyPaused = timerRewardAd = yesWatchClick = false;

  Current_Level = keys::CurrentLevel.get();
  Mode = keys::GameMode.get();
  // The chosen truck is read in both modes: the extreme list drives the truck
  // the player picked too.
  TruckSelectionCounter = keys::TruckSelectDb.get();
  if (Mode == missionrules::kBeginnerMode || Mode == missionrules::kExtremeMode) {
    if (LevelDataScript* record = currentRecord()) {
      record->gameObject().setActive(true);
      engine::SceneManager::get().loadScene(record->Level_name, engine::LoadMode::Additive);
    } else {
      // A level the game does not have (an old save, a hand-edited key):
      // back to the menu rather than an empty world.
      engine::Log::error("No level record " + std::to_string(Current_Level) + " in the " +
                         (Mode == missionrules::kBeginnerMode ? "beginner" : "extreme") + " list");
      setActiveIf(LoadingPanel, true);
      engine::SceneManager::get().loadSceneAsync(missionrules::kMenuPosition);
    }
  }

  // The crane camera follows the record of the list being played: a crane
  // level of the extreme list must not take the beginner record's flags.
  if (LevelDataScript* r = currentRecord(); r && r->CraneMode) {
    mission::setCameraDistance(VehicleCamera.get(), missionrules::kCraneCameraDistance);
    mission::setCameraHeight(VehicleCamera.get(), missionrules::kCraneCameraHeight);
  }

  if (!LoadAds) {
    if (mission::deviceMemoryMb() > missionrules::kLoadAdMemoryMb) keys::LoadAdCallDB.set(1);
    LoadAds = true;
  }

  counterBool = false;
  TempCurrentScore = 0;
  if (slider) slider->minValue = 1;
  isPause = false;
  engine::AudioListener::setPause(false);
  keys::Damage.set(0);

  if (TimerOn) {
    TotalTime = CarBustedtimer;
    for (auto& t : TargetTimeText)
      if (t) t->setText(formatMissionTime(TotalTime));
  }

  RewindCounter = 0;
  LevelClear = MissionFailed = false;
  setActiveIf(BustedText, false);
  setActiveIf(CrashText, false);
  setActiveIf(CameraBtn, true);
  minutes = seconds = fraction = 0;

  mission::setQualityLevel(mission::deviceMemoryMb() > missionrules::kHighQualityMemoryMb ? 3 : 0);
  applyControlScheme();
  MissionFlags::clear(MissionFlag::LevelClear);
  MissionFlags::clear(MissionFlag::CarLoading);

  // The first beginner levels leave the engine to the player, with its hint;
  // every other level starts with it running (the setting outlives the scene,
  // and no other level shows the hint with its button).
  const bool playerStartsEngine =
      Mode == missionrules::kBeginnerMode && keys::CurrentLevel.get() <= missionrules::kLastEngineHintIndex;
  if (playerStartsEngine) setActiveIf(StartKillEngine, true);
  mission::setStartEngineOnCreate(!playerStartsEngine);
  if (Mode == missionrules::kBeginnerMode || Mode == missionrules::kExtremeMode) sendMissionEvent(Moment::Start);

  TruckCollision::VehicleDropBool = false;
  setActiveIf(LoadingPanel, false);
  invoke("StartGame", 1);
  if (TutotialAnimation) invoke("SkipButton", 6);
  if (StartingInfoMsg1 || StartingInfoMsg2) invoke("HidingStartingInfoMsg", missionrules::kStartingMessageSeconds);
  if (SecondCarMaterial && !secondCarColor.empty()) SecondCarMaterial->color = secondCarColor[0];

  colourGraphicsButtons(keys::Graphic.get());
  if (VolumeSlider) VolumeSlider->setValue(keys::Sound.get());
}

void GameManagerzz::StartGame() { GameStart = true; }

// ---- the frame ----------------------------------------------------------------

void GameManagerzz::update() {
  showDrivingButtons();
  copyCompletionFlags();
  successStep();
  pauseViewStep();
  failureStep();
  timerStep();
  timeOutStep();
  rewardFigureStep();
  truckCameraStep();
  screensStep();
}

void GameManagerzz::lateUpdate() {
  if (IsAlreadyPaused) Time::setTimeScale(0);
}

void GameManagerzz::showDrivingButtons() {
  setActiveIf(GasBtn, true);
  setActiveIf(BrakeBtn, true);
  setActiveIf(HandBrakeBtn, true);
  const bool touch = keys::ControlSelect.get() == missionrules::kTouchScheme;
  setActiveIf(LeftBtn, touch);
  setActiveIf(RightBtn, touch);
}

void GameManagerzz::copyCompletionFlags() {
  if (MissionFlags::take(MissionFlag::LevelClear)) LevelClear = true;
}

void GameManagerzz::successStep() {
  if (isPause || MissionFailed || !LevelClear) return;
  if (LevelClearAD) {
    keys::GameScore.add(missionrules::kMissionReward);
    if (YourTimeText) YourTimeText->setText(formatMissionTime(CarBustedtimer));
    engine::AudioListener::setPause(true);
    LevelClearAD = false;
  }
  setActiveIf(PauseBtn, false);
  setActiveIf(CameraBtn, false);
  setActiveIf(TimerPanel, false);
  MobileControlCounter = 0;
  // One completion sequence a mission, however many frames the win lasts.
  if (!completionDue_) {
    completionDue_ = true;
    invoke("DelayMissionComplete", 1);
  }
}

void GameManagerzz::pauseViewStep() {
  if (MissionFailed || !isPause) return;
  setActiveIf(PauseDialogue, true);
  setActiveIf(PauseBtn, false);
  setActiveIf(CameraBtn, false);
  setActiveIf(TimerPanel, false);
}

void GameManagerzz::failureStep() {
  if (isPause || !MissionFailed) return;
  // The crash text leads up to the fail dialogue and does not stay under it.
  setActiveIf(CrashText, !failShown_);
  if (!failureDue_) {
    failureDue_ = true;
    invoke("DelayMissionFailed", 0.5f);
  }
  if (GameoverAd) {
    if (GameOverYourTimeText) GameOverYourTimeText->setText(formatMissionTime(CarBustedtimer));
    if (GameOverBestTimeText) GameOverBestTimeText->setText(formatMissionTime(keys::BestTime.get()));
    engine::AudioListener::setPause(true);
    GameoverAd = false;
  }
  MobileControlCounter = 0;
}

void GameManagerzz::timerStep() {
  if (!TimerOn || !GameStart) return;
  if (!LevelClear && !TruckCollision::VehicleDropBool) CarBustedtimer -= Time::deltaTime();
  refreshTimeDisplay();
}

void GameManagerzz::refreshTimeDisplay() {
  const MissionTimeFields f = splitMissionTime(CarBustedtimer);
  minutes = f.minutes;
  seconds = f.seconds;
  fraction = f.fraction;
  if (TimerText) TimerText->setText(formatMissionTime(f));
}

void GameManagerzz::timeOutStep() {
  // A mission without a timer cannot run out of time.
  if (!TimerOn || CarBustedtimer > 0 || MissionFailed) return;
  if (!timerRewardAd) {
    setActiveIf(RewardAdTimeDialogue, true);
    AdTimeBool = true;
    CarBustedtimer = 0;
    Time::setTimeScale(0);
  } else if (!yesWatchClick) {
    MissionFailed = true;
  }
}

void GameManagerzz::rewardFigureStep() {
  if (counterBool) {
    // Real time: the complete screen stops game time, and the figure must still
    // reach what was paid while the player looks at it.
    TempCurrentScore += TempFinalScore / missionrules::kRewardCountSeconds * Time::unscaledDeltaTime();
    if (TempCurrentScore >= TempFinalScore) {
      TempCurrentScore = TempFinalScore;
      counterBool = false;
    }
    ScoreShowInt = static_cast<int>(std::floor(TempCurrentScore));
  } else {
    ScoreShowInt = static_cast<int>(std::floor(TempFinalScore));
  }
  if (ScoreText) ScoreText->setText(std::to_string(ScoreShowInt));
}

void GameManagerzz::truckCameraStep() {
  // Only a truck's camera: a forklift or crane level keeps the camera it set up.
  if (vehicleType() != missionrules::kTruckKind) return;
  if (TruckSelectionCounter < 0 || TruckSelectionCounter > missionrules::kLastRaceCameraTruck) return;
  if (mission::activeVehicleSpeed() >= missionrules::kSlowVehicleSpeed) return;
  mission::setCameraDistance(VehicleCamera.get(),
                             racepress ? missionrules::kGasCameraDistance : missionrules::kIdleCameraDistance);
}

// One screen at a time. While a screen is up, or the mission has ended, the
// pause button and the driving controls beneath are put away (held pedals
// let go), so no key or finger reaches past the screen and no end-screen
// banner lies over a control; they come back when play goes on, and so does
// the timer panel, which the pause view, the end steps and full-screen ads
// switch off.
void GameManagerzz::screensStep() {
  const bool blocked = screenUp() || LevelClear || MissionFailed;
  if (blocked) {
    if (PauseBtn && PauseBtn->activeSelf()) {
      PauseBtn->setActive(false);
      pauseHiddenByScreen_ = true;
    }
    if (DrivingControls && DrivingControls->activeSelf()) {
      engine::DrivingInput::reset();
      DrivingControls->setActive(false);
      drivingHiddenByScreen_ = true;
    }
    return;
  }
  if (pauseHiddenByScreen_) setActiveIf(PauseBtn, true);
  if (drivingHiddenByScreen_) setActiveIf(DrivingControls, true);
  pauseHiddenByScreen_ = drivingHiddenByScreen_ = false;
  if (TimerOn) setActiveIf(TimerPanel, true);
}

bool GameManagerzz::crashPanelUp() const {
  const auto* watcher = CurrentTrucks ? CurrentTrucks->getComponent<TruckCollision>() : nullptr;
  return watcher && watcher->CrashText && watcher->CrashText->activeInHierarchy();
}

bool GameManagerzz::screenUp() const {
  for (const auto* screen : {&PauseDialogue, &LevelCompleteDialogue, &LevelFailDialogue, &RewardAdTimeDialogue,
                             &ArrestedPanel, &NoCashPanel})
    if (*screen && (*screen)->activeInHierarchy()) return true;
  return crashPanelUp();
}

// ---- end sequences ----------------------------------------------------------------

void GameManagerzz::DelayMissionComplete() {
  setActiveIf(BustedText, false);
  setActiveIf(LevelCompleteDialogue, true);
  mission::showBottomLeftLargeBanner();
  counterBool = true;
  IsAlreadyPaused = true;
  applyUnlockRule();
  sendMissionEvent(Moment::Clear);
  if (!hasNextLevel()) setActiveIf(NextBtn, false);
  if (vehicleType() == missionrules::kCarKind) showCamChangeButton(false);
}

void GameManagerzz::DelayMissionFailed() {
  failShown_ = true;
  setActiveIf(CrashText, false);
  TruckCollision::VehicleDropBool = false;
  sendMissionEvent(Moment::Fail);
  setActiveIf(LevelFailDialogue, true);
  mission::showBottomLeftLargeBanner();
  setActiveIf(PauseBtn, false);
  setActiveIf(TimerPanel, false);
  setActiveIf(CameraBtn, false);
  IsAlreadyPaused = true;
  Time::setTimeScale(0);
}

// Every won level but the last of its own list offers the next one (a slot
// not built yet, with no level scene, counts as the end of the list).
bool GameManagerzz::hasNextLevel() const {
  if (Mode != missionrules::kBeginnerMode && Mode != missionrules::kExtremeMode) return false;
  const auto& list = Mode == missionrules::kExtremeMode ? ExtremeLevelScript : LevelScript;
  const int next = Current_Level + 1;
  if (next < 1 || next >= static_cast<int>(list.size())) return false;
  const LevelDataScript* record = list[next].get();
  return record && !record->Level_name.empty();
}

void GameManagerzz::applyUnlockRule() {
  if (Mode == missionrules::kBeginnerMode) {
    if (Current_Level >= keys::UnlockBeginnerLevels.get()) keys::UnlockBeginnerLevels.set(Current_Level + 1);
  } else if (Mode == missionrules::kExtremeMode) {
    const int old = keys::UnlockExtremeLevels.get();
    engine::Log::info("value :" + std::to_string(old));
    if (Current_Level >= old) {
      keys::UnlockExtremeLevels.set(Current_Level + 1);
      engine::Log::info("UnlockExtremeLevels+++++" + std::to_string(Mode));
    }
  }
}

// ---- life's end --------------------------------------------------------------------

void GameManagerzz::onDisable() {
  cancelInvoke("DelayMissionComplete");
  cancelInvoke("DelayMissionFailed");
  cancelInvoke("CarTriggerCheck");
}

void GameManagerzz::onDestroy() {
  if (gm == this) gm = nullptr;
}

void GameManagerzz::onApplicationPause(bool paused) { Time::setTimeScale(paused || IsAlreadyPaused ? 0.f : 1.f); }
