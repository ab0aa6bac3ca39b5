/*
 * Runs one attempt at a stunt course. awake() settles which course is played, and start() switches
 * it on, spawns the car there and hands it to the follow camera and the ghost. The start signal
 * works through timed calls that make the car's body kinematic and later free it. The finish
 * arrives from the car's own script, records progress and closes the ghost's run. Moving on means
 * loading a scene again, so the chosen course travels through the saved key and not through this
 * object.
 */
#include "game/stunt/GameManagerStunt.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdCalls.h"
#include "game/missions/LevelDataScriptNew.h"
#include "game/shell/Keys.h"
#include "game/stunt/PlayerScript.h"
#include "game/stunt/StuntGhost.h"

namespace {
// Passes a missing car on as a missing body, so callers need a single null check.
engine::Rigidbody* bodyOf(engine::GameObject* car) { return car ? car->getComponent<engine::Rigidbody>() : nullptr; }
}  // namespace

void GameManagerStunt::awake() {
  currentLevel = keys::CurrentLevelStunt.get();
  // With 10 courses the valid indices are 0 to 9, and a saved 10 falls back to 0. A scene without
  // courses also ends up at 0, and start() reports it.
  if (currentLevel < 0 || currentLevel >= courseCount()) {
    if (courseCount() > 0)
      engine::Log::info("Stunt course " + std::to_string(currentLevel) + " does not exist; playing course 1");
    currentLevel = 0;
  }
}

void GameManagerStunt::start() {
  finished_ = false;
  // This flag belongs to the class, not to one car, and PlayerScript turns it off at the finish.
  // Without this line the next run would begin with the controls still off.
  engine::VehicleController::canControl = true;
  // The empty test must come first, since currentLevel is 0 even when the array has no entries.
  if (CurrentLevlScriptData_Array.empty() || !CurrentLevlScriptData_Array[currentLevel]) {
    engine::Log::error("The stunt scene has no course " + std::to_string(currentLevel));
    return;
  }
  LevelDataScriptNew* record = CurrentLevlScriptData_Array[currentLevel].get();
  // The record is stored and its course switched on before the car exists, because
  // PlayerScript::start() takes its path from this record and skips inactive points.
  CurrentLevlScriptData = record;
  record->gameObject().setActive(true);

  if (TruckSelectionCounter < 0 || TruckSelectionCounter >= static_cast<int>(PlayerCars.size())) {
    engine::Log::error("The stunt scene has no car " + std::to_string(TruckSelectionCounter));
    return;
  }
  const engine::Transform* spawn = record->spawnPoint.get();
  // A course without a spawn point uses the pose of the record's own object.
  const glm::vec3 at = spawn ? spawn->position() : record->transform().position();
  const glm::quat turn = spawn ? spawn->rotation() : record->transform().rotation();
  engine::GameObject* car = engine::instantiate(PlayerCars[TruckSelectionCounter], at, turn);
  PlayerCar = car;
  if (car) {
    // Setting the manager here spares PlayerScript its search through the scene.
    if (auto* script = car->getComponent<PlayerScript>()) script->manager = this;
    if (VehicleCamera)
      if (auto* cam = VehicleCamera->getComponent<engine::VehicleCamera>()) cam->setTarget(&car->transform());
    // The ghost needs the new car, and the course index is the key its best run is stored under.
    if (Ghost) Ghost->begin(currentLevel, car);
  }
  if (SignalImage && SignalImage->activeInHierarchy()) {
    // The car is free for the first second, then held until SignalOff() releases it at 6, about
    // five seconds later. The names must match those registered in reflect().
    invoke("StopCar", 1);
    invoke("SignalOff", 6);
  }
  game::ads::hideLargeBanner();
}

void GameManagerStunt::StopCar() {
  if (Ghost && Ghost->replaying()) return;  // a replay holds and lets go on the run's own steps
  if (auto* rb = bodyOf(PlayerCar.get())) rb->setKinematic(true);
}

void GameManagerStunt::SignalOff() {
  if (SignalImage) SignalImage->setActive(false);
  MoveOnCar();
}

void GameManagerStunt::MoveOnCar() {
  if (Ghost && Ghost->replaying()) return;
  if (auto* rb = bodyOf(PlayerCar.get())) rb->setKinematic(false);
}

