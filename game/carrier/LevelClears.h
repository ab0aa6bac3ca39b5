#pragma once
// How each carrier level is won, and the checks on the carried cars.
//
// One implementation (LevelClearFamily) and one table (kLevelClearRows) of
// the 28 level classes. A level is won one of three ways:
//   parking   the vehicle carrying the component stands at the destination
//             (one marker or both); its ring fills in a second;
//   raising   deck button -> deck rises -> ramp button -> ramp rises -> won;
//   immediate the component's object is switched on by the last step.
// Each class has its own static completion flag, polled by the mission manager.
#include <iterator>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"
#include "engine/reflect/Reflector.h"
#include "game/carrier/TruckPartsAnim.h"

namespace engine {
class Image;
}

enum class ClearWay { Parking, Raising, Immediate, ImmediateEveryFrame };
enum class Markers { Either, Both };
enum class RaiseSteps { DeckThenRamp, RampOnly, CarOnTruck };
enum class FlagName { LevelClear, LevelClearbool };

namespace levelclears {
inline constexpr float kRampUp = -0.01688181f;   // about -1.9 degrees
inline constexpr float kRampUpHigh = 0.203936f;  // about 23.5 degrees
}  // namespace levelclears

struct LevelClearRow {
  ClearWay way = ClearWay::Parking;
  FlagName flag = FlagName::LevelClear;
  // parking
  Markers markers = Markers::Either;
  bool freezeFromFirstFrame = false;  // and hides the destination's marker and arrow at completion
  // raising
  RaiseSteps steps = RaiseSteps::DeckThenRamp;
  float rampUp = levelclears::kRampUp;  // quaternion x above which the ramp counts as up
  bool counterZeroAtStart = false;      // MobileControlCounter 0 when it starts
  bool deckEndWins = false;             // the deck's end wins instead of offering the ramp button
  bool rampButtonFirst = false;         // starts with the ramp button shown and the deck button hidden
  bool rampTapHidesParkingPoint2 = false;
};

namespace levelclears {
using W = ClearWay;
using K = Markers;
using S = RaiseSteps;
using N = FlagName;
inline constexpr engine::FamilyRow<LevelClearRow> kLevelClearRows[] = {
    // its flag is LevelClearbool; frozen as soon as it arrives; hides marker and arrow
    {"Level01Clear", {.way = W::Parking, .flag = N::LevelClearbool, .freezeFromFirstFrame = true}},
    {"Level02Clear", {.way = W::Raising}},
    {"Level03Clear", {.way = W::Parking}},
    // ramp only, its tap hides the second marker
    {"Level04Clear",
     {.way = W::Raising, .steps = S::RampOnly, .rampButtonFirst = true, .rampTapHidesParkingPoint2 = true}},
    {"Level05Clear", {.way = W::Parking}},
    {"Level06Clear", {.way = W::Immediate}},
    {"Level07Clear", {.way = W::Immediate}},
    {"Level08Clear", {.way = W::Parking}},
    // won when the deck is up
    {"Level09Clear", {.way = W::Raising, .deckEndWins = true}},
    // starts with the ramp button; either end wins
    {"Level10Clear", {.way = W::Raising, .deckEndWins = true, .rampButtonFirst = true}},
    {"Level11Clear", {.way = W::Parking}},
    {"Level12Clear", {.way = W::Immediate}},
    {"Level13Clear", {.way = W::Parking}},
    {"Level14Clear", {.way = W::Immediate}},
    {"Level15Clear", {.way = W::Parking}},
    {"Level16Clear", {.way = W::Raising}},
    // both destination markers at once
    {"Level17Clear", {.way = W::Parking, .markers = K::Both}},
    // the car is put on the truck, then only the ramp rises
    {"Level18Clear", {.way = W::Raising, .steps = S::CarOnTruck}},
    {"Level19Clear", {.way = W::Parking}},
    {"Level20Clear", {.way = W::ImmediateEveryFrame}},
    // the ramp rises to about 23.5 degrees
    {"Level21Clear", {.way = W::Raising, .rampUp = kRampUpHigh, .counterZeroAtStart = true}},
    {"Level22Clear", {.way = W::Parking}},
    {"Level23Clear", {.way = W::Raising, .counterZeroAtStart = true}},
    {"Level24Clear",
     {.way = W::Raising,
      .steps = S::RampOnly,
      .counterZeroAtStart = true,
      .rampButtonFirst = true,
      .rampTapHidesParkingPoint2 = true}},
    {"Level25Clear", {.way = W::Parking}},
    {"Level26Clear", {.way = W::ImmediateEveryFrame}},
    {"Level27Clear", {.way = W::Parking, .markers = K::Both}},
    {"Level28Clear", {.way = W::Immediate}},
};
}  // namespace levelclears
using levelclears::kLevelClearRows;

class LevelClearBase : public engine::Component {
 public:
  static constexpr float kDeckUp = 0.0006592657f;  // about 0.08 degrees

  // parking
  bool Frontbool = false;
  bool Backbool = false;
  engine::Ref<engine::Image> ParkImage;
  engine::Ref<engine::GameObject> ParkImageObject;
  engine::Ref<engine::GameObject> parkingModel;
  engine::Ref<engine::GameObject> ParkArrowImg;
  // raising
  engine::Ref<engine::GameObject> TruckRamp;
  engine::Ref<engine::GameObject> TruckDock;
  bool TraliMoveBool = false;
  bool RoofMoveBool = false;
  float speed = 4;
  engine::Ref<engine::GameObject> SpringMove;
  float Springspeed = 20;
  engine::Ref<TruckPartsAnimBase> AnimationScript;
  bool RampCompleteBool = true;
  bool DockCompleteBool = true;
  engine::Ref<engine::GameObject> RaiseRampBtn;
  engine::Ref<engine::GameObject> RaiseDockBtn;
  engine::Ref<engine::GameObject> ParkingPoint2;
  engine::Ref<engine::GameObject> DriveCamera;
  engine::Ref<engine::GameObject> DriveCar;
  engine::Ref<engine::GameObject> TruckLoadedCar;
  engine::Ref<TruckPartsAnimBase> TruckAnimScript;

