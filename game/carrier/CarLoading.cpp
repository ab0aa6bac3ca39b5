/*
 * Runs the two-car hand-over of a carrier level: marker triggers set two flags, update() turns
 * them into ring progress, and a full ring calls the role's completed(). Both roles share that
 * update(); they differ through the constant row_ given at construction and the virtual
 * drivenCar() and completed(). Car 1 only offers a button at that point, and LoadCarBtn_Click then
 * brings in car 2, whose completed() closes the sequence. Car 2's awake() has to come first, since
 * it empties the ring and looks up GM. Level18LoadCar follows the same pattern alone, without a
 * row or a gate.
 */
#include "game/carrier/CarLoading.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "game/ads/AdCalls.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/scripting/LevelControllers.h"
#include "game/shell/Keys.h"

namespace {
// The level whose complete panel comes up as soon as car 2 is aboard.
constexpr int kLevelEndingWithCar2 = 8;
// What one police contact takes off the health bar, and the bar at which the
// player is arrested.
constexpr float kPoliceHit = 0.05f;
// Half of one hit, so rounding in the repeated subtraction can't shift the outcome: from a bar at
// 1, 19 hits leave about 0.05 and the 20th leaves about 0, which is below 0.025.
constexpr float kArrestedBelow = 0.025f;
// Compared with the object's name, whereas the two constants below are compared with a tag.
constexpr std::string_view kFinishName = "FinishPt";
constexpr std::string_view kGarageTag = "Garage";
constexpr std::string_view kPoliceTag = "Police";
}  // namespace

// --- Both roles --------------------------------------------------------------

void CarParking::onTriggerEnter(engine::Collider& other) { carrier::markerEntered(other.tag(), Frontbool, Backbool); }
void CarParking::onTriggerExit(engine::Collider& other) { carrier::markerLeft(other.tag(), Frontbool, Backbool); }

void CarParking::update() {
  const bool parked = !carrier::crashed() && Frontbool && Backbool;
  if (!parked) {
    carrier::drainRing(ParkImage, ParkImageObject);
    return;
  }
  // Parked but facing the wrong way: nothing happens this frame.
  if (!carrier::passesGate(row_.gate, carrier::heading(drivenCar().transform()))) return;
  // Comes after the heading gate, so a misaligned car isn't frozen here and can still be turned
  // into the window. With AtOnce the body is held from the first accepted frame, before the ring
  // has filled.
  if (row_.freeze == Freeze::AtOnce) carrier::freezeBody(drivenCar());
  // The fill stays at 1 after completion, so a later update with the car still parked gets past
  // this line again and repeats completed().
  if (!carrier::fillRing(ParkImage, ParkImageObject)) return;
  if (row_.freeze == Freeze::WhenFull) carrier::freezeBody(drivenCar());
  completed();
}

// --- Car 1 -------------------------------------------------------------------

void CarOne::awake() { carrier::setActiveRequired(CarLoadBtn, false); }

// update() freezes the referenced object and not the component's own, so thisDriveCar must be set
// before the car can park.
engine::GameObject& CarOne::drivenCar() { return *thisDriveCar; }

void CarOne::completed() { carrier::setActiveRequired(CarLoadBtn, true); }

// Swaps car 1 for car 2 in one call. The button goes off first, then car 2, its camera and its
// slot come on, and car 1 and its camera go off last. A missing required reference throws, which
// leaves the steps before it done and those after it undone.
void CarOne::LoadCarBtn_Click() {
  const bool unloading = row_.role == CarRole::UnloadOne;
  carrier::setActiveRequired(CarLoadBtn, false);
  if (row_.switchesOffParkingCar2) carrier::setActiveRequired(ParkingCar2, false);
  carrier::setActiveRequired(DriveCar2, true);
  carrier::setActiveRequired(DriveCamera2, true);
  carrier::setActiveRequired(ParkPoint1, false);
  carrier::setActiveRequired(ParkPoint2, true);
  auto& guidance = unloading ? WhiteCarParkingCheckPoint : RedCarParkingCheckpoints;
  // This test has to agree with reflectRow: Level21UnLoadCar1 has no guidance and never registers
  // the field, so requiring the reference there would throw.
  if (row_.hasGuidance) {
    if (row_.optionalTested) carrier::setActiveIf(guidance, true);
    else carrier::setActiveRequired(guidance, true);
  }
  // The loading members always have their static copy; the unloading one may not.
  if (unloading && row_.optionalTested) carrier::setActiveIf(LoadedCarChild, true);
  else carrier::setActiveRequired(LoadedCarChild, true);
  carrier::setActiveRequired(thisDriveCar, false);
  carrier::setActiveRequired(thisDriveCamera, false);
}

