/*
 * Runs a pick-up and set-down cycle over the crashed cars, with counter as the index of the car in
 * hand. PlayerController reports the volumes the forklift enters, which holds the forklift and
 * shows a button; the button starts a fork animation with a timed follow-up, and that follow-up
 * gives the driving back. The lift ends in liftEnd, the set-down in ShowAccidentalDownCar, which
 * alone advances counter and then offers the next car or leads to showLevelComplete. The two
 * components find each other through their static pointers.
 */
#include "game/machinery/Lvl3Controller.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/MissionPlatform.h"
#include "game/shell/Keys.h"

Lvl3Controller* Lvl3Controller::level3Controller = nullptr;
bool Lvl3Controller::levelDone = false;
PlayerController* PlayerController::Player = nullptr;
MISSION_FLAG(LevelClear, Lvl3Controller::levelDone);
ENGINE_RESET_STATIC(Lvl3Controller::level3Controller = nullptr);
ENGINE_RESET_STATIC(PlayerController::Player = nullptr);

namespace {

constexpr float kLiftSeconds = 3;
constexpr float kSetDownSeconds = 1.7f;
constexpr float kCompleteDelay = 2;
constexpr float kCameraDistance = 12;
constexpr float kCameraHeight = 4.5f;

// Gives null for an index outside the list, so the per-car lists may differ in length and counter
// may equal cars() after the last car; show then does nothing.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}
void show(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on) {
  if (engine::GameObject* go = at(list, i)) go->setActive(on);
}

}  // namespace

void Lvl3Controller::awake() { level3Controller = this; }

void Lvl3Controller::onDestroy() {
  if (level3Controller == this) level3Controller = nullptr;
}

void Lvl3Controller::start() {
  if (GameManagerzz* gm = GameManagerzz::gm) {
    mission::setCameraDistance(gm->VehicleCamera.get(), kCameraDistance);
    mission::setCameraHeight(gm->VehicleCamera.get(), kCameraHeight);
    // The level brings its own forklift: the camera follows it.
    mission::followVehicle(gm->VehicleCamera.get(), ForkliftPlayer.get());
  }
  setActiveIf(CarLifterCamera, false);
  enableOnlyCurrentCar();
  for (auto& car : AccidentalCarsLifter) setActiveIf(car, true);
  onlyCurrent(MagicRingsStart);
  onlyCurrent(ArrowsStart);
  setActiveIf(TxtPickUpCar, true);
}

// Once counter has passed the last car no index matches and the whole list is hidden.
void Lvl3Controller::onlyCurrent(const std::vector<engine::Ref<engine::GameObject>>& list) {
  for (int i = 0; i < static_cast<int>(list.size()); ++i) show(list, i, i == counter);
}

void Lvl3Controller::enableOnlyCurrentCar() {
  // A car whose turn has not come stays visible but has its colliders off; otherwise the forklift
  // could set off its pick-up too early.
  for (int i = 0; i < cars(); ++i)
    if (engine::GameObject* car = at(AccidentalCarsLifter, i))
      for (engine::Collider* c : car->getComponents<engine::Collider>()) c->setEnabled(i == counter);
}

// Swaps two states: the vehicle camera with the driving controls, or CarLifterCamera without them.
// With no GameManagerzz only CarLifterCamera is switched.
void Lvl3Controller::drivingView(bool on) {
  if (GameManagerzz* gm = GameManagerzz::gm) {
    setActiveIf(gm->VehicleCamera, on);
    setActiveIf(gm->DrivingControls, on);
  }
  setActiveIf(CarLifterCamera, !on);
}

void Lvl3Controller::forklift(bool kinematic) { mission::setKinematic(ForkliftPlayer.get(), kinematic); }

void Lvl3Controller::forkAnimation(const char* parameter, bool on) {
  // Player is set in its own start, so it can still be null here; the call is then dropped.
  if (PlayerController::Player && PlayerController::Player->ForkliftTimelineAnim)
    PlayerController::Player->ForkliftTimelineAnim->SetBool(parameter, on);
}

// ---- the buttons ------------------------------------------------------------------------

void Lvl3Controller::forkliftAtCar() {
  // A kinematic body does not respond to forces, so the forklift stands still until the timed end
  // of the animation releases it with forklift(false).
  forklift(true);
  setActiveIf(BtnUp, true);
}

void Lvl3Controller::forkliftAtTrailer() {
  forklift(true);
  setActiveIf(BtnDown, true);
}

void Lvl3Controller::BtnUpFunction() {
  if (counter >= cars()) {
    engine::Log::info("No crashed car is left to lift");
    setActiveIf(BtnUp, false);
    return;
  }
  show(AccidentalCarsLifter, counter, false);
  setActiveIf(BtnUp, false);
  MoveLifterUp(counter);
}

void Lvl3Controller::MoveLifterUp(int i) {
  setActiveIf(TxtPickUpCar, false);
  setActiveIf(TxtPutDownCar, true);
  show(ArrowsStart, i, false);
  show(ArrowsEnd, i, true);
  forklift(true);
  show(AccidentalCars, i, true);
  show(AccidentalCarsLifter, i, false);
  forkAnimation("ForkUp", true);
  drivingView(false);
  // BtnUpFunction passes counter as i, so these two calls leave the ring and arrow of the car
  // being lifted on, even the arrow hidden above; liftEnd hides both after the lift.
  onlyCurrent(MagicRingsStart);
  onlyCurrent(ArrowsStart);
  startRoutine(liftEnd(i));
}