void GameManagerStunt::LevelFinished() {
  if (finished_) return;  // a second finish trigger in the same run pays nothing more
  finished_ = true;
  invoke("ShowLevelComplete", 3);
  // The key holds the number of the furthest course finished, counted from 1: finishing index 2
  // stores 3. Replaying an earlier course leaves a higher value alone.
  if (keys::CurrentLevelStuntMode.get() < currentLevel + 1) keys::CurrentLevelStuntMode.set(currentLevel + 1);
  if (Ghost) Ghost->finish();
}

void GameManagerStunt::ShowLevelComplete() {
  if (LevelComplete) LevelComplete->setActive(true);
  keys::LvlCompleteAdCallDB.set(1);
}

void GameManagerStunt::reloadScene() {
  auto& scenes = engine::SceneManager::get();
  const int here = scenes.activeBuildIndex();
  // A negative build index cannot be loaded by number, so the scene's name is used instead.
  if (here >= 0) scenes.loadScene(here);
  else if (auto* s = scenes.activeScene()) scenes.loadScene(s->name);
}

void GameManagerStunt::Next() {
  // With 10 courses, index 9 leads back to the menu and the saved choice returns to the first
  // course. An empty list gives 0 >= -1 and takes the same way.
  if (currentLevel >= courseCount() - 1) {
    keys::CurrentLevelStunt.set(0);
    currentLevel = 0;
    engine::SceneManager::get().loadScene("MenuLiveFinal");
  } else {
    // Saved before the reload, because awake() in the reloaded scene reads the course from this
    // key.
    keys::CurrentLevelStunt.set(currentLevel + 1);
    reloadScene();
  }
  engine::Time::setTimeScale(1);
  IsAlreadyPaused = false;
}

void GameManagerStunt::Restart() {
  // The saved course is left as it is, so the reload plays the same one again.
  engine::Time::setTimeScale(1);
  reloadScene();
}

void GameManagerStunt::MainMenu() {
  engine::Time::setTimeScale(1);
  IsAlreadyPaused = false;
  engine::SceneManager::get().loadScene("MenuLiveFinal");
}

void GameManagerStunt::PauseGame() {
  engine::Time::setTimeScale(0);
  if (Pause) Pause->setActive(true);
  IsAlreadyPaused = true;
  keys::PauseAdCallDB.set(1);
}

void GameManagerStunt::Resume() {
  engine::Time::setTimeScale(1);
  if (Pause) Pause->setActive(false);
  IsAlreadyPaused = false;
}

// The argument is ignored: going to the background and coming back both set the scale from the
// pause flag, so a game the player paused is still paused on return.
void GameManagerStunt::onApplicationPause(bool) { engine::Time::setTimeScale(IsAlreadyPaused ? 0.f : 1.f); }

void GameManagerStunt::reflect(engine::Reflector<GameManagerStunt>& r) {
  r.field("PlayerCars", &GameManagerStunt::PlayerCars)
      .field("currentLevel", &GameManagerStunt::currentLevel)
      .field("PlayerCar", &GameManagerStunt::PlayerCar)
      .field("LevelComplete", &GameManagerStunt::LevelComplete)
      .field("Pause", &GameManagerStunt::Pause)
      .field("CurrentLevlScriptData", &GameManagerStunt::CurrentLevlScriptData)
      .field("CurrentLevlScriptData_Array", &GameManagerStunt::CurrentLevlScriptData_Array)
      .field("containerAnimator", &GameManagerStunt::containerAnimator)
      .field("IsAlreadyPaused", &GameManagerStunt::IsAlreadyPaused)
      .field("TruckSelectionCounter", &GameManagerStunt::TruckSelectionCounter)
      .field("SignalImage", &GameManagerStunt::SignalImage)
      .field("VehicleCamera", &GameManagerStunt::VehicleCamera)
      .field("Ghost", &GameManagerStunt::Ghost)
      .method("LevelFinished", &GameManagerStunt::LevelFinished)
      .method("ShowLevelComplete", &GameManagerStunt::ShowLevelComplete)
      .method("StopCar", &GameManagerStunt::StopCar)
      .method("SignalOff", &GameManagerStunt::SignalOff)
      .method("MoveOnCar", &GameManagerStunt::MoveOnCar)
      .method("Next", &GameManagerStunt::Next)
      .method("Restart", &GameManagerStunt::Restart)
      .method("MainMenu", &GameManagerStunt::MainMenu)
      .method("Resume", &GameManagerStunt::Resume)
      .method("PauseGame", &GameManagerStunt::PauseGame);
}
REGISTER_COMPONENT(GameManagerStunt)
