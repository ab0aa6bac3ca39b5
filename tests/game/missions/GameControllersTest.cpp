// The vehicle component's delivery rule for a forklift carrying a car.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/missions/CameraControllers.h"
#include "game/missions/DrivingHud.h"
#include "game/missions/ForkLoad.h"
#include "game/missions/GameControllers.h"
#include "game/missions/GameManagerzz.h"
#include "game/shell/Keys.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using missiontest::MissionsFixture;
// Checks what surrounds the vehicle in a mission: the forklift's delivery, the driving display,
// the camera views and the key-bound buttons. The forklift tests start a mission through the
// fixture and share its runtime; the finish is reported by calling entered() directly instead of
// driving there. The camera and key tests build their own runtimes and reset the saved keys at
// both ends, because those keys outlive a runtime.
class MissionsForklift : public MissionsFixture {};

// A fork that only holds the load flag, as the vehicle component sees it.
class TestFork : public engine::Component, public ForkLoad {
 public:
  // carriesLoad() reads this flag and loadDelivered() clears it, so finding it false after
  // entered() shows that the controller reported the delivery.
  bool CarpickUp = false;
  bool carriesLoad() const override { return CarpickUp; }
  void loadDelivered() override { CarpickUp = false; }
};

TEST_F(MissionsForklift, DeliveringTheCarriedCarAtTheForkFinishLineReachesTheStop) {
  startMission(0, 1);
  engine::GameObject* forklift = rt.createObject("Forklift");
  auto* lifter = forklift->addComponent<TestFork>();
  auto* controls = forklift->addComponent<GameControllers>();
  engine::GameObject* finish = rt.createObject("Delivery");
  finish->tag = "ForkFinishLine";

  // The empty visit has to come first: the level has a single stop, so once it is reached
  // LevelClear could no longer show that an empty fork does nothing.
  controls->entered(*finish);  // nothing carried: nothing happens
  play(0.1);
  EXPECT_FALSE(GameManagerzz::LevelClear);

  lifter->CarpickUp = true;
  // No frames run before the checks, so the delivery must be complete when entered() returns.
  controls->entered(*finish);
  EXPECT_FALSE(lifter->CarpickUp) << "the load is delivered";
  EXPECT_TRUE(GameManagerzz::LevelClear) << "the level's only stop is reached";
}

TEST(MissionsDrivingHud, TheSpeedometerShowsDriveReverseOrNeutral) {
  struct Case {
    int gear;
    bool engine;
    const char* letter;
  };
  // The size of a forward gear does not matter, 1 and 4 both give D. A stopped engine overrides
  // the gear, so gear 3 reads N.
  for (const Case c :
       {Case{1, true, "D"}, Case{4, true, "D"}, Case{-1, true, "R"}, Case{0, true, "N"}, Case{3, false, "N"}})
    EXPECT_STREQ(Speedometer::driveLetter(c.gear, c.engine), c.letter) << c.gear << " " << c.engine;
}

TEST_F(MissionsForklift, TheEngineHintWaitsUntilAVehicleIsOutForThePlayer) {
  startMission(0, 1);
  engine::GameObject* hint = rt.createObject("Hint");
  engine::GameObject* text = rt.createObject("Text", &hint->transform());
  hint->addComponent<EngineStartButton>();
  play(0.1);
  EXPECT_FALSE(text->activeSelf()) << "no vehicle out (an opening plays): no hint";
}

TEST(MissionsCameraButton, CyclesTheViewsAndKeepsTheChoicePerVehicleKind) {
  using engine::CameraView;
  engine::Prefs::reset();
  // Members are initialised in the order they are declared. The runtime must stay first, because
  // the others create their objects in it, and it is then also destroyed last.
  struct Rig {
    engine::Runtime rt;
    engine::GameObject* truck = rt.createObject("Truck");
    engine::GameObject* camObj = rt.createObject("VehicleCamera");
    engine::VehicleCamera* camera = camObj->addComponent<engine::VehicleCamera>();
    CameraControllers* button = rt.createObject("CameraSwitch")->addComponent<CameraControllers>();
    engine::GameObject* seat = rt.createObject("InnerCamera", &truck->transform());
    Rig() {
      camObj->addComponent<engine::Camera>();
      camera->target = &truck->transform();
      button->MainCamera = camObj;
      button->InnerVehicleCamera = seat;
      rt.runFrames(2);
    }
  };
  {
    // The inner scope destroys this runtime before the next rig is built, so only the saved keys
    // can carry the view across.
    Rig r;
    EXPECT_EQ(r.camera->view, CameraView::Chase) << "near chase at first";
    // Seven presses make one full round of four and three more. They end on TopDown and not on the
    // initial Chase, so a kept choice can be told from a fresh start.
    const CameraView cycle[] = {CameraView::ThirdPerson, CameraView::Inner, CameraView::TopDown, CameraView::Chase,
                                CameraView::ThirdPerson, CameraView::Inner, CameraView::TopDown};
    for (CameraView want : cycle) {
      r.button->SetCameraOnOff();
      EXPECT_EQ(r.camera->view, want);
    }
    r.rt.runFrames(1);
    EXPECT_GT(r.camObj->transform().position().y, 20.f) << "top-down stands high above the truck";
    // TopDown is saved as 3.
    EXPECT_EQ(keys::own::CameraViewTruck.get(), 3);
    EXPECT_EQ(keys::own::CameraViewCar.get(), 0) << "the car's choice is its own";
  }
  Rig again;  // the next mission
  EXPECT_EQ(again.camera->view, CameraView::TopDown) << "the truck's choice is kept";
  engine::Prefs::reset();
}

TEST(MissionsDrivingHud, TheDisplaysKeyBoundButtonsAnswerTheChosenKeys) {
  engine::Prefs::reset();
  keys::own::KeyGas.set("i");
  engine::Runtime rt;
  engine::GameObject* hud = rt.createObject("HUD");
  // Kept off while it is put together, so the bindings first become active with both buttons and
  // their default keys in place.
  hud->setActive(false);
  auto* gas = rt.createObject("GasBtn", &hud->transform())->addComponent<engine::Button>();
  gas->key = "w";
  auto* pause = rt.createObject("PauseBtn", &hud->transform())->addComponent<engine::Button>();
  pause->key = "escape";
  hud->addComponent<DrivingKeyBindings>();
  hud->setActive(true);
  rt.runFrames(1);
  EXPECT_EQ(gas->key, "i") << "the gas button (and its key hint) follows the mapping";
  // Only the gas key was remapped, so the pause button must keep the key it was given.
  EXPECT_EQ(pause->key, "escape");
  engine::Prefs::reset();
}

}  // namespace
