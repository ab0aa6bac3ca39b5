/*
 * Swings the carrier's ramp and deck down a little each frame, then passes control to the first
 * car. Button taps mostly set flags; update() reads them, turns the parts and shows the next
 * button, and LoadCarBtn_Click() swaps cameras, car and guidance in one go. The row bound at
 * construction picks the variant, both in behaviour and in the fields reflectRow() registers.
 * BtnBool and ControlBool are one-way latches: nothing here sets them back to true.
 */
#include "game/carrier/TruckPartsAnim.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/carrier/CarrierParts.h"
#include "game/missions/GameManagerzz.h"
#include "game/shell/Keys.h"

namespace {
// The level whose opening is already done: it starts with car 1 drivable.
constexpr int kLevelStartingWithCar1 = 8;
constexpr float kPauseButtonDelay = 0.5f;
constexpr float kStartingMessageTime = 9;
constexpr float kMessagePanelTime = 3;
}  // namespace

// Yellow and None both end in the default. LoadCarBtn_Click() rules out None before it calls, so a
// row without guidance never reaches the yellow checkpoints.
engine::Ref<engine::GameObject>& TruckPartsAnimBase::guidance() {
  switch (row_.guidance) {
    case Guidance::White:
      return WhiteCarParkingCheckPoint;
    case Guidance::SkyBlue:
      return SkyBlueCarParkingCheckPoint;
    default:
      return YellowCarParkingCheckpoints;
  }
}

// The counter is reset first, for every variant. On level 8 the last line sets it to 1 again
// through LoadCarBtn_Click(), so the reset must stay ahead of that call.
void TruckPartsAnimBase::start() {
  GameManagerzz::MobileControlCounter = 0;
  if (row_.start == PartsStart::CounterOnly) return;
  // The static manager is preferred and the scene search is the fallback; either result replaces
  // what the scene stored in GameManager.
  GameManager = GameManagerzz::gm ? GameManagerzz::gm : engine::Runtime::current().findObjectOfType<GameManagerzz>();
  invoke("HidingPauseBtn", kPauseButtonDelay);
  if (row_.start == PartsStart::ManagerRelease) carrier::setActiveRequired(RampReleaseButton, true);
  if (row_.start == PartsStart::General && keys::CurrentLevel.get() == kLevelStartingWithCar1) LoadCarBtn_Click();
}

void TruckPartsAnimBase::update() {
  const float dt = engine::Time::deltaTime();
  // The flag stays set once the ramp is down, so the threshold is what stops the turn. For a plain
  // turn about x the quaternion part is sin(angle / 2), so -0.15 is passed at about -17 degrees
  // and the deck's -0.17 at about -20.
  if (TraliMoveBool && carrier::hingeX(TruckRamp) > kRampLowered) carrier::turnX(TruckRamp, -speed * dt);
  // The angle is read again after the turn, so the follow-up comes in the same frame as the last
  // step.
  if (carrier::hingeX(TruckRamp) < kRampLowered) {
    switch (row_.rampDown) {
      case RampDown::DeckButton:
        if (BtnBool) carrier::setActiveRequired(DockLowerButton, true);
        break;
      case RampDown::LoadButtonOnce:
        if (BtnBool) {
          carrier::setActiveRequired(LoadCarBtn, true);
          // Without this the load button would come back on the frame after LoadCarBtn_Click()
          // hides it.
          BtnBool = false;
        }
        break;
      case RampDown::Nothing:
        BtnBool = false;
        break;
    }
  }
  // For a row without a deck, reflectRow() registers neither TruckDock nor SpringMove, so the code
  // below must not reach for them.
  if (!row_.deck) return;
  if (RoofMoveBool && carrier::hingeX(TruckDock) > kDeckLowered) {
    carrier::turnX(TruckDock, -speed * dt);
    // With the default speeds and a frame of 0.02 s the deck turns by -0.08 and the arm by 0.4,
    // five times as much the other way.
    carrier::turnX(SpringMove, Springspeed * dt);
  }
  if (carrier::hingeX(TruckDock) < kDeckLowered && ControlBool) {
    if (row_.deckDown == DeckDown::LoadButton) carrier::setActiveRequired(LoadCarBtn, true);
    ControlBool = false;
  }
}

void TruckPartsAnimBase::TralliMoveBtn_Click() {
  TraliMoveBool = true;
  carrier::setActiveRequired(RampReleaseButton, false);
}

void TruckPartsAnimBase::RoofMoveBtn_Click() {
  RoofMoveBool = true;
  // With BtnBool still set, update() would show the deck button again on the next frame.
  BtnBool = false;
  carrier::setActiveRequired(DockLowerButton, false);
}

void TruckPartsAnimBase::LoadCarBtn_Click() {
  GameManagerzz::MobileControlCounter = 1;
  carrier::setActiveRequired(ParkPoint, true);
  if (row_.hidesParkingCar1) carrier::setActiveRequired(ParkingCar1, false);
  if (row_.typeWriter != TypeWriter::None) {
    carrier::setActiveRequired(TypeWriterTextObj, true);
    if (row_.typeWriter == TypeWriter::ShowThenHide) invoke("HideMsgPanel", kMessagePanelTime);
  }
  carrier::setActiveRequired(AnimationCamera, row_.keepsAnimationCamera);
  if (row_.hidesAnimationCamera2) carrier::setActiveRequired(AnimationCamera2, false);
  carrier::setActiveRequired(DriveCamera, true);
  carrier::setActiveRequired(DriveCar, true);
  if (row_.guidance != Guidance::None) {
    if (row_.guidanceTested) carrier::setActiveIf(guidance(), true);
    else carrier::setActiveRequired(guidance(), true);
  }
  carrier::setActiveRequired(LoadCarBtn, false);
  // These rows never looked up a manager in start(), and the lines below use GameManager without a
  // test, so this return has to come first.
  if (row_.start == PartsStart::CounterOnly) return;
  carrier::setActiveRequired(GameManager->PauseBtn, true);
  if (row_.start != PartsStart::General) return;
  carrier::setActiveRequired(GameManager->DrivingControls, true);
  if (GameManager->StartingInfoMsg1) invoke("HidingStartingInfoMsg", kStartingMessageTime);
}

