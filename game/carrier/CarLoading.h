#pragma once
// The drivable cars of a carrier level. Each car stands in its slot when it
// overlaps a "ParkF" and a "ParkB" volume at once (and, in copies with a
// heading gate, faces the right way); the park ring then fills in one second
// of game time. Car 1 ends with the on-screen load button, whose tap hands
// over to car 2; car 2 hands over by itself when its ring is full.
//
// One implementation per role (CarOneFamily, CarTwoFamily) and one table of
// members (kCarLoadingRows) for both: direction, freeze at once or when full,
// heading gate, and the few steps a copy adds or leaves out.
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"
#include "engine/reflect/Reflector.h"
#include "game/carrier/CarrierParts.h"

namespace engine {
class Image;
}
class GameManagerzz;
class LevelControllers;

enum class CarRole { LoadOne, UnloadOne, LoadTwo, UnloadTwo };
enum class Freeze { AtOnce, WhenFull };
// Car 2's extra handling: level 8's ending and the police chase through the
// mission manager, the chase through the level controller, or none.
enum class ChaseHandling { None, Manager, LevelController };

struct CarLoadingRow {
  CarRole role = CarRole::LoadOne;
  Freeze freeze = Freeze::AtOnce;
  bool switchesOffParkingCar2 = false;  // car 1: the confirm also hides the waiting copy of car 2
  bool hasGuidance = false;             // car 1: guidance checkpoints for car 2
  bool optionalTested = false;          // the optional references are skipped when unset (else required)
  bool extraOperations = false;         // LoadCar1: HidingStartingMsg2, HideTrafficCars, ShowGarageForChangingColors
  ChaseHandling chase = ChaseHandling::None;  // car 2
  carrier::HeadingGate gate = {};             // the heading window, none unless given
};

namespace carloading {
using R = CarRole;
using F = Freeze;
using M = carrier::HeadingMap;
using C = ChaseHandling;
inline constexpr engine::FamilyRow<CarLoadingRow> kCarLoadingRows[] = {
    // the general loading member, with the level scene's extra operations
    {"LoadCar1", {.role = R::LoadOne, .hasGuidance = true, .optionalTested = true, .extraOperations = true}},
    {"Level4LoadCar1",
     {.role = R::LoadOne, .switchesOffParkingCar2 = true, .hasGuidance = true, .optionalTested = true}},
    {"Level9LoadCar1", {.role = R::LoadOne, .hasGuidance = true}},
    {"Level10LoadCar1", {.role = R::LoadOne, .hasGuidance = true}},
    // can still drive out during the first second
    {"Level16LoadCar1",
     {.role = R::LoadOne, .freeze = F::WhenFull, .switchesOffParkingCar2 = true, .hasGuidance = true}},
    {"Level23LoadCar1",
     {.role = R::LoadOne,
      .freeze = F::WhenFull,
      .switchesOffParkingCar2 = true,
      .hasGuidance = true,
      .gate = {M::Unchanged, 267, 271}}},
    {"Level24LoadCar1",
     {.role = R::LoadOne,
      .freeze = F::WhenFull,
      .switchesOffParkingCar2 = true,
      .hasGuidance = true,
      .gate = {M::Unchanged, 267, 271}}},
    // the general unloading member
    {"UnLoadCar1", {.role = R::UnloadOne, .switchesOffParkingCar2 = true, .hasGuidance = true, .optionalTested = true}},
    {"Level7UnLoadCar1",
     {.role = R::UnloadOne, .switchesOffParkingCar2 = true, .hasGuidance = true, .gate = {M::Wrapped, -20.9f, 20.2f}}},
    {"Level12UnLoadCar1", {.role = R::UnloadOne, .switchesOffParkingCar2 = true, .hasGuidance = true}},
    {"Level14UnLoadCar1",
     {.role = R::UnloadOne, .switchesOffParkingCar2 = true, .hasGuidance = true, .gate = {M::Wrapped, 142, 170}}},
    {"Level20UnLoadCar1", {.role = R::UnloadOne, .switchesOffParkingCar2 = true, .hasGuidance = true}},
    // no guidance for car 2
    {"Level21UnLoadCar1", {.role = R::UnloadOne, .freeze = F::WhenFull, .switchesOffParkingCar2 = true}},
    {"Level26UnLoadCar1",
     {.role = R::UnloadOne,
      .freeze = F::WhenFull,
      .switchesOffParkingCar2 = true,
      .hasGuidance = true,
      .gate = {M::Unchanged, 268, 274}}},
    {"Level28UnLoadCar1",
     {.role = R::UnloadOne,
      .freeze = F::WhenFull,
      .switchesOffParkingCar2 = true,
      .hasGuidance = true,
      .gate = {M::Wrapped, 133, 139}}},
    // the general car 2: level 8's ending, "FinishPt", "Garage" and "Police"
    {"LoadCar2", {.role = R::LoadTwo, .chase = C::Manager}},
    {"Level4LoadCar2", {.role = R::LoadTwo, .chase = C::LevelController}},
    {"Level9LoadCar2", {.role = R::LoadTwo}},
    {"Level10LoadCar2", {.role = R::LoadTwo}},
    {"Level16LoadCar2", {.role = R::LoadTwo, .freeze = F::WhenFull}},
    {"Level23LoadCar2", {.role = R::LoadTwo, .freeze = F::WhenFull, .gate = {M::Unchanged, 267, 271}}},
    {"Level24LoadCar2", {.role = R::LoadTwo, .freeze = F::WhenFull, .gate = {M::Unchanged, 267, 271}}},
    // the general unloading car 2
    {"UnLoadCar2", {.role = R::UnloadTwo, .optionalTested = true}},
    {"Level7UnLoadCar2", {.role = R::UnloadTwo, .gate = {M::Wrapped, -20.9f, 20.2f}}},
    {"Level12UnLoadCar2", {.role = R::UnloadTwo}},
    {"Level14UnLoadCar2", {.role = R::UnloadTwo, .gate = {M::Wrapped, 142, 170}}},
    {"Level20UnLoadCar2", {.role = R::UnloadTwo, .freeze = F::WhenFull, .gate = {M::Unchanged, 260, 268}}},
    {"Level21UnLoadCar2", {.role = R::UnloadTwo, .freeze = F::WhenFull}},
    {"Level26UnLoadCar2", {.role = R::UnloadTwo, .freeze = F::WhenFull, .gate = {M::Unchanged, 176, 180}}},
    {"Level28UnLoadCar2", {.role = R::UnloadTwo, .freeze = F::WhenFull, .gate = {M::Wrapped, 128, 139}}},
};
}  // namespace carloading
using carloading::kCarLoadingRows;

