// The mission manager's operations that level scripts call: spawning the
// vehicle, stops, coins, the police chase and the forklift hints.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/CameraControllers.h"
#include "game/missions/GameControllers.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/LevelDataScript.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"
#include "game/shell/Keys.h"

using namespace missionrules;

// ---- the vehicle ---------------------------------------------------------------------

void GameManagerzz::spawnInto(engine::Ref<engine::GameObject>& slot, const engine::TemplateRef& templ,
                              LevelDataScript& record) {
  // Without a spawn point nothing is created and the slot stays as it was, so SetEnivorment's
  // once-only check does not count this call as a vehicle brought out.
  if (!record.Spawnpoint) {
    engine::Log::error("The level record " + record.gameObject().name + " has no spawn point");
    return;
  }
  engine::GameObject* vehicle =
      engine::instantiate(templ, record.Spawnpoint->position(), record.Spawnpoint->rotation());
  // The slot is filled even with null, so callers find out whether the spawn worked by testing the
  // slot; there is no return value.
  slot = vehicle;
  if (!vehicle) return;
  // Gives the vehicle its way back to this manager. A vehicle without GameControllers still comes
  // out, but has no such link.
  if (auto* link = vehicle->getComponent<GameControllers>()) link->GameManager_Script = this;
  mission::followVehicle(VehicleCamera.get(), vehicle);
}

// Branches on vehicleType(). A forklift or crane also needs its mode flag in the record being
// played, while a truck is chosen by TruckSelectionCounter; a car gets no vehicle here. Only
// trucks go past the return in the middle, on to the trailer cars, the inner camera and the start
// on foot.
void GameManagerzz::SetEnivorment() {
  // A level hands itself over once; a second call (a skip tapped as the
  // opening ends) must not bring a second vehicle.
  if (CurrentTrucks || Currentforklift || CurrentCrane) {
    engine::Log::info("The vehicle of this mission is already out");
    return;
  }
  const int kind = vehicleType();
  LevelDataScript* beginner = beginnerRecord();
  if (kind == kCarKind) {
    setActiveIf(VehicleCamera, false);
    setActiveIf(CameraBtn, false);
  }
  if (beginner) {
    // The index alone is not enough: the record's own flag must match the table the index is
    // looked up in, so the same number in the other list does not hide the button.
    if ((beginner->BeginnerLevel && contains(kNoCameraBeginnerIndices, Current_Level)) ||
        (beginner->ExtremeLevel && contains(kNoCameraExtremeIndices, Current_Level)))
      setActiveIf(CameraBtn, false);
  }
  // The forklift comes from the record of the list being played: an extreme
  // forklift level has no forklift record at the same beginner index.
  LevelDataScript* forkRecord = currentRecord();
  if (kind == kForkliftKind && forkRecord && forkRecord->ForkliftMode) {
    spawnInto(Currentforklift, Forklift, *forkRecord);
    // Raises the flag through the registry, which reaches LifterController::forkLiftControl
    // without this code having to know that class.
    MissionFlags::setAll(MissionFlag::ForkliftControl, true);
    mission::setCameraDistance(VehicleCamera.get(), kForkliftCameraDistance);
    mission::setCameraHeight(VehicleCamera.get(), kForkliftCameraHeight);
  }
  // The crane comes out on the record of the list being played (an extreme
  // crane level has no crane flag in the beginner record of its index).
  if (LevelDataScript* played = currentRecord(); kind == kCraneKind && played && played->CraneMode)
    spawnInto(CurrentCrane, Crane, *played);
  // Every kind but the truck ends in this branch. ThirdPersonBool is put back to false because
  // only the on-foot start below, a truck matter, sets it here.
  if (kind != kTruckKind) {
    setActiveIf(ThirdPersonControls, false);
    ThirdPersonBool = false;
    setActiveIf(StartingInfoMsg2, true);
    // Shown long after the start's own 5 s when an opening came first: it goes as that one would.
    if (StartingInfoMsg2 && !isInvoking("HidingStartingInfoMsg"))
      invoke("HidingStartingInfoMsg", kStartingMessageSeconds);
    return;
  }

  LevelDataScript* record = currentRecord();
  if (!record) return;
  if (Trucks.empty()) {
    engine::Log::error("The mission has no trucks to choose from");
    return;
  }
  // The valid range is 0 to size - 1: with 5 trucks a stored 5 fails the second test and becomes
  // 0. The empty check above makes sure that truck 0 exists.
  if (TruckSelectionCounter < 0 || TruckSelectionCounter >= static_cast<int>(Trucks.size())) {
    // An old save or a hand-edited key: the player drives the first truck
    // rather than waiting for the time-out with none.
    engine::Log::error("No truck " + std::to_string(TruckSelectionCounter) +
                       " in the mission's truck list: truck 1 drives instead");
    TruckSelectionCounter = 0;
  }
  spawnInto(CurrentTrucks, Trucks[TruckSelectionCounter], *record);
  // The slot is still empty when the record has no spawn point or the truck could not be created;
  // everything below reads from the truck.
  if (!CurrentTrucks) return;
  GameControllers* link = CurrentTrucks->getComponent<GameControllers>();
  // Must follow the spawn, since the slots for the idle cars belong to the truck that has just
  // come out.
  placeIdleTrailerCars();
  if (CameraControllers && link) CameraControllers->InnerVehicleCamera = link->InnerCamView;

  // One gameplay scene serves every level: the levels that start on foot are
  // those whose record places the character.
  if (ThirdpersonController && record->CharacterSpawnpoint) {
    // The truck is already out and the vehicle camera was pointed at it by spawnInto, so the start
    // on foot has to switch the driving view and its buttons off again.
    setActiveIf(record->CharacterArrows, true);
    if (CurrentCharacter && record->CharacterSpawnpoint) {
      // Local values are copied, so the character stands on the spawn point only if the parents of
      // both have the same placement.
      CurrentCharacter->transform().setLocalPosition(record->CharacterSpawnpoint->localPosition());
      CurrentCharacter->transform().setLocalRotation(record->CharacterSpawnpoint->localRotation());
    }
    setActiveIf(VehicleCamera, false);
    setActiveIf(CameraBtn, false);
    setActiveIf(DrivingControls, false);
    setActiveIf(PauseBtn, false);
    setActiveIf(ThirdPersonControls, true);
    ThirdPersonBool = true;
    setActiveIf(StartingInfoMsg1, true);
    // The key is written as soon as the tutorial shows, not when it hides, so leaving within the 3
    // seconds still counts as having seen it.
    if (keys::FirstTimeTut.get() == 0) {
      setActiveIf(JoystickTutorial, true);
      invoke("HideJoystickTutorial", 3);
      keys::FirstTimeTut.set(1);
    }
  }
}