// Runs from the timer set in start(), and tests the manager because the scene search there may
// have found none.
void TruckPartsAnimBase::HidingPauseBtn() {
  if (GameManager) carrier::setActiveIf(GameManager->PauseBtn, false);
}

void TruckPartsAnimBase::HidingStartingInfoMsg() {
  if (GameManager) carrier::setActiveIf(GameManager->StartingInfoMsg1, false);
}

void TruckPartsAnimBase::HideMsgPanel() { carrier::setActiveIf(TypeWriterTextObj, false); }

// Does only the first step of the load tap: the counter goes to 1 while cameras and car stay as
// they are.
void TruckPartsAnimBase::MobileControlsDelay() { GameManagerzz::MobileControlCounter = 1; }

// Registers only what the row uses; a field left out keeps its default from the header. The fields
// go in the header's declaration order, which is why row.deck is tested twice.
template <class T>
void TruckPartsAnimBase::reflectRow(engine::Reflector<T>& r, const TruckPartsRow& row) {
  r.field("TraliMoveBool", &TruckPartsAnimBase::TraliMoveBool)
      .field("RoofMoveBool", &TruckPartsAnimBase::RoofMoveBool)
      .field("speed", &TruckPartsAnimBase::speed)
      .field("TruckRamp", &TruckPartsAnimBase::TruckRamp)
      .field("RampReleaseButton", &TruckPartsAnimBase::RampReleaseButton);
  if (row.deck)
    r.field("TruckDock", &TruckPartsAnimBase::TruckDock).field("DockLowerButton", &TruckPartsAnimBase::DockLowerButton);
  r.field("BtnBool", &TruckPartsAnimBase::BtnBool);
  if (row.deck)
    r.field("SpringMove", &TruckPartsAnimBase::SpringMove).field("Springspeed", &TruckPartsAnimBase::Springspeed);
  r.field("AnimationCamera", &TruckPartsAnimBase::AnimationCamera);
  if (row.hidesAnimationCamera2) r.field("AnimationCamera2", &TruckPartsAnimBase::AnimationCamera2);
  r.field("DriveCamera", &TruckPartsAnimBase::DriveCamera).field("DriveCar", &TruckPartsAnimBase::DriveCar);
  switch (row.guidance) {
    case Guidance::Yellow:
      r.field("YellowCarParkingCheckpoints", &TruckPartsAnimBase::YellowCarParkingCheckpoints);
      break;
    case Guidance::White:
      r.field("WhiteCarParkingCheckPoint", &TruckPartsAnimBase::WhiteCarParkingCheckPoint);
      break;
    case Guidance::SkyBlue:
      r.field("SkyBlueCarParkingCheckPoint", &TruckPartsAnimBase::SkyBlueCarParkingCheckPoint);
      break;
    case Guidance::None:
      break;
  }
  r.field("ControlBool", &TruckPartsAnimBase::ControlBool)
      .field("LoadCarBtn", &TruckPartsAnimBase::LoadCarBtn)
      .field("ParkPoint", &TruckPartsAnimBase::ParkPoint);
  if (row.hidesParkingCar1) r.field("ParkingCar1", &TruckPartsAnimBase::ParkingCar1);
  if (row.typeWriter != TypeWriter::None) r.field("TypeWriterTextObj", &TruckPartsAnimBase::TypeWriterTextObj);
  if (row.start != PartsStart::CounterOnly) r.field("GameManager", &TruckPartsAnimBase::GameManager);
  r.method("TralliMoveBtn_Click", &TruckPartsAnimBase::TralliMoveBtn_Click)
      .method("RoofMoveBtn_Click", &TruckPartsAnimBase::RoofMoveBtn_Click)
      .method("LoadCarBtn_Click", &TruckPartsAnimBase::LoadCarBtn_Click)
      .method("HidingPauseBtn", &TruckPartsAnimBase::HidingPauseBtn)
      .method("HidingStartingInfoMsg", &TruckPartsAnimBase::HidingStartingInfoMsg);
  // Registered under the same condition that makes LoadCarBtn_Click() schedule it; the two tests
  // must change together.
  if (row.typeWriter == TypeWriter::ShowThenHide) r.method("HideMsgPanel", &TruckPartsAnimBase::HideMsgPanel);
  if (row.hasMobileControlsDelay) r.method("MobileControlsDelay", &TruckPartsAnimBase::MobileControlsDelay);
}

// The body of reflectRow() is in this .cpp while the header's reflect() calls it, so each class
// needs its own explicit instantiation or the link fails. A new level takes a table row, a
// TRUCK_PARTS_MEMBER line and a line here.
#define REGISTER_TRUCK_PARTS(Name)                                                                    \
  template void TruckPartsAnimBase::reflectRow<Name>(engine::Reflector<Name>&, const TruckPartsRow&); \
  REGISTER_COMPONENT(Name)

REGISTER_TRUCK_PARTS(TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level4TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level6TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level7TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level9TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level10TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level12TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level14TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level16TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level17TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level18TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level20TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level21TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level23TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level24TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level26TruckPartsAnim)
REGISTER_TRUCK_PARTS(Level28TruckPartsAnim)
