#pragma once
// Opening the carrier: the rear ramp swings down, on trucks with an upper deck
// the deck tilts down to a second ramp, and the load button then hands the
// first car to the player. One implementation, TruckPartsAnimFamily, and one
// row per level copy in kTruckPartsRows (TruckPartsAnim.cpp holds the table).
//
// Every frame: a ramp that is being lowered turns down at `speed` until its
// quaternion x is below the lowered threshold; the lowered ramp offers its
// follow-up (the deck button every frame, the load button once, or nothing);
// a deck being lowered turns down likewise while its lifting arm turns the
// other way at `Springspeed`; the lowered deck offers the load button once.
#include <iterator>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"
#include "engine/reflect/Reflector.h"

class GameManagerzz;

// What the ramp step offers once the ramp is down.
enum class RampDown { DeckButton, LoadButtonOnce, Nothing };
// What the deck step offers once the deck is down.
enum class DeckDown { LoadButton, Nothing };
// What the component does when it starts.
enum class PartsStart {
  General,         // counter 0, manager found, pause button hidden after 0.5 s, level 8 starts itself
  Manager,         // counter 0, manager found, pause button hidden after 0.5 s
  ManagerRelease,  // as Manager, and the release-ramp button is shown
  CounterOnly,     // counter 0 only: no manager, the pause button is never touched
};
enum class Guidance { None, Yellow, White, SkyBlue };
enum class TypeWriter { None, Show, ShowThenHide };

struct TruckPartsRow {
  bool deck = true;  // the copy turns an upper deck
  RampDown rampDown = RampDown::LoadButtonOnce;
  DeckDown deckDown = DeckDown::LoadButton;
  PartsStart start = PartsStart::Manager;
  Guidance guidance = Guidance::None;        // the guidance checkpoints the load tap shows
  bool guidanceTested = false;               // skipped when unset (else required)
  bool hidesParkingCar1 = true;              // the load tap hides the waiting copy of car 1
  TypeWriter typeWriter = TypeWriter::None;  // the load tap shows the message panel
  bool keepsAnimationCamera = false;         // the load tap switches the opening camera on, not off
  bool hidesAnimationCamera2 = false;        // the load tap also hides a second opening camera
  bool hasMobileControlsDelay = false;
};

// Common base so that other components can refer to any copy.
class TruckPartsAnimBase : public engine::Component {
 public:
  // Angles of the hinged parts (quaternion x of the local rotation).
  static constexpr float kRampLowered = -0.15f;
  static constexpr float kDeckLowered = -0.17f;

  bool TraliMoveBool = false;
  bool RoofMoveBool = false;
  float speed = 4;
  engine::Ref<engine::GameObject> TruckRamp;
  engine::Ref<engine::GameObject> RampReleaseButton;
  engine::Ref<engine::GameObject> TruckDock;
  engine::Ref<engine::GameObject> DockLowerButton;
  bool BtnBool = true;
  engine::Ref<engine::GameObject> SpringMove;
  float Springspeed = 20;
  engine::Ref<engine::GameObject> AnimationCamera;
  engine::Ref<engine::GameObject> AnimationCamera2;
  engine::Ref<engine::GameObject> DriveCamera;
  engine::Ref<engine::GameObject> DriveCar;
  engine::Ref<engine::GameObject> YellowCarParkingCheckpoints;
  engine::Ref<engine::GameObject> WhiteCarParkingCheckPoint;
  engine::Ref<engine::GameObject> SkyBlueCarParkingCheckPoint;
  bool ControlBool = true;
  engine::Ref<engine::GameObject> LoadCarBtn;
  engine::Ref<engine::GameObject> ParkPoint;
  engine::Ref<engine::GameObject> ParkingCar1;
  engine::Ref<engine::GameObject> TypeWriterTextObj;
  engine::Ref<GameManagerzz> GameManager;

  void TralliMoveBtn_Click();
  void RoofMoveBtn_Click();
  void LoadCarBtn_Click();
  void HidingPauseBtn();
  void HidingStartingInfoMsg();
  void HideMsgPanel();
  void MobileControlsDelay();