// What both roles share: the markers, the ring and the parked test.
class CarParking : public engine::Component {
 public:
  bool Frontbool = false;
  bool Backbool = false;
  engine::Ref<engine::Image> ParkImage;
  engine::Ref<engine::GameObject> ParkImageObject;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void update() override;

 protected:
  explicit CarParking(const CarLoadingRow& row) : row_(row) {}
  // The drivable car whose body is frozen.
  virtual engine::GameObject& drivenCar() = 0;
  // The ring is full this frame.
  virtual void completed() = 0;
  const CarLoadingRow& row_;
};

class CarOne : public CarParking {
 public:
  engine::Ref<engine::GameObject> CarLoadBtn;
  engine::Ref<engine::GameObject> LoadedCarChild;
  engine::Ref<engine::GameObject> thisDriveCar;
  engine::Ref<engine::GameObject> thisDriveCamera;
  engine::Ref<engine::GameObject> WhiteCarParkingCheckPoint;
  engine::Ref<engine::GameObject> ParkingCar2;
  engine::Ref<engine::GameObject> DriveCar2;
  engine::Ref<engine::GameObject> DriveCamera2;
  engine::Ref<engine::GameObject> ParkPoint1;
  engine::Ref<engine::GameObject> ParkPoint2;
  engine::Ref<engine::GameObject> RedCarParkingCheckpoints;
  std::vector<engine::Ref<engine::GameObject>> Traffic_Cars;
  engine::Ref<engine::GameObject> GarageForChangingColor;
  engine::Ref<engine::GameObject> StartingMsg2;
  engine::Ref<GameManagerzz> GM;

  void LoadCarBtn_Click();
  void HidingStartingMsg2();
  void HideTrafficCars();
  void ShowGarageForChangingColors();
  void awake() override;