// GM comes from the reflected field here; unlike car 2, car 1 has no lookup to fall back on.
void CarOne::HidingStartingMsg2() {
  carrier::setActiveRequired(StartingMsg2, false);
  GM->ShowPlayerHealth();
}

// An empty list does nothing; an unset entry throws and leaves the cars after it switched on.
void CarOne::HideTrafficCars() {
  for (auto& car : Traffic_Cars) carrier::setActiveRequired(car, false);
}

void CarOne::ShowGarageForChangingColors() { carrier::setActiveRequired(GarageForChangingColor, true); }

// Takes the member class as T, while the pointers name CarOne, where the fields live. The body is
// visible only in this source file, so each T needs the explicit instantiation that
// REGISTER_CAR_ONE supplies.
template <class T>
void CarOne::reflectRow(engine::Reflector<T>& r, const CarLoadingRow& row) {
  const bool unloading = row.role == CarRole::UnloadOne;
  r.field("Frontbool", &CarOne::Frontbool)
      .field("Backbool", &CarOne::Backbool)
      .field("ParkImage", &CarOne::ParkImage)
      .field("ParkImageObject", &CarOne::ParkImageObject)
      .field("CarLoadBtn", &CarOne::CarLoadBtn)
      .field("LoadedCarChild", &CarOne::LoadedCarChild)
      .field("thisDriveCar", &CarOne::thisDriveCar)
      .field("thisDriveCamera", &CarOne::thisDriveCamera);
  if (unloading && row.hasGuidance) r.field("WhiteCarParkingCheckPoint", &CarOne::WhiteCarParkingCheckPoint);
  r.field("ParkingCar2", &CarOne::ParkingCar2)
      .field("DriveCar2", &CarOne::DriveCar2)
      .field("DriveCamera2", &CarOne::DriveCamera2)
      .field("ParkPoint1", &CarOne::ParkPoint1)
      .field("ParkPoint2", &CarOne::ParkPoint2);
  if (!unloading) r.field("RedCarParkingCheckpoints", &CarOne::RedCarParkingCheckpoints);
  // LoadCar1 is the one row with this flag; on the other members these fields keep their defaults
  // and the three methods can't be reached by name.
  if (row.extraOperations) {
    r.field("Traffic_Cars", &CarOne::Traffic_Cars)
        .field("GarageForChangingColor", &CarOne::GarageForChangingColor)
        .field("StartingMsg2", &CarOne::StartingMsg2)
        .field("GM", &CarOne::GM)
        .method("HidingStartingMsg2", &CarOne::HidingStartingMsg2)
        .method("HideTrafficCars", &CarOne::HideTrafficCars)
        .method("ShowGarageForChangingColors", &CarOne::ShowGarageForChangingColors);
  }
  r.method("LoadCarBtn_Click", &CarOne::LoadCarBtn_Click);
}

// --- Car 2 -------------------------------------------------------------------

void CarTwo::awake() {
  // The flag is a static of the concrete class, reached through a virtual call, so waking one
  // member leaves the flags of the others alone.
  carLoadingFlag() = true;
  carrier::setActiveRequired(ParkImageObject, false);
  ParkImage->setFillAmount(0);
  // Prefers the static instance and searches the runtime only when that is null. The result
  // replaces whatever the reflected GM field held.
  if (row_.chase == ChaseHandling::Manager)
    GM = GameManagerzz::gm ? GameManagerzz::gm : engine::Runtime::current().findObjectOfType<GameManagerzz>();
}