  void start() override;
  void update() override;

 protected:
  explicit TruckPartsAnimBase(const TruckPartsRow& row) : row_(row) {}
  engine::Ref<engine::GameObject>& guidance();
  // Reflects the fields and operations the row gives this copy.
  template <class T>
  static void reflectRow(engine::Reflector<T>& r, const TruckPartsRow& row);

 private:
  const TruckPartsRow& row_;
};

// The table of members: one row per class, what sets it apart from the defaults above.
namespace truckparts {
using RD = RampDown;
using DD = DeckDown;
using PS = PartsStart;
using G = Guidance;
using TW = TypeWriter;
inline constexpr engine::FamilyRow<TruckPartsRow> kTruckPartsRows[] = {
    // the general member: deck button, then load button; drives level 8 itself
    {"TruckPartsAnim",
     {.rampDown = RD::DeckButton,
      .start = PS::General,
      .guidance = G::Yellow,
      .guidanceTested = true,
      .hidesParkingCar1 = false}},
    // no deck: the ramp offers the load button
    {"Level4TruckPartsAnim", {.deck = false, .guidance = G::White, .guidanceTested = true}},
    // both parts offer the load button
    {"Level6TruckPartsAnim", {.guidance = G::SkyBlue, .guidanceTested = true}},
    // the ramp offers nothing: the scene offers the deck button
    {"Level7TruckPartsAnim", {.rampDown = RD::Nothing}},
    // as the general member, with the scene's MobileControlsDelay
    {"Level9TruckPartsAnim", {.rampDown = RD::DeckButton, .guidance = G::Yellow, .hasMobileControlsDelay = true}},
    // shows its own release button; the deck offers nothing
    {"Level10TruckPartsAnim",
     {.deckDown = DD::Nothing, .start = PS::ManagerRelease, .guidance = G::Yellow, .hidesParkingCar1 = false}},
    {"Level12TruckPartsAnim", {}},
    {"Level14TruckPartsAnim", {.rampDown = RD::Nothing}},
    {"Level16TruckPartsAnim", {.rampDown = RD::DeckButton, .guidance = G::Yellow}},
    // the opening camera stays on; the message panel comes up
    {"Level17TruckPartsAnim", {.deck = false, .typeWriter = TW::Show, .keepsAnimationCamera = true}},
    // the message panel for 3 s; both opening cameras go
    {"Level18TruckPartsAnim",
     {.deck = false, .hidesParkingCar1 = false, .typeWriter = TW::ShowThenHide, .hidesAnimationCamera2 = true}},
    {"Level20TruckPartsAnim", {.guidance = G::SkyBlue}},
    {"Level21TruckPartsAnim", {}},
    // from here on no mission manager: the pause button is never touched
    {"Level23TruckPartsAnim", {.rampDown = RD::DeckButton, .start = PS::CounterOnly, .guidance = G::Yellow}},
    {"Level24TruckPartsAnim", {.deck = false, .start = PS::CounterOnly, .guidance = G::White}},
    {"Level26TruckPartsAnim", {.start = PS::CounterOnly, .guidance = G::SkyBlue}},
    {"Level28TruckPartsAnim", {.rampDown = RD::Nothing, .start = PS::CounterOnly}},
};
}  // namespace truckparts
using truckparts::kTruckPartsRows;

template <class Self, int Index>
class TruckPartsAnimFamily : public TruckPartsAnimBase {
 public:
  TruckPartsAnimFamily() : TruckPartsAnimBase(kTruckPartsRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectRow(r, kTruckPartsRows[Index].row); }
};

#define TRUCK_PARTS_MEMBER(Name) FAMILY_MEMBER(TruckPartsAnimFamily, kTruckPartsRows, Name)

TRUCK_PARTS_MEMBER(TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level4TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level6TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level7TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level9TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level10TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level12TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level14TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level16TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level17TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level18TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level20TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level21TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level23TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level24TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level26TruckPartsAnim);
TRUCK_PARTS_MEMBER(Level28TruckPartsAnim);
