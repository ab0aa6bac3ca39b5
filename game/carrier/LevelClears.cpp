/*
 * Decides when each carrier level is won, checks the headings of four carried cars and counts
 * level 9's drops. For a level, start() puts the flag, buttons and scripts in their opening state,
 * then update() runs the parking or raising step that the class's table row selects, and that step
 * sets the flag. Trigger callbacks feed marker states to the parking step, while button taps just
 * set the bools that the raising step acts on. The flags are static and outlive their component,
 * so start() has to write them before they are relied on.
 */
#include "game/carrier/LevelClears.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/carrier/CarrierParts.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionFlags.h"

// --- Start ---------------------------------------------------------------------

void LevelClearBase::start() {
  // Immediate wins here, inside start(). ImmediateEveryFrame starts false and wins at its first
  // update().
  switch (row_.way) {
    case ClearWay::Immediate:
      flag() = true;
      return;
    case ClearWay::ImmediateEveryFrame:
      flag() = false;
      return;
    case ClearWay::Parking:
      flag() = false;
      return;
    case ClearWay::Raising:
      break;
  }
  flag() = false;
  // The counter is static state of the manager, and won() zeroes it too. Rows without
  // counterZeroAtStart keep whatever value it holds.
  if (row_.counterZeroAtStart) GameManagerzz::MobileControlCounter = 0;
  // CarOnTruck switches off TruckAnimScript instead of AnimationScript, which reflectRow() does
  // not register for this row, so it must return before the code below uses it.
  if (row_.steps == RaiseSteps::CarOnTruck) {
    carrier::setActiveRequired(DriveCar, false);
    carrier::setActiveRequired(DriveCamera, false);
    carrier::setActiveRequired(TruckLoadedCar, true);
    TruckAnimScript->setEnabled(false);
    carrier::setActiveRequired(RaiseRampBtn, true);
    return;
  }
  AnimationScript->setEnabled(false);
  // A deck level starts with exactly one of its two buttons shown. RampOnly rows have no
  // registered RaiseDockBtn, so it is left alone for them.
  if (row_.steps == RaiseSteps::DeckThenRamp) carrier::setActiveRequired(RaiseDockBtn, !row_.rampButtonFirst);
  carrier::setActiveRequired(RaiseRampBtn, row_.rampButtonFirst);
}

// --- Every frame -------------------------------------------------------------------

void LevelClearBase::update() {
  switch (row_.way) {
    case ClearWay::Parking:
      parkingStep();
      break;
    case ClearWay::Raising:
      raisingStep();
      break;
    // Written on each frame, so a flag cleared elsewhere is true again after the next update.
    case ClearWay::ImmediateEveryFrame:
      flag() = true;
      break;
    case ClearWay::Immediate:
      break;
  }
}

void LevelClearBase::onTriggerEnter(engine::Collider& other) {
  // Every level class inherits this callback, so the test keeps triggers from changing the marker
  // bools of raising and immediate levels.
  if (row_.way == ClearWay::Parking) carrier::markerEntered(other.tag(), Frontbool, Backbool);
}
void LevelClearBase::onTriggerExit(engine::Collider& other) {
  if (row_.way == ClearWay::Parking) carrier::markerLeft(other.tag(), Frontbool, Backbool);
}

void LevelClearBase::parkingStep() {
  // With just Frontbool true, Level03Clear (Either) counts as arrived, but Level17Clear (Both)
  // does not.
  const bool atDestination = row_.markers == Markers::Both ? (Frontbool && Backbool) : (Frontbool || Backbool);
  // A crash or leaving the markers drains the ring but does not clear the flag, so a level once
  // won stays won until start() runs again.
  if (carrier::crashed() || !atDestination) {
    carrier::drainRing(ParkImage, ParkImageObject);
    return;
  }
  // This comes before the ring test so that the body is already held while the ring fills. Other
  // rows freeze it only once fillRing() reports true.
  if (row_.freezeFromFirstFrame) carrier::freezeBody(gameObject());
  if (!carrier::fillRing(ParkImage, ParkImageObject)) return;
  flag() = true;
  carrier::freezeBody(gameObject());
  if (row_.freezeFromFirstFrame) {
    carrier::setActiveRequired(ParkArrowImg, false);
    carrier::setActiveRequired(parkingModel, false);
  }
}

