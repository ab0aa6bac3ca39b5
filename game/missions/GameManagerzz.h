#pragma once
// The mission manager of the truck-mission scene "BeginnerMode": it loads the
// chosen level's scene on top, spawns the vehicle, runs the timer and the
// heads-up display, and ends the mission with the complete or the fail
// dialogue. Level scripts end a mission by setting a completion flag (see
// MissionFlags.h), by calling NextStop_active() or MissionCompleted(), or by
// switching the dialogues on themselves.
//
// The frame, in order: controls shown -> completion flags copied -> success ->
// pause view -> failure -> timer -> time-out offer -> reward figure -> truck
// camera; after the frame, while a screen holds the game (IsAlreadyPaused),
// time stands still.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class AudioSource;
class Image;
class MeshRenderer;
class Slider;
class Text;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class AdditivteLevelData;
class CameraControllers;
class LevelDataScript;

class GameManagerzz : public engine::Component {
 public:
  // --- Shared with the level scripts ------------------------------------------
  static GameManagerzz* gm;
  static bool LevelClear;
  static bool MissionFailed;
  static bool isPause;
  static int MobileControlCounter;
  static bool LoadAds;

  // --- Level records -----------------------------------------------------------
  std::vector<engine::Ref<LevelDataScript>> LevelScript;         // beginner list
  std::vector<engine::Ref<LevelDataScript>> ExtremeLevelScript;  // extreme list
  engine::Ref<AdditivteLevelData> AdditiveLevelScript;           // registered by the level scene

  // --- Per mission -------------------------------------------------------------
  int Current_Level = 0;
  int Mode = 0;
  int TruckSelectionCounter = 0;
  engine::Ref<engine::GameObject> CurrentTrucks;
  engine::Ref<engine::GameObject> Currentforklift;
  engine::Ref<engine::GameObject> CurrentCrane;
  int currentbusstop = 0;
  float CarBustedtimer = 0;  // remaining time; the limit is set in the scene
  float TotalTime = 0;
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;
  bool TimerOn = true;
  bool GameStart = false;
  bool LevelClearAD = true;
  bool GameoverAd = true;
  bool IsAlreadyPaused = false;
  bool timerRewardAd = false;
  bool yesWatchClick = false;
  bool AdTimeBool = false;
  bool counterBool = false;
  float TempCurrentScore = 0;
  float TempFinalScore = 0;
  int ScoreShowInt = 0;
  bool racepress = true;
  bool ThirdPersonBool = false;
  int RewindCounter = 0;

  // --- Screens and heads-up display (objects switched on and off) --------------
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> PauseDialogue;
  engine::Ref<engine::GameObject> LevelCompleteDialogue;
  engine::Ref<engine::GameObject> LevelFailDialogue;
  engine::Ref<engine::GameObject> RewardAdTimeDialogue;
  engine::Ref<engine::GameObject> PauseBtn;
  engine::Ref<engine::GameObject> CameraBtn;
  engine::Ref<engine::GameObject> TimerPanel;
  engine::Ref<engine::GameObject> GasBtn;
  engine::Ref<engine::GameObject> BrakeBtn;
  engine::Ref<engine::GameObject> HandBrakeBtn;
  engine::Ref<engine::GameObject> LeftBtn;
  engine::Ref<engine::GameObject> RightBtn;
  engine::Ref<engine::GameObject> DrivingControls;
  engine::Ref<engine::GameObject> ThirdPersonControls;
  engine::Ref<engine::GameObject> BustedText;
  engine::Ref<engine::GameObject> CrashText;
  engine::Ref<engine::GameObject> StartingInfoMsg1;
  engine::Ref<engine::GameObject> StartingInfoMsg2;
  engine::Ref<engine::GameObject> StartKillEngine;
  engine::Ref<engine::GameObject> NextBtn;
  engine::Ref<engine::GameObject> SkipTutorialPanel;
  engine::Ref<engine::GameObject> JoystickTutorial;
  engine::Ref<engine::GameObject> OpenDoorBtn;  // on foot: shown in the truck's entry volume
  engine::Ref<engine::GameObject> OpenDoorArrow;
  engine::Ref<engine::GameObject> CoinAnim;
  engine::Ref<engine::GameObject> FingerUp;
  engine::Ref<engine::GameObject> FingerDown;
  engine::Ref<engine::GameObject> ForkControlBtn;
  engine::Ref<engine::GameObject> ColliderBox;
  engine::Ref<engine::GameObject> TutotialAnimation;  // set: the skip panel goes after 6 s
  engine::Ref<engine::GameObject>
      ThirdpersonController;  // set: a level whose record has a character spawn point starts on foot
  engine::Ref<engine::GameObject> DirectionalLight_BeginnerMode;
  std::string ForkliftLevelScene;  // loaded on top by BegginerMode_Fourth_ForkliftLvl()
  int constructionMode = 0;        // 1: the crane's hints leave every crane button free

  // --- Police chase --------------------------------------------------------------
  std::vector<engine::Ref<engine::GameObject>> PoliceCars;
  engine::Ref<engine::AudioSource> PoliceSiren;
  engine::Ref<engine::GameObject> ArrestedPanel;
  engine::Ref<engine::GameObject> NoCashPanel;
  engine::Ref<engine::GameObject> CopsAreGoneMsg;
  engine::Ref<engine::GameObject> BlackScreen;
  engine::Ref<engine::GameObject> CarParkPoint2;
  engine::Ref<engine::GameObject> Player;  // the chased car, with its body
  engine::Ref<engine::Image> CarPower;     // health bar; its parent is shown and hidden
  engine::Ref<engine::MeshRenderer> SecondCarMaterial;
  std::vector<engine::Color> secondCarColor;  // two colours

