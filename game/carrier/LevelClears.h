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
#include "engine/reflect/Reflector.h"
#include "game/carrier/TruckPartsAnim.h"

namespace engine {
class Image;
}

enum class ClearWay { Parking, Raising, Immediate, ImmediateEveryFrame };
enum class Markers { Either, Both };
enum class RaiseSteps { DeckThenRamp, RampOnly, CarOnTruck };
enum class FlagName { LevelClear, LevelClearbool };

struct LevelClearRow {
  ClearWay way;
  FlagName flag;
  // parking
  Markers markers;
  bool freezeFromFirstFrame;  // and hides the destination's marker and arrow at completion
  // raising
  RaiseSteps steps;
  float rampUp;               // quaternion x above which the ramp counts as up
  bool counterZeroAtStart;    // MobileControlCounter 0 when it starts
  bool deckEndWins;           // the deck's end wins instead of offering the ramp button
  bool rampButtonFirst;       // starts with the ramp button shown and the deck button hidden
  bool rampTapHidesParkingPoint2;
};

namespace levelclears {
using W = ClearWay;
using K = Markers;
using S = RaiseSteps;
using N = FlagName;
inline constexpr float kRampUp = -0.01688181f;   // about -1.9 degrees
inline constexpr float kRampUpHigh = 0.203936f;  // about 23.5 degrees
struct Member {
  std::string_view name;
  LevelClearRow row;
};
// Way, flag, markers, frozen from the first frame, raise steps, ramp end, counter 0 at start, deck end wins, ramp button first, ramp tap hides ParkingPoint2.
inline constexpr Member kLevelClearRows[] = {
    // its flag is LevelClearbool; frozen as soon as it arrives; hides marker and arrow
    {"Level01Clear", {W::Parking, N::LevelClearbool, K::Either, true, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level02Clear", {W::Raising, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level03Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    // ramp only, its tap hides the second marker
    {"Level04Clear", {W::Raising, N::LevelClear, K::Either, false, S::RampOnly, kRampUp, false, false, true, true}},
    {"Level05Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level06Clear", {W::Immediate, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level07Clear", {W::Immediate, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level08Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    // won when the deck is up
    {"Level09Clear", {W::Raising, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, true, false, false}},
    // starts with the ramp button; either end wins
    {"Level10Clear", {W::Raising, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, true, true, false}},
    {"Level11Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level12Clear", {W::Immediate, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level13Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level14Clear", {W::Immediate, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level15Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level16Clear", {W::Raising, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    // both destination markers at once
    {"Level17Clear", {W::Parking, N::LevelClear, K::Both, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    // the car is put on the truck, then only the ramp rises
    {"Level18Clear", {W::Raising, N::LevelClear, K::Either, false, S::CarOnTruck, kRampUp, false, false, false, false}},
    {"Level19Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level20Clear", {W::ImmediateEveryFrame, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    // the ramp rises to about 23.5 degrees
    {"Level21Clear", {W::Raising, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUpHigh, true, false, false, false}},
    {"Level22Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level23Clear", {W::Raising, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, true, false, false, false}},
    {"Level24Clear", {W::Raising, N::LevelClear, K::Either, false, S::RampOnly, kRampUp, true, false, true, true}},
    {"Level25Clear", {W::Parking, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level26Clear", {W::ImmediateEveryFrame, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level27Clear", {W::Parking, N::LevelClear, K::Both, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
    {"Level28Clear", {W::Immediate, N::LevelClear, K::Either, false, S::DeckThenRamp, kRampUp, false, false, false, false}},
};
}  // namespace levelclears
using levelclears::kLevelClearRows;
constexpr int levelClearRowIndex(std::string_view className) {
  for (int i = 0; i < static_cast<int>(std::size(kLevelClearRows)); ++i)
    if (kLevelClearRows[i].name == className) return i;
  return -1;
}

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
  template <class T> static void reflectRow(engine::Reflector<T>& r, const LevelClearRow& row);

 private:
  void parkingStep();
  void raisingStep();
  void won();
  const LevelClearRow& row_;
};

// The completion flag under its name, one per class.
template <class Self, FlagName Name> struct ClearFlag {
  static inline bool LevelClear = false;
  static bool& value() { return LevelClear; }
};
template <class Self> struct ClearFlag<Self, FlagName::LevelClearbool> {
  static inline bool LevelClearbool = false;
  static bool& value() { return LevelClearbool; }
};

template <class Self, int Index>
class LevelClearFamily : public LevelClearBase, public ClearFlag<Self, kLevelClearRows[Index].row.flag> {
  static_assert(Index >= 0, "a level class needs its row in kLevelClearRows");

 public:
  LevelClearFamily() : LevelClearBase(kLevelClearRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectRow(r, kLevelClearRows[Index].row); }

 protected:
  bool& flag() override { return ClearFlag<Self, kLevelClearRows[Index].row.flag>::value(); }
};

#define LEVEL_CLEAR_MEMBER(Name) class Name final : public LevelClearFamily<Name, levelClearRowIndex(#Name)> {}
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
template <int N> struct CarCheckFlag;
template <> struct CarCheckFlag<1> { static inline bool CarCheckBool1 = false; static bool& value() { return CarCheckBool1; } };
template <> struct CarCheckFlag<2> { static inline bool CarCheckBool2 = false; static bool& value() { return CarCheckBool2; } };
template <> struct CarCheckFlag<3> { static inline bool CarCheckBool3 = false; static bool& value() { return CarCheckBool3; } };
template <> struct CarCheckFlag<4> { static inline bool CarCheckBool4 = false; static bool& value() { return CarCheckBool4; } };
template <int N> class CarCheckFamily : public CarCheckBase, public CarCheckFlag<N> {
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