engine::GameObject& CarTwo::drivenCar() { return *DriveCar2; }

// Loading goes on to the animation camera, unloading to LevelClearObject. Either way the truck's
// copy of the car comes on before the driven car and its camera go off.
void CarTwo::completed() {
  if (row_.role == CarRole::LoadTwo) {
    carrier::setActiveRequired(TruckLoadCar2, true);
    carrier::setActiveRequired(AnimationCam2, true);
    carrier::setActiveRequired(ParkingPoint2, true);
  } else {
    if (row_.optionalTested) carrier::setActiveIf(TruckLoadCar2, true);
    else carrier::setActiveRequired(TruckLoadCar2, true);
    carrier::setActiveRequired(LevelClearObject, true);
    carrier::setActiveRequired(ParkingPoint2, true);
  }
  carrier::setActiveRequired(DriveCamera2, false);
  carrier::setActiveRequired(DriveCar2, false);
  carrier::completeRing(ParkImage, ParkImageObject);
  // The chase test comes first because GM is looked up for Manager rows only; the other rows must
  // not reach the dereference below.
  if (row_.chase == ChaseHandling::Manager && keys::CurrentLevel.get() == kLevelEndingWithCar2) {
    carrier::setActiveRequired(GM->LevelCompleteDialogue, true);
    game::ads::showBottomLeftLargeBanner();
  }
}

// This override replaces the marker tracking of the base, so it has to call it: without that call
// Frontbool and Backbool would stay false and the ring would never fill.
void CarTwo::onTriggerEnter(engine::Collider& other) {
  CarParking::onTriggerEnter(other);
  if (row_.chase == ChaseHandling::None) return;
  const bool manager = row_.chase == ChaseHandling::Manager;
  if (manager && other.gameObject().name == kFinishName) GM->lvlcompleteeight();
  // Both chase kinds report the garage, each to its own controller, while the finish test above is
  // for Manager rows alone.
  if (other.tag() == kGarageTag) {
    if (manager) GM->SecondCarReachedToGarage();
    else lvlcontroller->SecondCarReachedToGarage();
    // The garage trigger's owner goes, so the garage counts once. A trigger
    // placed at the root has no owner: it goes itself.
    engine::Transform* owner = other.transform().parent();
    (owner ? owner->gameObject() : other.gameObject()).setActive(false);
  }
}

void CarTwo::onCollisionEnter(const engine::Collision& collision) {
  if (row_.chase == ChaseHandling::None || !collision.gameObject().compareTag(kPoliceTag)) return;
  // The level controller does its own counting, so this path must return before GM, which such a
  // row doesn't look up.
  if (row_.chase == ChaseHandling::LevelController) {
    lvlcontroller->policeContact();
    return;
  }
  // The bar itself stores the health: it is read back, reduced and tested, with no separate
  // counter to keep in step.
  engine::Image& health = *GM->CarPower;
  health.setFillAmount(health.fillAmount() - kPoliceHit);
  if (health.fillAmount() < kArrestedBelow) GM->Show_You_Are_Arrested();
}

// Registers just the references the row's completed() and chase handling use, so AnimationCam2 is
// left out for unloading and LevelClearObject for loading. REGISTER_CAR_TWO instantiates it for
// each member.
template <class T>
void CarTwo::reflectRow(engine::Reflector<T>& r, const CarLoadingRow& row) {
  const bool loading = row.role == CarRole::LoadTwo;
  r.field("Frontbool", &CarTwo::Frontbool)
      .field("Backbool", &CarTwo::Backbool)
      .field("ParkImage", &CarTwo::ParkImage)
      .field("ParkImageObject", &CarTwo::ParkImageObject);
  if (loading) r.field("AnimationCam2", &CarTwo::AnimationCam2);
  r.field("DriveCar2", &CarTwo::DriveCar2)
      .field("DriveCamera2", &CarTwo::DriveCamera2)
      .field("TruckLoadCar2", &CarTwo::TruckLoadCar2)
      .field("ParkingPoint2", &CarTwo::ParkingPoint2);
  if (!loading) r.field("LevelClearObject", &CarTwo::LevelClearObject);
  if (row.chase == ChaseHandling::Manager) r.field("GM", &CarTwo::GM);
  if (row.chase == ChaseHandling::LevelController) r.field("lvlcontroller", &CarTwo::lvlcontroller);
}