  // --- Sounds --------------------------------------------------------------------
  engine::Ref<engine::AudioSource> TruckHorn;
  engine::Ref<engine::AudioSource> CarHorn;
  engine::Ref<engine::AudioSource> CoinSound;
  engine::Ref<engine::AudioSource> ClickSource;
  engine::AudioClipPtr ButtonClickClip;

  // --- Settings widgets ------------------------------------------------------------
  engine::Ref<engine::Slider> slider;  // gets the minimum 1 at start
  engine::Ref<engine::Slider> VolumeSlider;
  std::vector<engine::Ref<engine::Image>> GraphicsButtons;  // high, medium, low
  engine::Ref<engine::Image> TouchControlImg;
  engine::Ref<engine::Image> SteeringControlImg;
  engine::Ref<engine::Image> TiltControlImg;
  std::string TouchSelectedSprite, TouchWhiteSprite;
  std::string SteeringSelectedSprite, SteeringWhiteSprite;
  std::string TiltSelectedSprite, TiltWhiteSprite;

  // --- Time texts ------------------------------------------------------------------
  engine::Ref<engine::Text> TimerText;
  std::vector<engine::Ref<engine::Text>> TargetTimeText;  // both show the limit
  engine::Ref<engine::Text> YourTimeText;
  engine::Ref<engine::Text> GameOverYourTimeText;
  engine::Ref<engine::Text> GameOverBestTimeText;
  engine::Ref<engine::Text> ScoreText;

  // --- Vehicles and cameras ----------------------------------------------------------
  std::vector<engine::TemplateRef> Trucks;
  engine::TemplateRef Forklift;
  engine::TemplateRef Crane;
  engine::Ref<engine::GameObject> CurrentCharacter;
  engine::Ref<engine::GameObject> VehicleCamera;
  engine::Ref<::CameraControllers> CameraControllers;  // found when created

  // --- Operations other scripts call ---------------------------------------------------
  void NextStop_active();
  void CarActive();
  void CoinsCollection();
  void MissionCompleted();
  void MissionCompletePanelOn();
  void lvlcompleteeight();
  // The list of the running mode holds a playable level after this one (the
  // complete screen shows "Next" only then).
  bool hasNextLevel() const;
  void SetEnivorment();
  void CharacterArrowDiable();
  void ShowPlayerHealth();
  void ShowPoliceCars();
  void HidePoliceCars();
  void SecondCarReachedToGarage();
  void Show_You_Are_Arrested();
  void BribingCops();
  void CancelReward_FailLevel();
  void RewardAfter_More_MoneyAd();
  void ShowReward_For_More();
  void ForkJoystickTrue();
  void FingerAnimOff();
  void FingerdownAnim();
  void ColliderBoxhide();
  void HornSound();
  void EngineRunAtAwake_Fun();
  void TruckCameraAngles(bool racePressed);
  void BegginerMode_Fourth_ForkliftLvl();
  void SkipButton();
  void HidingStartingInfoMsg();

  // --- Reached from the scene only ---------------------------------------------------
  void DElayPlay();
  void MobileControlsTrue();
  void ShowAdsResume();

  // --- Buttons of the mission screens --------------------------------------------------
  void PauseClick();
  void Resume();
  void RestartLevel();
  void Next();
  void MainMenu();
  void Yes_Click();
  void No_Click();
  void SetTouchControls();
  void SetSteeringControls();
  void SetTiltControls();
  void GraphicsController(int quality);
  void Sound_VolumeController();
  void GameLink1_Click();
  void GameLink2_Click();
  void GameLink3_Click();
  void GameLink4_Click();
  void playNewMode();
  void playNewThirdMode();

  // --- Timed calls by name -------------------------------------------------------------
  void DelayMissionComplete();
  void DelayMissionFailed();
  void StartGame();
  void CarTriggerCheck();
  void HideCoinAnim();
  void CopsAreGoneEnd();
  void HideForkFingerUp();
  void HideFingerDown();
  void HideJoystickTutorial();

  // The record of the current index in the current mode's list, or null.
  LevelDataScript* currentRecord() const;
  // The record of the current index in the beginner list, or null.
  LevelDataScript* beginnerRecord() const;
  // The vehicle kind of the registered level scene (0 truck when none).
  int vehicleType() const;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  static void reflect(engine::Reflector<GameManagerzz>& r);

 private:
  friend class GameManagerzzTestAccess;
  // Frame steps.
  void showDrivingButtons();
  void copyCompletionFlags();
  void successStep();
  void pauseViewStep();
  void failureStep();
  void timerStep();
  void timeOutStep();
  void rewardFigureStep();
  void truckCameraStep();
  void screensStep();
  void refreshTimeDisplay();
  // A screen that takes the player's fingers and keys is up: the pause,
  // end, time-out, arrest or no-cash dialogue, or the truck's crash panel.
  bool screenUp() const;
  bool crashPanelUp() const;

  void applyControlScheme();
  void setControlScheme(int scheme);
  void colourGraphicsButtons(int selected);
  void applyUnlockRule();
  void clickSound();
  void showCamChangeButton(bool on);
  void spawnInto(engine::Ref<engine::GameObject>& slot, const engine::TemplateRef& templ, LevelDataScript& record);
  void placeIdleTrailerCars();
  void openGameLink(int n);

  bool completionDue_ = false;  // the completion sequence is on its way or done
  bool failureDue_ = false;
  bool failShown_ = false;            // the fail dialogue has replaced the crash text
  bool pauseHiddenByScreen_ = false;  // the screens step hid these and gives them back
  bool drivingHiddenByScreen_ = false;

  // Analytics.
  enum class Moment { Start, Restart, Resume, Pause, Clear, Fail };
  void sendMissionEvent(Moment moment);
  bool beginnerEvents() const;
  bool extremeEvents() const;
};
