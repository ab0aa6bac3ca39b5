#pragma once
// The manager of the truck parking mode ("TruckPark01") and the forklift mode
// ("ForkLift"): one component for both scenes, each scene holding all levels
// of its mode as LevelData records. At start it switches on the record of
// "CurrentLevel", spawns the record's vehicle at its spawn point, shows the
// objective, and then waits for the vehicle's player component to report
// the finish (NextStop_active), a fork delivery (CarActive) or crashes
// (Crashed, MissionFail). It runs the pause, resume, restart, next and home
// buttons, raises the mode's unlock key, sends the mode's analytics events
// and asks the advertising manager for its banners and interstitials.
//
// Bad input never leaves the player on an empty scene: a "CurrentLevel"
// outside the list or not an integer, a record without a spawn point, a
// vehicle type outside 0..6 or a missing vehicle template is one logged line
// and the way back to the menu.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"
#include "game/machinery/LifterHost.h"

namespace engine {
class Camera;
class Image;
class MeshRenderer;
class Slider;
class Text;
class VehicleCamera;
template <class T>
class Reflector;
}  // namespace engine

class LevelData;

class ParkingGameManager : public engine::Component, public LifterHost {
 public:
  // --- Level and vehicle -------------------------------------------------------
  std::vector<engine::Ref<LevelData>> LevelScript;  // indexed by level number
  int Current_Level = 0;
  std::vector<engine::TemplateRef> trucks;
  int Current_Truck = 0;
  engine::TemplateRef DriveTruck;           // vehicle type 2
  engine::TemplateRef DriveTruckContianer;  // 3
  engine::TemplateRef TruckNocar;           // 4
  engine::TemplateRef TruckForklift;        // 5
  engine::TemplateRef TruckTwocar;          // 6
  engine::Ref<engine::GameObject> CurrentTruck;

  // --- Panels and widgets ------------------------------------------------------
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> PausePanel;
  engine::Ref<engine::GameObject> MissionCompletePanel;
  engine::Ref<engine::GameObject> missionFail_Panel;
  engine::Ref<engine::GameObject> NextBtn;
  engine::Ref<engine::GameObject> ObjMsgPanel;
  engine::Ref<engine::Text> ObjectiveMsgs;
  engine::Ref<engine::Text> ShowCurrentLevel;
  engine::Ref<engine::Text> HitsText;
  engine::Ref<engine::GameObject> ColliderBox;
  engine::Ref<engine::GameObject> ForkControlBtn;
  engine::Ref<engine::GameObject> FingerUp;
  engine::Ref<engine::GameObject> FingerDown;
  engine::Ref<engine::Image> SteeringBtn;
  engine::Ref<engine::Image> TiltBtn;
  engine::Ref<engine::Image> ButtonBtn;
  std::string TouchBtnSprite, WhiteTouchBtnSprite;
  std::string SteeringBtnSprite, WhiteSteeringBtnSprite;
  std::string TiltBtnSprite, WhiteTiltBtnSprite;
  std::vector<engine::Ref<engine::Image>> GraphicBtns;  // high, medium, low
  // The steering arrows of the display: shown with the touch-button scheme
  // only (the steering wheel takes their place, tilt needs neither).
  engine::Ref<engine::GameObject> LeftBtn;
  engine::Ref<engine::GameObject> RightBtn;
  engine::Ref<engine::Slider> music;  // the sound slider

  // --- Cameras and scenery -----------------------------------------------------
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::Camera> MainCamera1;  // far plane 100 on small devices
  engine::Ref<engine::GameObject> ForkCamera;
  engine::Ref<engine::VehicleCamera> DriveCamScript;
  engine::Ref<engine::MeshRenderer> GroundPlane;
  engine::Ref<engine::GameObject> GroundSprite;
  engine::Ref<engine::GameObject> BackgroundMusic;

  // --- Crash feedback ----------------------------------------------------------
  int Hits = 2;
  bool usecrash = true;
  std::vector<engine::Ref<engine::GameObject>> collidingObjects;
  engine::TemplateRef CrashIcon;

  // --- Delivery ----------------------------------------------------------------
  int currentbusstop = 0;
  bool Mission_Completed = false;

  // --- Buttons -----------------------------------------------------------------
  void PauseBtn();
  void ResumeBtn();
  void RestartBtn();
  void NextLevelBtn();
  void HomeBtn();
  void SetTouchControls();
  void SetSteeringControls();
  void SetTiltControls();
  void GraphicsController(int value);
  void Sound_VolumeController();
  void ForkViewCam();
  void ForkViewCamoff();
  void ForkCamInvoke();
  void ShowMsgPanel();
  void HideMsgPanel();
  void InvokeMsgpanel();

  // --- What the vehicle and the scene call ----------------------------------------
  void MissionComplete();
  void MissionCompletePanelOn();
  void MissionComplete_Effects();
  void MissionFail();
  void Crashed(engine::GameObject* obj);
  void NextStop_active();
  void CarActive();
  void ColliderBoxhide() override;
  void ForkJoystickTrue() override;
  void FingerAnimOff();
  void FingerdownAnim() override;
  void FingerdownAnimoff();

  // LifterHost.
  void showNextStopMarker() override;
  bool levelStartsWithForkUp() const override;

  // The record being played, or null (bad input, or before start).
  LevelData* currentLevel() const;
  // The level started: record found, vehicle spawned.
  bool levelRunning() const { return running_; }
  bool isLastLevel() const;

  void awake() override;
  void start() override;
  static void reflect(engine::Reflector<ParkingGameManager>& r);

 private:
  bool setUpLevel();
  bool spawnVehicle(LevelData& record);
  const engine::TemplateRef* vehicleTemplate(int type) const;
  void lightScenery(LevelData& record);
  void backToMenu(const std::string& why);
  void applyControlScheme();
  void setControlScheme(int scheme);
  void colourGraphicsButtons(int selected);
  void raiseUnlockKey(const LevelData& record);
  // One analytics event per mode flag of the level: "parking"/"forklift" + level + suffix.
  void sendEvents(const std::string& suffix, int level) const;
  void sendEvents(const std::string& suffix) const { sendEvents(suffix, Current_Level); }
  void adsAtScreenChange();
  void reloadScene();
  void setMusicVolume(float volume);

  bool running_ = false;
  bool failed_ = false;
  bool won_ = false;
};