 protected:
  using CarParking::CarParking;
  engine::GameObject& drivenCar() override;
  void completed() override;
  template <class T>
  static void reflectRow(engine::Reflector<T>& r, const CarLoadingRow& row);
};

class CarTwo : public CarParking {
 public:
  engine::Ref<engine::GameObject> AnimationCam2;
  engine::Ref<engine::GameObject> DriveCar2;
  engine::Ref<engine::GameObject> DriveCamera2;
  engine::Ref<engine::GameObject> TruckLoadCar2;
  engine::Ref<engine::GameObject> ParkingPoint2;
  engine::Ref<engine::GameObject> LevelClearObject;
  engine::Ref<GameManagerzz> GM;
  engine::Ref<LevelControllers> lvlcontroller;  // the chase of the copy that reports to the level controller

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

 protected:
  using CarParking::CarParking;
  virtual bool& carLoadingFlag() = 0;
  engine::GameObject& drivenCar() override;
  void completed() override;
  template <class T>
  static void reflectRow(engine::Reflector<T>& r, const CarLoadingRow& row);
};

template <class Self, int Index>
class CarOneFamily : public CarOne {
 public:
  CarOneFamily() : CarOne(kCarLoadingRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectRow(r, kCarLoadingRows[Index].row); }
};

template <class Self, int Index>
class CarTwoFamily : public CarTwo {
 public:
  static inline bool LoadCar2Bool = false;  // one per class
  CarTwoFamily() : CarTwo(kCarLoadingRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectRow(r, kCarLoadingRows[Index].row); }

 protected:
  bool& carLoadingFlag() override { return LoadCar2Bool; }
};

#define CAR_ONE_MEMBER(Name) FAMILY_MEMBER(CarOneFamily, kCarLoadingRows, Name)
#define CAR_TWO_MEMBER(Name) FAMILY_MEMBER(CarTwoFamily, kCarLoadingRows, Name)

CAR_ONE_MEMBER(LoadCar1);
CAR_ONE_MEMBER(Level4LoadCar1);
CAR_ONE_MEMBER(Level9LoadCar1);
CAR_ONE_MEMBER(Level10LoadCar1);
CAR_ONE_MEMBER(Level16LoadCar1);
CAR_ONE_MEMBER(Level23LoadCar1);
CAR_ONE_MEMBER(Level24LoadCar1);
CAR_ONE_MEMBER(UnLoadCar1);
CAR_ONE_MEMBER(Level7UnLoadCar1);
CAR_ONE_MEMBER(Level12UnLoadCar1);
CAR_ONE_MEMBER(Level14UnLoadCar1);
CAR_ONE_MEMBER(Level20UnLoadCar1);
CAR_ONE_MEMBER(Level21UnLoadCar1);
CAR_ONE_MEMBER(Level26UnLoadCar1);
CAR_ONE_MEMBER(Level28UnLoadCar1);
CAR_TWO_MEMBER(LoadCar2);
CAR_TWO_MEMBER(Level4LoadCar2);
CAR_TWO_MEMBER(Level9LoadCar2);
CAR_TWO_MEMBER(Level10LoadCar2);
CAR_TWO_MEMBER(Level16LoadCar2);
CAR_TWO_MEMBER(Level23LoadCar2);
CAR_TWO_MEMBER(Level24LoadCar2);
CAR_TWO_MEMBER(UnLoadCar2);
CAR_TWO_MEMBER(Level7UnLoadCar2);
CAR_TWO_MEMBER(Level12UnLoadCar2);
CAR_TWO_MEMBER(Level14UnLoadCar2);
CAR_TWO_MEMBER(Level20UnLoadCar2);
CAR_TWO_MEMBER(Level21UnLoadCar2);
CAR_TWO_MEMBER(Level26UnLoadCar2);
CAR_TWO_MEMBER(Level28UnLoadCar2);

// The single car of level 18: freezes its own body when the ring is full and
// switches the completion camera on.
class Level18LoadCar : public engine::Component {
 public:
  bool Frontbool = false;
  bool Backbool = false;
  engine::Ref<engine::Image> ParkImage;
  engine::Ref<engine::GameObject> ParkImageObject;
  engine::Ref<engine::GameObject> LevelClearCamera;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void update() override;
  static void reflect(engine::Reflector<Level18LoadCar>& r);
};