void GameManagerzz::placeIdleTrailerCars() {
  AdditivteLevelData* level = AdditiveLevelScript.get();
  GameControllers* link = CurrentTrucks ? CurrentTrucks->getComponent<GameControllers>() : nullptr;
  if (!level || !link) return;
  // Car i goes to slot i. The first gap ends the loop: with a counter of 4 and only 3 slots, cars
  // 0 to 2 are placed and i = 3 logs the error and stops.
  for (int i = 0; i < level->IdleCarCounter; ++i) {
    if (i >= static_cast<int>(level->TrailerIdleCar.size()) ||
        i >= static_cast<int>(link->TrailerCarSpawnpionts.size()) || !level->TrailerIdleCar[i] ||
        !link->TrailerCarSpawnpionts[i]) {
      engine::Log::error("Idle trailer car " + std::to_string(i) + " has no car or no slot");
      break;
    }
    engine::Transform& car = level->TrailerIdleCar[i]->transform();
    // Parent first, because the position and rotation set next are relative to it. Zero offset and
    // the identity rotation (w comes first) put the car exactly on its slot, and as a child it
    // then moves with the truck.
    car.setParent(link->TrailerCarSpawnpionts[i].get(), false);
    car.setLocalPosition({0, 0, 0});
    car.setLocalRotation({1, 0, 0, 0});
    level->TrailerIdleCar[i]->setActive(true);
  }
}

void GameManagerzz::EngineRunAtAwake_Fun() { mission::setStartEngineOnCreate(true); }