  void RaiseDockBtn_Click();
  void RaiseRampBtn_Click();

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  explicit LevelClearBase(const LevelClearRow& row) : row_(row) {}
  virtual bool& flag() = 0;
  template <class T>
  static void reflectRow(engine::Reflector<T>& r, const LevelClearRow& row);

 private:
  void parkingStep();
  void raisingStep();
  void won();
  const LevelClearRow& row_;
};

// The completion flag under its name, one per class.
template <class Self, FlagName Name>
struct ClearFlag {
  static inline bool LevelClear = false;
  static bool& value() { return LevelClear; }
};
template <class Self>
struct ClearFlag<Self, FlagName::LevelClearbool> {
  static inline bool LevelClearbool = false;
  static bool& value() { return LevelClearbool; }
};

template <class Self, int Index>
class LevelClearFamily : public LevelClearBase, public ClearFlag<Self, kLevelClearRows[Index].row.flag> {
 public:
  LevelClearFamily() : LevelClearBase(kLevelClearRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectRow(r, kLevelClearRows[Index].row); }

 protected:
  bool& flag() override { return ClearFlag<Self, kLevelClearRows[Index].row.flag>::value(); }
};

#define LEVEL_CLEAR_MEMBER(Name) FAMILY_MEMBER(LevelClearFamily, kLevelClearRows, Name)
LEVEL_CLEAR_MEMBER(Level01Clear);
LEVEL_CLEAR_MEMBER(Level02Clear);
LEVEL_CLEAR_MEMBER(Level03Clear);
LEVEL_CLEAR_MEMBER(Level04Clear);
LEVEL_CLEAR_MEMBER(Level05Clear);
LEVEL_CLEAR_MEMBER(Level06Clear);
LEVEL_CLEAR_MEMBER(Level07Clear);
LEVEL_CLEAR_MEMBER(Level08Clear);
LEVEL_CLEAR_MEMBER(Level09Clear);
LEVEL_CLEAR_MEMBER(Level10Clear);
LEVEL_CLEAR_MEMBER(Level11Clear);
LEVEL_CLEAR_MEMBER(Level12Clear);
LEVEL_CLEAR_MEMBER(Level13Clear);
LEVEL_CLEAR_MEMBER(Level14Clear);
LEVEL_CLEAR_MEMBER(Level15Clear);
LEVEL_CLEAR_MEMBER(Level16Clear);
LEVEL_CLEAR_MEMBER(Level17Clear);
LEVEL_CLEAR_MEMBER(Level18Clear);
LEVEL_CLEAR_MEMBER(Level19Clear);
LEVEL_CLEAR_MEMBER(Level20Clear);
LEVEL_CLEAR_MEMBER(Level21Clear);
LEVEL_CLEAR_MEMBER(Level22Clear);
LEVEL_CLEAR_MEMBER(Level23Clear);
LEVEL_CLEAR_MEMBER(Level24Clear);
LEVEL_CLEAR_MEMBER(Level25Clear);
LEVEL_CLEAR_MEMBER(Level26Clear);
LEVEL_CLEAR_MEMBER(Level27Clear);
LEVEL_CLEAR_MEMBER(Level28Clear);

// --- Heading checks of the carried cars -------------------------------------

// The heading window of one carried car, by the build index of the loaded scene.
struct CarCheckWindow {
  int scene;  // -1: any other scene
  float low, high;
};
class CarCheckBase : public engine::Component {
 public:
  void start() override;
  void update() override;

 protected:
  CarCheckBase(int slot) : slot_(slot) {}
  virtual bool& flag() = 0;

 private:
  int slot_;  // 1..4
};
template <int N>
struct CarCheckFlag;
template <>
struct CarCheckFlag<1> {
  static inline bool CarCheckBool1 = false;
  static bool& value() { return CarCheckBool1; }
};
template <>
struct CarCheckFlag<2> {
  static inline bool CarCheckBool2 = false;
  static bool& value() { return CarCheckBool2; }
};
template <>
struct CarCheckFlag<3> {
  static inline bool CarCheckBool3 = false;
  static bool& value() { return CarCheckBool3; }
};
template <>
struct CarCheckFlag<4> {
  static inline bool CarCheckBool4 = false;
  static bool& value() { return CarCheckBool4; }
};
template <int N>
class CarCheckFamily : public CarCheckBase, public CarCheckFlag<N> {
 public:
  CarCheckFamily() : CarCheckBase(N) {}

 protected:
  bool& flag() override { return CarCheckFlag<N>::value(); }
};
class CarCheck1 final : public CarCheckFamily<1> {};
class CarCheck2 final : public CarCheckFamily<2> {};
class CarCheck3 final : public CarCheckFamily<3> {};
class CarCheck4 final : public CarCheckFamily<4> {};
// The window a slot's car must keep in a scene (exposed for tests).
CarCheckWindow carCheckWindow(int slot, int sceneIndex);

// Two drops unlock the level's completion volume.
class Level9ObjectsCheck : public engine::Component {
 public:
  engine::Ref<engine::GameObject> LevelClearCollider;
  int counter = 0;
  void TreeDropBtnClick();
  void start() override;
  static void reflect(engine::Reflector<Level9ObjectsCheck>& r);
};
