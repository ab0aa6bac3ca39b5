#pragma once
// The main menu of "MenuLiveFinal": mode and level choice, the truck
// showroom with its purchases, settings and outside links. Everything that
// must outlive the menu goes to the settings store at once; the component
// keeps almost no state of its own. Its public operations are bound to the
// scene's buttons and sliders.
//
// Panels are switched in groups of five (main, settings, mode selection,
// beginner levels, truck selection); the extreme, stunt, parking and
// forklift lists are switched by the buttons' own scene bindings.
//
// Click sound: most handlers play `btn_click` on the menu's own audio source
// only while "Sound Status" reads exactly "True"; the three control-scheme
// buttons always click; some handlers play UI clip 0 or 1 of the shared
// sound manager instead.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Camera;
class Image;
class Slider;
class Text;
template <class T>
class Reflector;
}  // namespace engine

class CarCarrierMenu : public engine::Component {
 public:
  // Scenes the menu starts.
  static constexpr const char* kTruckMissionScene = "BeginnerMode";
  static constexpr const char* kParkingScene = "TruckPark01";
  static constexpr const char* kForkliftScene = "ForkLift";
  static constexpr const char* kParkingJamScene = "ParkingJam";
  static constexpr const char* kStuntScene = "StuntLevels";
  static constexpr const char* kAnimalScene = "AnimalRescue";
  static constexpr float kLoadingPanelSeconds = 2;
  static constexpr int kLastLevelHandler = 34;

  // --- Panels ---
  engine::Ref<engine::GameObject> MainMenuPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> SelectModePanel;
  engine::Ref<engine::GameObject> AnimalLevelSelectionPanel;
  engine::Ref<engine::GameObject> BeginnerSelectLevelPanel;
  engine::Ref<engine::GameObject> TruckSelectionPanel;
  engine::Ref<engine::GameObject> LoadingPanel;
  int ModeLevelShowCounter = 0;  // the list the showroom was opened from: 0 none, 1 beginner, 2 extreme

  // --- Truck selection ---
  int TruckSelectionCounter = 0;  // truck on show: 0 is truck 1 (free), 1..3 trucks 2..4, 4 on show only
  engine::Ref<engine::Camera> TruckSelectionCam;
  std::vector<engine::Ref<engine::GameObject>> Trucks;
  std::vector<engine::Ref<engine::Image>> TrucksImg;
  std::string Selectedtruck;
  std::string UnSelectedTruck;
  engine::Ref<engine::GameObject> UnLockCar2;
  engine::Ref<engine::GameObject> UnLockCar3;
  engine::Ref<engine::GameObject> UnLockCar4;
  engine::Ref<engine::GameObject> garageNextBtn;
  engine::Ref<engine::GameObject> DriveBtn;
  float rightpos = 0;
  // Labels that show the configured price of a truck (optional; several may show one truck).
  struct TruckPriceLabel {
    int truck = 0;  // showroom index
    engine::Ref<engine::Text> label;
    static void reflect(engine::Reflector<TruckPriceLabel>& r);
  };
  std::vector<TruckPriceLabel> TruckPriceTexts;

  // --- Coin display ---
  engine::Ref<engine::Text> ScoreShowText;
  engine::Ref<engine::GameObject> ScoreShow;

  // --- Level buttons and their lock overlays, indexed by level number ---
  std::vector<engine::Ref<engine::Button>> LevelBegginerBtns;
  std::vector<engine::Ref<engine::GameObject>> LockBegginerBtns;
  std::vector<engine::Ref<engine::Button>> LevelParkBtns;
  std::vector<engine::Ref<engine::GameObject>> LockParkBtns;
  std::vector<engine::Ref<engine::Button>> LevelForkliftBtns;
  std::vector<engine::Ref<engine::GameObject>> LockForkliftBtns;
  std::vector<engine::Ref<engine::Button>> LevelAnimalBtns;
  std::vector<engine::Ref<engine::GameObject>> LockAnimalBtns;
  engine::Ref<engine::GameObject> LockparkingMode;
  engine::Ref<engine::GameObject> ForkliftModeLock;
  engine::Ref<engine::GameObject> ParkingjamModeLock;

  // --- Settings widgets ---
  engine::Ref<engine::Image> SteeringBtn;
  engine::Ref<engine::Image> TiltBtn;
  engine::Ref<engine::Image> ButtonBtn;
  std::string TouchBtnSprite, WhiteTouchBtnSprite;
  std::string SteeringBtnSprite, WhiteSteeringBtnSprite;
  std::string TiltBtnSprite, WhiteTiltBtnSprite;
  engine::Ref<engine::GameObject> VibrationOffBtn;
  engine::Ref<engine::GameObject> VibrationONBtn;
  std::vector<engine::Ref<engine::Slider>> music;       // 0 music volume, 1 sound volume
  std::vector<engine::Ref<engine::Image>> GraphicBtns;  // high, medium, low

  // --- Sounds ---
  engine::AudioClipPtr btn_click;
  engine::Ref<engine::GameObject> BackgroundMusic;

  // --- Main panel and mode selection ---
  void Play_Click();
  void BeginnerMode_Click();
  void ExtremeMode_Click();
  void BeginnerModeBack_Click();
  void ExtremeModeBack_Click();
  void Settings_Click();
  void OptionBack_Click();

  // --- Level lists and mode scenes ---
  void LoadBeginnerLevels(int no);
  void LoadExtremeLevels(int no);
  // Level_1_Click ... Level_34_Click: the per-level handler of level n.
  void levelClick(int n);
  template <int N>
  void Level_Click() {
    levelClick(N);
  }
  void AnimalModeClick();
  void LoadAnimalRescueLevel(int level);
  void LoadStunt_Levels(int no);
  void LoadParkLevels(int no);
  void SelectParkingTruck();
  void SelectForkliftTruck();
  void LoadParkingJam();

  // --- Settings ---
  void SetTouchControls();
  void SetSteeringControls();
  void SetTiltControls();
  void GraphicsController(int value);
  void Music_VolumeController();
  void Sound_VolumeController();
  void VibrationBtn_Click();
  void SoundBtn_Click();
  void PlayButton2Sound();

  // --- Outside links and the more-money offer ---
  void MoreGames();
  void RateUS();
  void showPrivacyClicked();
  void Share_Click();
  void ShowRewardAd();
  void RewardAfter_More_MoneyAd();

  // --- Truck selection and purchase ---
  void TruckSelect(int Nu);
  void NextTruck_Select();
  void PreviousTruck_Select();
  void TruckSelectBack_Click();
  void LevelLoad_Click();
  void UnLockCar2_Click();
  void UnLockCar3_Click();
  void UnLockCar4_Click();
  void Truck3_RewardAd();
  void Truck4_RewardAd();
  void Garage_Btn();
  void ControllingGarageNextBtn_And_DriveBtn();

  // --- Timed call and waiting routines ---
  void loadlevelpanel();
  engine::Routine soundOnOff();
  engine::Routine Load();

  // The thumbnail offsets of the showroom strip, by truck index 0..3.
  static float thumbnailOffset(int index);
  static constexpr float kSelectedThumbnailTop = 77;
  static constexpr float kThumbnailTop = 57;

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  static void reflect(engine::Reflector<CarCarrierMenu>& r);

 private:
  struct PanelStates;
  void setPanels(const PanelStates& states);
  void showTruckSelection();
  void showCoins();
  void clickSound();
  void highlightControlScheme();
  void applyFirstRunSettings();
  void loadMode(const char* scene, bool async);
  void buyTruck(int index);
  void truckLockOverlays();
  void vibrationButtons();
  void showPrices();
};