void LevelClearBase::raisingStep() {
  const float dt = engine::Time::deltaTime();
  // The limit is compared with a quaternion component, while the step is speed times frame time.
  // Turning ends by itself once the limit is passed, and the win test below sees the new position
  // in the same frame.
  if (TraliMoveBool && carrier::hingeX(TruckRamp) < row_.rampUp) carrier::turnX(TruckRamp, speed * dt);
  // The ramp stays above its limit after rising, so RampCompleteBool makes the win happen once;
  // without it won() would zero MobileControlCounter on every frame. TraliMoveBool is not tested,
  // so the ramp has to start below the limit.
  if (carrier::hingeX(TruckRamp) > row_.rampUp && RampCompleteBool) {
    won();
    RampCompleteBool = false;
  }
  // RampOnly and CarOnTruck have no registered TruckDock or SpringMove, so the deck code must not
  // be reached for them.
  if (row_.steps != RaiseSteps::DeckThenRamp) return;
  if (RoofMoveBool && carrier::hingeX(TruckDock) < kDeckUp) {
    carrier::turnX(TruckDock, speed * dt);
    // The spring turns against the deck at its own rate: with the defaults 20 and 4 it turns five
    // times as far.
    carrier::turnX(SpringMove, -Springspeed * dt);
  }
  if (carrier::hingeX(TruckDock) > kDeckUp && DockCompleteBool) {
    // Without deckEndWins the level goes on: the button shown here leads to RaiseRampBtn_Click(),
    // and the ramp's end then wins.
    if (row_.deckEndWins) won();
    else carrier::setActiveRequired(RaiseRampBtn, true);
    DockCompleteBool = false;
  }
}

void LevelClearBase::won() {
  flag() = true;
  GameManagerzz::MobileControlCounter = 0;
}

// Only permits the movement; raisingStep() does the turning over the following frames.
void LevelClearBase::RaiseDockBtn_Click() {
  RoofMoveBool = true;
  carrier::setActiveRequired(RaiseDockBtn, false);
}

void LevelClearBase::RaiseRampBtn_Click() {
  TraliMoveBool = true;
  carrier::setActiveRequired(RaiseRampBtn, false);
  if (row_.rampTapHidesParkingPoint2) carrier::setActiveRequired(ParkingPoint2, false);
}

// Registers just the members that the row's way and steps use. A member newly used in start() or a
// step method needs its field here under the same condition, or the scene cannot set it.
template <class T>
void LevelClearBase::reflectRow(engine::Reflector<T>& r, const LevelClearRow& row) {
  using B = LevelClearBase;
  if (row.way == ClearWay::Parking) {
    r.field("Frontbool", &B::Frontbool)
        .field("Backbool", &B::Backbool)
        .field("ParkImage", &B::ParkImage)
        .field("ParkImageObject", &B::ParkImageObject);
    if (row.freezeFromFirstFrame) r.field("parkingModel", &B::parkingModel).field("ParkArrowImg", &B::ParkArrowImg);
  }
  if (row.way != ClearWay::Raising) return;
  if (row.steps == RaiseSteps::CarOnTruck) {
    r.field("RaiseRampBtn", &B::RaiseRampBtn)
        .field("TraliMoveBool", &B::TraliMoveBool)
        .field("TruckRamp", &B::TruckRamp)
        .field("RampCompleteBool", &B::RampCompleteBool)
        .field("speed", &B::speed)
        .field("DriveCamera", &B::DriveCamera)
        .field("DriveCar", &B::DriveCar)
        .field("TruckLoadedCar", &B::TruckLoadedCar)
        .field("TruckAnimScript", &B::TruckAnimScript)
        .method("RaiseRampBtn_Click", &B::RaiseRampBtn_Click);
    return;
  }
  const bool deck = row.steps == RaiseSteps::DeckThenRamp;
  r.field("TruckRamp", &B::TruckRamp);
  if (deck) r.field("TruckDock", &B::TruckDock);
  r.field("TraliMoveBool", &B::TraliMoveBool);
  if (deck) r.field("RoofMoveBool", &B::RoofMoveBool);
  r.field("speed", &B::speed);
  if (deck) r.field("SpringMove", &B::SpringMove).field("Springspeed", &B::Springspeed);
  r.field("AnimationScript", &B::AnimationScript).field("RampCompleteBool", &B::RampCompleteBool);
  if (deck) r.field("DockCompleteBool", &B::DockCompleteBool);
  r.field("RaiseRampBtn", &B::RaiseRampBtn);
  if (deck) r.field("RaiseDockBtn", &B::RaiseDockBtn);
  if (row.rampTapHidesParkingPoint2) r.field("ParkingPoint2", &B::ParkingPoint2);
  r.method("RaiseRampBtn_Click", &B::RaiseRampBtn_Click);
  if (deck) r.method("RaiseDockBtn_Click", &B::RaiseDockBtn_Click);
}