engine::Routine Lvl3Controller::liftEnd(int i) {
  co_await engine::wait(kLiftSeconds);
  show(ArrowsStart, i, false);
  show(MagicRingsStart, i, false);
  forklift(false);
  drivingView(true);
  show(MagicRingsEnd, i, true);
}

void Lvl3Controller::BtnDownFunction() {
  setActiveIf(BtnDown, false);
  if (counter >= cars()) {
    engine::Log::info("No car is on the forks to set down");
    return;
  }
  DownCarwithLifter(counter);
}

void Lvl3Controller::DownCarwithLifter(int i) {
  forklift(true);
  show(MagicRingsEnd, i, true);
  show(ArrowsStart, i, true);
  show(ArrowsEnd, i, false);
  drivingView(false);
  // ForkUp goes off before ForkDown comes on, so the two parameters are not true together.
  forkAnimation("ForkUp", false);
  forkAnimation("ForkDown", true);
  invoke("ShowAccidentalDownCar", kSetDownSeconds);
}

void Lvl3Controller::ShowAccidentalDownCar() {
  forklift(false);
  show(AccidentCarDown, counter, true);
  show(AccidentalCars, counter, false);
  // The calls above need the old counter, those below the new one. With three cars, setting down
  // the first turns counter from 0 to 1 and lights ring 1; after the third it is 3, no pick-up
  // ring or arrow is shown, and showLevelComplete follows 2 s later.
  ++counter;
  onlyCurrent(MagicRingsStart);
  onlyCurrent(ArrowsStart);
  forkAnimation("ForkDown", false);
  for (auto& ring : MagicRingsEnd) setActiveIf(ring, false);
  drivingView(true);
  setActiveIf(TxtPutDownCar, false);
  if (counter < cars()) {
    setActiveIf(TxtPickUpCar, true);
    enableOnlyCurrentCar();
  } else {
    invoke("showLevelComplete", kCompleteDelay);
  }
}

void Lvl3Controller::showLevelComplete() {
  const int level = keys::CurrentLevel.get();
  // Unlocks the next level only when this is the furthest one open: at level 4 with 4 unlocked the
  // value becomes 5, while replaying level 2 leaves it at 4.
  if (level >= keys::UnlockBeginnerLevels.get()) keys::UnlockBeginnerLevels.set(level + 1);
  levelDone = true;
  if (GameManagerzz* gm = GameManagerzz::gm) setActiveIf(gm->LevelCompleteDialogue, true);
  mission::showBottomLeftLargeBanner();
}

void Lvl3Controller::LiftingCarWithLifter() { drivingView(false); }

void Lvl3Controller::reflect(engine::Reflector<Lvl3Controller>& r) {
  r.field("AccidentalCars", &Lvl3Controller::AccidentalCars)
      .field("MagicRingsStart", &Lvl3Controller::MagicRingsStart)
      .field("MagicRingsEnd", &Lvl3Controller::MagicRingsEnd)
      .field("AccidentCarDown", &Lvl3Controller::AccidentCarDown)
      .field("trailers", &Lvl3Controller::trailers)
      .field("AccidentalCarsLifter", &Lvl3Controller::AccidentalCarsLifter)
      .field("ArrowsStart", &Lvl3Controller::ArrowsStart)
      .field("ArrowsEnd", &Lvl3Controller::ArrowsEnd)
      .field("CarLifterCamera", &Lvl3Controller::CarLifterCamera)
      .field("TxtPickUpCar", &Lvl3Controller::TxtPickUpCar)
      .field("TxtPutDownCar", &Lvl3Controller::TxtPutDownCar)
      .field("BtnUp", &Lvl3Controller::BtnUp)
      .field("BtnDown", &Lvl3Controller::BtnDown)
      .field("ForkliftPlayer", &Lvl3Controller::ForkliftPlayer)
      .field("counter", &Lvl3Controller::counter)
      .method("BtnUpFunction", &Lvl3Controller::BtnUpFunction)
      .method("BtnDownFunction", &Lvl3Controller::BtnDownFunction)
      .method("LiftingCarWithLifter", &Lvl3Controller::LiftingCarWithLifter)
      .method("ShowAccidentalDownCar", &Lvl3Controller::ShowAccidentalDownCar)
      .method("showLevelComplete", &Lvl3Controller::showLevelComplete);
}
REGISTER_COMPONENT(Lvl3Controller)

// ---- the animated forklift -------------------------------------------------------------------

void PlayerController::start() { Player = this; }
void PlayerController::onDestroy() {
  if (Player == this) Player = nullptr;
}

// The volumes are told apart by exact name; others are ignored, as is any contact while no level
// controller exists.
void PlayerController::onTriggerEnter(engine::Collider& other) {
  Lvl3Controller* level = Lvl3Controller::level3Controller;
  if (!level) return;
  if (other.name() == "AccidentedCarlifter") level->forkliftAtCar();
  else if (other.name() == "AccidentedCarDown") level->forkliftAtTrailer();
}

void PlayerController::reflect(engine::Reflector<PlayerController>& r) {
  r.field("ForkliftTimelineAnim", &PlayerController::ForkliftTimelineAnim);
}
REGISTER_COMPONENT(PlayerController)