void GameManagerzz::TruckCameraAngles(bool racePressed) {
  // For other vehicles and for trucks past the last race-camera index the press is ignored and
  // racepress keeps its earlier value.
  if (vehicleType() == kTruckKind && TruckSelectionCounter <= kLastRaceCameraTruck) racepress = racePressed;
}

void GameManagerzz::HornSound() {
  // Only cars and trucks have a horn here; with a forklift or a crane the call does nothing.
  const int kind = vehicleType();
  if (kind == kCarKind && CarHorn) CarHorn->Play();
  else if (kind == kTruckKind && TruckHorn) TruckHorn->Play();
}

// ---- stops and completion -------------------------------------------------------------

void GameManagerzz::NextStop_active() {
  AdditivteLevelData* level = AdditiveLevelScript.get();
  const int stops = level ? static_cast<int>(level->Truckstop.size()) : 0;
  if (currentbusstop >= 0 && currentbusstop < stops) setActiveIf(level->Truckstop[currentbusstop], false);
  // The last stop wins and leaves the index where it is. With 3 stops, index 0 moves on to 1 and
  // index 2 meets 2 >= 2. With no level loaded stops is 0, so an index of 0 already counts as the
  // last.
  if (currentbusstop >= stops - 1) {
    if (vehicleType() != kForkliftKind) mission::setKinematic(CurrentTrucks.get(), true);
    // The win.
    LevelClear = true;
    mission::showBottomLeftLargeBanner();
  } else {
    ++currentbusstop;
    // A forklift level hands out its loads one by one: the next one comes out.
    LevelDataScript* record = currentRecord();
    // The index has already moved on, so this starts at load 1; load 0 was switched on by
    // LevelDataScript::showFirstPickCar.
    if (record && record->ForkliftLvl && currentbusstop < static_cast<int>(record->PickCar.size()))
      setActiveIf(record->PickCar[currentbusstop], true);
  }
}

void GameManagerzz::CarActive() {
  // Delivers at the current index, so it has to run before NextStop_active moves that index to the
  // next load.
  LevelDataScript* record = currentRecord();  // the forklift level being played, in either list
  if (record) Data::deliver(record->PickCar, record->DummyCar, currentbusstop);
}

void GameManagerzz::CoinsCollection() {
  if (CoinSound) CoinSound->Play();
  setActiveIf(CoinAnim, true);
  // Delayed calls are named by a string, so renaming the method means changing the text here too;
  // the compiler will not notice.
  invoke("HideCoinAnim", 1);
}
void GameManagerzz::HideCoinAnim() { setActiveIf(CoinAnim, false); }

void GameManagerzz::MissionCompleted() {
  // The truck is held at once, while the panel waits a second.
  invoke("MissionCompletePanelOn", 1);
  mission::setKinematic(CurrentTrucks.get(), true);
  mission::showBottomLeftLargeBanner();
}

void GameManagerzz::MissionCompletePanelOn() { setActiveIf(LevelCompleteDialogue, true); }

void GameManagerzz::lvlcompleteeight() {
  if (Mode != kBeginnerMode) return;
  engine::Log::info("LKAJSDLJAD");
  applyUnlockRule();
}

void GameManagerzz::CharacterArrowDiable() {
  if (LevelDataScript* record = currentRecord()) setActiveIf(record->CharacterArrows, false);
}

void GameManagerzz::showCamChangeButton(bool on) {
  if (AdditiveLevelScript) setActiveIf(AdditiveLevelScript->CamChangeBtn, on);
}

void GameManagerzz::BegginerMode_Fourth_ForkliftLvl() {
  engine::SceneManager::get().loadScene(ForkliftLevelScene, engine::LoadMode::Additive);
}

void GameManagerzz::SkipButton() {
  setActiveIf(VehicleCamera, true);
  setActiveIf(SkipTutorialPanel, false);
}

// Clears both messages, so one delayed call serves whichever of the two the start has shown.
void GameManagerzz::HidingStartingInfoMsg() {
  setActiveIf(StartingInfoMsg1, false);
  setActiveIf(StartingInfoMsg2, false);
}
void GameManagerzz::HideJoystickTutorial() { setActiveIf(JoystickTutorial, false); }

