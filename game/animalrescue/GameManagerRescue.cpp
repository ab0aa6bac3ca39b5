/*
 * Picks the rescue level to play and serves as the meeting point for the scripts of the rescue
 * scene. awake() publishes the manager and its two adapters, through which crane and animal code
 * reach this scene; start() then reads the stored level, corrects it and leaves only that level
 * switched on. The running rescue level registers itself here and calls back in to place the rifle
 * and the crane. onDestroy() withdraws what awake() published.
 */
#include "game/animalrescue/GameManagerRescue.h"

#include <climits>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kits/Rifle.h"
#include "engine/kits/RifleLaser.h"
#include "engine/reflect/Reflector.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/animalrescue/DrivePlayerController.h"
#include "game/animalrescue/RescueLevel.h"
#include "game/animalrescue/RescuePose.h"
#include "game/animalrescue/TransportLevel.h"
#include "game/animalrescue/UiManagerRescue.h"
#include "game/machinery/MobileCraneController.h"
#include "game/shell/Keys.h"

GameManagerRescue* GameManagerRescue::Instance = nullptr;

namespace {
// "SelectedLevel" as a level number, or nothing when it is not a whole number.
std::optional<int> storedLevel() {
  // Tells a stored non-number from a real one by reading it twice with different fallbacks. A
  // stored 3 gives 3 both times and is returned; text gives INT_MIN and then INT_MAX, which
  // differ, so the result is empty. A key that was never set yields its default and is not
  // reported as bad.
  const auto& key = keys::SelectedLevel;
  if (!key.isSet()) return key.def;
  const int low = engine::Prefs::getInt(key.name, INT_MIN);
  const int high = engine::Prefs::getInt(key.name, INT_MAX);
  if (low != high) return std::nullopt;
  return low;
}
}  // namespace

void GameManagerRescue::awake() {
  Instance = this;
  // Each adapter gets its manager pointer before it is published, because its methods use gm
  // without a null check.
  host_.gm = this;
  CraneRescueHost::current = &host_;
  animals_.gm = this;
  AnimalRescueHost::current = &animals_;
}

void GameManagerRescue::onDestroy() {
  // Each pointer is cleared only if it still refers to this object, so a manager that has already
  // taken over in its awake() keeps its own registration.
  if (Instance == this) Instance = nullptr;
  engine::VehicleController::canControl = true;  // for the scene that comes next
  if (CraneRescueHost::current == &host_) CraneRescueHost::current = nullptr;
  if (AnimalRescueHost::current == &animals_) AnimalRescueHost::current = nullptr;
}

void GameManagerRescue::start() {
  // The truck answers the driving keys only in the drive phase (TransportLevel::ActiveDriveControl):
  // the rifle and the crane use the same keys.
  engine::VehicleController::canControl = false;
  const std::optional<int> stored = storedLevel();
  // An unreadable value becomes -1 and so fails the same test as a level below 0, past the end of
  // Levels or with an empty slot. With eight filled slots, 7 passes while 8 falls back to level 0.
  int level = stored.value_or(-1);
  if (level < 0 || level >= static_cast<int>(Levels.size()) || !Levels[level]) {
    const std::string what = !stored ? std::string("is not a whole number")
                                     : "names level " + std::to_string(level) + ", which this scene does not have";
    engine::Log::info("Rescue: \"SelectedLevel\" " + what + "; playing the first level");
    level = 0;
  }
  playing_ = level;
  // the level's own jungle scene, which the additive loader on this object adds next
  keys::AnimalLvlNu.set(level);
  for (int i = 0; i < static_cast<int>(Levels.size()); ++i)
    if (Levels[i]) Levels[i]->setActive(i == level);
}

void GameManagerRescue::CutSceneToShootingControl() {
  if (cutsceneCamera) cutsceneCamera->setActive(false);
  if (shootingControl) shootingControl->setActive(true);
}

void GameManagerRescue::SetShooterPosition(engine::GameObject* pose) {
  if (!shooter || !pose) return;
  shooter->transform().setPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

void GameManagerRescue::SetShooterParent(engine::GameObject* parent) {
  // A null parent is accepted and leaves the shooter without one, unlike a null pose, which
  // SetShooterPosition() ignores.
  if (!shooter) return;
  shooter->transform().setParent(parent ? &parent->transform() : nullptr);
}

void GameManagerRescue::SetCranePosition(engine::GameObject* pose) {
  if (!crane || !pose) return;
  rescue::placeRig(crane->gameObject(), *pose);
}

engine::GameObject* GameManagerRescue::Host::craneCanvas() {
  // Looked up at each call instead of stored, so the crane gets null when there is no interface
  // manager.
  return UiManagerRescue::Instance ? UiManagerRescue::Instance->craneCanvas.get() : nullptr;
}
engine::GameObject* GameManagerRescue::Host::craneCamera() { return gm->craneCamera.get(); }
MobileCraneController* GameManagerRescue::Host::crane() { return gm->crane.get(); }

// Hands out the level's counting adapter, not the RescueLevel itself; the result is null until a
// level has registered in its start().
AnimalRescueLevel* GameManagerRescue::Animals::currentRescueLevel() {
  return gm->currentRescueLevel ? gm->currentRescueLevel->animalLevel() : nullptr;
}
engine::AudioSource* GameManagerRescue::Animals::animal_AD() { return gm->animal_AD.get(); }
engine::AudioSource* GameManagerRescue::Animals::animalHit_Ad() { return gm->animalHit_Ad.get(); }

CraneUI* GameManagerRescue::Host::craneUI() {
  return UiManagerRescue::Instance ? &UiManagerRescue::Instance->craneUI : nullptr;
}

void GameManagerRescue::reflect(engine::Reflector<GameManagerRescue>& r) {
  using T = GameManagerRescue;
  r.field("Levels", &T::Levels)
      .field("activeCamera", &T::activeCamera)
      .field("shootingControl", &T::shootingControl)
      .field("shooter", &T::shooter)
      .field("shootingCamera", &T::shootingCamera)
      .field("fpsInputController", &T::fpsInputController)
      .field("laserpoint", &T::laserpoint)
      .field("craneControl", &T::craneControl)
      .field("crane", &T::crane)
      .field("craneCamera", &T::craneCamera)
      .field("driveController", &T::driveController)
      .field("drivePlayer", &T::drivePlayer)
      .field("drivePlayerControl", &T::drivePlayerControl)
      .field("driveCamera", &T::driveCamera)
      .field("cutsceneCamera", &T::cutsceneCamera)
      .field("currentRescueLevel", &T::currentRescueLevel)
      .field("currentTransportLevel", &T::currentTransportLevel)
      .field("bgMusic", &T::bgMusic)
      .field("animal_AD", &T::animal_AD)
      .field("animalHit_Ad", &T::animalHit_Ad)
      .method("CutSceneToShootingControl", &T::CutSceneToShootingControl)
      .method("SetShooterPosition", &T::SetShooterPosition)
      .method("SetShooterParent", &T::SetShooterParent)
      .method("SetCranePosition", &T::SetCranePosition);
}
REGISTER_COMPONENT(GameManagerRescue)