// --- Level 18's single car -----------------------------------------------------

void Level18LoadCar::onTriggerEnter(engine::Collider& other) {
  carrier::markerEntered(other.tag(), Frontbool, Backbool);
}
void Level18LoadCar::onTriggerExit(engine::Collider& other) { carrier::markerLeft(other.tag(), Frontbool, Backbool); }

// Has no heading gate, and freezes only once the ring is full, so the car can still drive out
// while it fills.
void Level18LoadCar::update() {
  if (carrier::crashed() || !Frontbool || !Backbool) {
    carrier::drainRing(ParkImage, ParkImageObject);
    return;
  }
  if (!carrier::fillRing(ParkImage, ParkImageObject)) return;
  carrier::setActiveRequired(LevelClearCamera, true);
  carrier::freezeBody(gameObject());
}

void Level18LoadCar::reflect(engine::Reflector<Level18LoadCar>& r) {
  r.field("Frontbool", &Level18LoadCar::Frontbool)
      .field("Backbool", &Level18LoadCar::Backbool)
      .field("ParkImage", &Level18LoadCar::ParkImage)
      .field("ParkImageObject", &Level18LoadCar::ParkImageObject)
      .field("LevelClearCamera", &Level18LoadCar::LevelClearCamera);
}
REGISTER_COMPONENT(Level18LoadCar)

#define REGISTER_CAR_ONE(Name)                                                            \
  template void CarOne::reflectRow<Name>(engine::Reflector<Name>&, const CarLoadingRow&); \
  REGISTER_COMPONENT(Name)
#define REGISTER_CAR_TWO(Name)                                                            \
  template void CarTwo::reflectRow<Name>(engine::Reflector<Name>&, const CarLoadingRow&); \
  REGISTER_COMPONENT(Name)                                                                \
  MISSION_FLAG(CarLoading, Name::LoadCar2Bool);

REGISTER_CAR_ONE(LoadCar1)
REGISTER_CAR_ONE(Level4LoadCar1)
REGISTER_CAR_ONE(Level9LoadCar1)
REGISTER_CAR_ONE(Level10LoadCar1)
REGISTER_CAR_ONE(Level16LoadCar1)
REGISTER_CAR_ONE(Level23LoadCar1)
REGISTER_CAR_ONE(Level24LoadCar1)
REGISTER_CAR_ONE(UnLoadCar1)
REGISTER_CAR_ONE(Level7UnLoadCar1)
REGISTER_CAR_ONE(Level12UnLoadCar1)
REGISTER_CAR_ONE(Level14UnLoadCar1)
REGISTER_CAR_ONE(Level20UnLoadCar1)
REGISTER_CAR_ONE(Level21UnLoadCar1)
REGISTER_CAR_ONE(Level26UnLoadCar1)
REGISTER_CAR_ONE(Level28UnLoadCar1)
REGISTER_CAR_TWO(LoadCar2)
REGISTER_CAR_TWO(Level4LoadCar2)
REGISTER_CAR_TWO(Level9LoadCar2)
REGISTER_CAR_TWO(Level10LoadCar2)
REGISTER_CAR_TWO(Level16LoadCar2)
REGISTER_CAR_TWO(Level23LoadCar2)
REGISTER_CAR_TWO(Level24LoadCar2)
REGISTER_CAR_TWO(UnLoadCar2)
REGISTER_CAR_TWO(Level7UnLoadCar2)
REGISTER_CAR_TWO(Level12UnLoadCar2)
REGISTER_CAR_TWO(Level14UnLoadCar2)
REGISTER_CAR_TWO(Level20UnLoadCar2)
REGISTER_CAR_TWO(Level21UnLoadCar2)
REGISTER_CAR_TWO(Level26UnLoadCar2)
REGISTER_CAR_TWO(Level28UnLoadCar2)