// ---- police chase ------------------------------------------------------------------------

void GameManagerzz::ShowPlayerHealth() {
  // The parent of the power bar is switched, so whatever shares that parent appears with it.
  // BribingCops switches the same parent off.
  if (CarPower && CarPower->gameObject().parent()) CarPower->gameObject().parent()->setActive(true);
}

void GameManagerzz::ShowPoliceCars() {
  for (auto& car : PoliceCars) setActiveIf(car, true);
  if (PoliceSiren) PoliceSiren->Play();
}

void GameManagerzz::HidePoliceCars() {
  for (auto& car : PoliceCars) setActiveIf(car, false);
}

void GameManagerzz::SecondCarReachedToGarage() {
  HidePoliceCars();
  if (PoliceSiren) PoliceSiren->Stop();
  setActiveIf(BlackScreen, true);
  // The new colour is the second entry, hence the test for more than one. It changes after the
  // black screen is switched on.
  if (SecondCarMaterial && secondCarColor.size() > 1) SecondCarMaterial->color = secondCarColor[1];
  setActiveIf(CopsAreGoneMsg, true);
  mission::setKinematic(Player.get(), true);
  setActiveIf(CarParkPoint2, true);
  // The player stays kinematic until this call releases it.
  invoke("CopsAreGoneEnd", 5);
}

void GameManagerzz::Show_You_Are_Arrested() {
  setActiveIf(ArrestedPanel, true);
  mission::setKinematic(Player.get(), true);
}

void GameManagerzz::BribingCops() {
  // Checked before anything changes, so a refusal leaves the chase and the arrest panel as they
  // are. A score equal to the bribe is enough and ends at 0.
  if (keys::GameScore.get() < kBribe) {
    setActiveIf(NoCashPanel, true);
    return;
  }
  HidePoliceCars();
  setActiveIf(CarParkPoint2, true);
  mission::setKinematic(Player.get(), false);
  setActiveIf(ArrestedPanel, false);
  keys::GameScore.add(-kBribe);
  if (CarPower && CarPower->gameObject().parent()) CarPower->gameObject().parent()->setActive(false);
  invoke("CopsAreGoneEnd", 5);
}

// The common end of the garage and the bribe. The bribe shows neither the black screen nor the
// message, so for it those two lines change nothing.
void GameManagerzz::CopsAreGoneEnd() {
  engine::Time::setTimeScale(1);
  setActiveIf(BlackScreen, false);
  setActiveIf(CopsAreGoneMsg, false);
  mission::setKinematic(Player.get(), false);
}

void GameManagerzz::CancelReward_FailLevel() {
  MissionFailed = true;
  setActiveIf(ArrestedPanel, false);
  setActiveIf(NoCashPanel, false);
}

void GameManagerzz::RewardAfter_More_MoneyAd() {
  keys::GameScore.add(kMoreMoneyReward);
  // The arrest panel is left alone, so the bribe can be tried again with the new score.
  setActiveIf(NoCashPanel, false);
}

// Only raises the request; the score is added separately by RewardAfter_More_MoneyAd.
void GameManagerzz::ShowReward_For_More() { keys::RewardAdCallDB.set(1); }

// ---- forklift hints ------------------------------------------------------------------------

void GameManagerzz::ForkJoystickTrue() {
  setActiveIf(ForkControlBtn, true);
  setActiveIf(FingerUp, true);
  invoke("HideForkFingerUp", 4);
}
void GameManagerzz::HideForkFingerUp() { setActiveIf(FingerUp, false); }
// Takes the hint away early. The delayed HideForkFingerUp may still come and then finds it already
// off.
void GameManagerzz::FingerAnimOff() { setActiveIf(FingerUp, false); }

void GameManagerzz::FingerdownAnim() {
  setActiveIf(FingerDown, true);
  invoke("HideFingerDown", 3);
}
void GameManagerzz::HideFingerDown() { setActiveIf(FingerDown, false); }

void GameManagerzz::ColliderBoxhide() { setActiveIf(ColliderBox, false); }
