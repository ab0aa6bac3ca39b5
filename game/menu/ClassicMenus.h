#pragma once
// The two further menus that start levels by their place in a scene list
// rather than by name: MenuZZ, the classic menu (level, truck, colour and
// controls for sixteen levels and five trucks), and MenuTest, a bare list of
// fourteen level buttons. A place n of `SceneList` names the scene started for
// level button n (place 0 is not used by either menu); the scenes there are
// LevelLaunchers that open the mission of a level.
//
// MenuZZ numbers the control schemes its own way: 0 steering wheel, 1 touch
// buttons, 2 tilt (the rest of the game reads 0 as touch buttons and 1 as the
// steering wheel). It is the only writer of "Sound Status" and "TruckSelected".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Camera;
class Text;
template <class T>
class Reflector;
}  // namespace engine

class MenuZZ : public engine::Component {
 public:
  static constexpr int kLevels = 16;
  static constexpr int kTrucks = 5;

  // Panels, and the colour showroom with its camera and five truck models.
  engine::Ref<engine::GameObject> MainMenu, SelectLevel, SelectTruck, SelectColor, SelectControls, Option;
  engine::Ref<engine::GameObject> ColorPickObject;
  engine::Ref<engine::Camera> ColorPickCam;
  std::vector<engine::Ref<engine::GameObject>> ColorModels;  // ColorModel1 .. ColorModel5
  engine::Ref<engine::Text> Scoretext;
  engine::Ref<engine::GameObject> VibrationOffBtn, VibrationONBtn;
  engine::Ref<engine::Button> SteeringBtn, TiltBtn, ButtonBtn;
  engine::Ref<engine::Button> FinalSteeringBtn, FinalTiltBtn, FinalButtonBtn;
  engine::AudioClipPtr btn_click;
  std::vector<engine::Ref<engine::GameObject>> UnLockCars;  // UnLockCar2 .. UnLockCar5
  std::vector<int> TruckPrices{0, 500, 1000, 1500, 2000};   // trucks 1 .. 5
  std::vector<std::string> SceneList;                       // the places level buttons start
  int LevelCounter = 0;
  int TruckSelectionCounter = 1;

  void PlayBtn_Click();
  void TruckSelect_Back();
  void PlayBackBtn_Click();
  void OptionBackBtn_Click();
  void LevelClick(int n);  // LevelClick_1 .. LevelClick_16
  void NextTruck_Select();
  void PreviousTruck_Select();
  void TruckSelect_Next();
  void ColorNext_Click();
  void ColorBack_Click();
  void SeelectFinalControlsBack_Click();
  void SelFinalSteeringControls();
  void SelFinalTouchControls();
  void SelFinalTiltControls();
  void OptionBtn_Click();
  void SelSteeringControls();
  void SelTouchControls();
  void SelTiltControls();
  void SoundBtn_Click();
  void VibrationBtn_Click();
  void UnLockCar(int truck);  // UnLockCar2_Click .. UnLockCar5_Click
  void ShareBtnClick();
  void MoreBtnClick();

  engine::Routine Load();

  void awake() override;
  void start() override;
  void update() override;
  static void reflect(engine::Reflector<MenuZZ>& r);

  template <int N>
  void levelClickN() {
    LevelClick(N);
  }
  template <int N>
  void unlockCarN() {
    UnLockCar(N);
  }

 private:
  void clickSound();
  void showOnly(const engine::Ref<engine::GameObject>& panel);
  void highlight(engine::Button* steering, engine::Button* touch, engine::Button* tilt);
  void startLevel(int scheme);
  void chooseScheme(int scheme);
};

class MenuTest : public engine::Component {
 public:
  static constexpr int kLevels = 14;
  std::vector<std::string> SceneList;

  void LevelClick(int n);  // Level_1_Click .. Level_14_Click
  engine::Routine Load();
  static void reflect(engine::Reflector<MenuTest>& r);

  template <int N>
  void levelClickN() {
    LevelClick(N);
  }
};

// Opens the mission of one level: writes the mode, the level and the truck
// (the classic menu's truck 1..5, as far as the missions have trucks) and
// loads the gameplay scene.
class LevelLauncher : public engine::Component {
 public:
  int Mode = 0;
  int Level = 1;
  std::string GameplayScene = "BeginnerMode";

  void start() override;
  static void reflect(engine::Reflector<LevelLauncher>& r);
};