// The body of reflectRow() is in this .cpp while the header's reflect() calls it, so each class
// needs this explicit instantiation to link. Flag must be the member name its ClearFlag has, which
// is LevelClearbool for Level01Clear.
#define REGISTER_LEVEL_CLEAR(Name, Flag)                                                          \
  template void LevelClearBase::reflectRow<Name>(engine::Reflector<Name>&, const LevelClearRow&); \
  REGISTER_COMPONENT(Name)                                                                        \
  MISSION_FLAG(LevelClear, Name::Flag);

REGISTER_LEVEL_CLEAR(Level01Clear, LevelClearbool)
REGISTER_LEVEL_CLEAR(Level02Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level03Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level04Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level05Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level06Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level07Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level08Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level09Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level10Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level11Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level12Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level13Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level14Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level15Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level16Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level17Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level18Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level19Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level20Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level21Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level22Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level23Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level24Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level25Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level26Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level27Clear, LevelClear)
REGISTER_LEVEL_CLEAR(Level28Clear, LevelClear)

// --- Heading checks ----------------------------------------------------------------

namespace {
// Per slot 1..4: the windows of scenes 11, 13, 19, 25, 27, then any other scene.
constexpr int kCheckScenes[] = {11, 13, 19, 25, 27};
// The first five columns follow the order of kCheckScenes, so the two must change together.
constexpr float kWindows[4][6][2] = {
    {{357, 359}, {357, 359}, {181, 183}, {179, 181}, {179, 181}, {269, 271}},
    {{357, 359}, {357, 359}, {179, 181}, {178, 181}, {178, 181}, {269, 271}},
    {{357, 359}, {269, 271}, {178, 180}, {178, 181}, {269, 271}, {269, 271}},
    {{357, 359}, {269, 271}, {178, 180}, {178, 181}, {269, 271}, {269, 271}},
};
}  // namespace

// The slot must be 1 to 4, as it indexes the table unchecked. For slot 3 in scene 13, column is 1
// and the result is {13, 269, 271}; in scene 12 no entry matches, column stays 5 and the result is
// {-1, 269, 271}.
CarCheckWindow carCheckWindow(int slot, int sceneIndex) {
  int column = 5;
  for (int i = 0; i < 5; ++i)
    if (kCheckScenes[i] == sceneIndex) column = i;
  const auto& w = kWindows[slot - 1][column];
  return {column == 5 ? -1 : sceneIndex, w[0], w[1]};
}

void CarCheckBase::start() { flag() = false; }

void CarCheckBase::update() {
  const CarCheckWindow w = carCheckWindow(slot_, engine::SceneManager::get().activeBuildIndex());
  const float h = carrier::heading(transform());
  // True means the heading is outside the window; both bounds count as inside. For slot 1 in scene
  // 19 (181 to 183), 183 gives false and 184 gives true. No window crosses 360, so two plain
  // comparisons are enough.
  flag() = h < w.low || h > w.high;
}

REGISTER_COMPONENT(CarCheck1)
REGISTER_COMPONENT(CarCheck2)
REGISTER_COMPONENT(CarCheck3)
REGISTER_COMPONENT(CarCheck4)
MISSION_FLAG(CarCheck, CarCheck1::CarCheckBool1);
MISSION_FLAG(CarCheck, CarCheck2::CarCheckBool2);
MISSION_FLAG(CarCheck, CarCheck3::CarCheckBool3);
MISSION_FLAG(CarCheck, CarCheck4::CarCheckBool4);

// --- Level 9's drops -------------------------------------------------------------------

void Level9ObjectsCheck::start() { carrier::setActiveRequired(LevelClearCollider, false); }

// The comparison uses the value before the increment: the first tap sees 0, the second sees 1 and
// shows the collider, and later taps do nothing. A counter set to another value in the scene
// shifts this.
void Level9ObjectsCheck::TreeDropBtnClick() {
  if (counter++ == 1) carrier::setActiveRequired(LevelClearCollider, true);
}

void Level9ObjectsCheck::reflect(engine::Reflector<Level9ObjectsCheck>& r) {
  r.field("LevelClearCollider", &Level9ObjectsCheck::LevelClearCollider)
      .field("counter", &Level9ObjectsCheck::counter)
      .method("TreeDropBtnClick", &Level9ObjectsCheck::TreeDropBtnClick);
}
REGISTER_COMPONENT(Level9ObjectsCheck)
