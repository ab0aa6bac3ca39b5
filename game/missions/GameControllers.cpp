/*
 * Turns a vehicle's trigger contacts into mission progress, choosing the reaction by the entered
 * object's tag or, failing the three tags, by its name. onTriggerEnter() passes the object to
 * entered(), which works on the manager's current vehicles. A finish line only schedules
 * ReachedStop(), and that call later moves the manager to its next stop.
 */
#include "game/missions/GameControllers.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/ForkLoad.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"

using missionrules::kForkliftKind;

namespace {
constexpr float kStopDelay = 1.f;
}  // namespace

void GameControllers::entered(engine::GameObject& other) {
  // A vehicle a level scene brings along reports to the running manager.
  GameManagerzz* manager = GameManager_Script ? GameManager_Script.get() : GameManagerzz::gm;
  if (other.compareTag("FinishLine")) {
    if (manager) {
      if (manager->vehicleType() != kForkliftKind) mission::setKinematic(manager->CurrentTrucks.get(), true);
      else mission::setKinematic(manager->Currentforklift.get(), true);
    }
    invoke("ReachedStop", kStopDelay);
  } else if (other.compareTag("ForkFinishLine")) {
    // A forklift delivering the car it carries.
    ForkLoad* fork = getInParent<ForkLoad>();
    // The fork may sit above or below this component, so the search goes up first and down only
    // when that finds nothing.
    if (!fork) fork = getInChildren<ForkLoad>(true);
    // Arriving with empty forks changes nothing, so the stop stays open until a load is brought.
    if (fork && fork->carriesLoad()) {
      fork->loadDelivered();
      if (manager) {
        mission::setKinematic(manager->Currentforklift.get(), false);
        manager->CarActive();
        manager->NextStop_active();
      } else {
        mission::setKinematic(&gameObject(), false);
      }
    }
  } else if (other.compareTag("secondcam")) {
    if (manager) {
      mission::setKinematic(manager->Currentforklift.get(), true);  // drops its speed
      mission::setKinematic(manager->Currentforklift.get(), false);
      mission::setCameraWheelView(manager->VehicleCamera.get());
    }
    // Switched off even without a manager, so the camera change happens once.
    other.setActive(false);
  } else if (other.name == "Coins") {
    other.setActive(false);
    if (manager) manager->CoinsCollection();
  }
}

void GameControllers::onTriggerEnter(engine::Collider& other) { entered(other.gameObject()); }

void GameControllers::ReachedStop() {
  // The manager is looked up again because it may have gone during the delay; without one the call
  // does nothing.
  if (GameManagerzz* manager = GameManager_Script ? GameManager_Script.get() : GameManagerzz::gm)
    manager->NextStop_active();
}

void GameControllers::reflect(engine::Reflector<GameControllers>& r) {
  r.field("GameManager_Script", &GameControllers::GameManager_Script)
      .field("TrailerCarSpawnpionts", &GameControllers::TrailerCarSpawnpionts)
      .field("InnerCamView", &GameControllers::InnerCamView)
      .method("ReachedStop", &GameControllers::ReachedStop);
}
REGISTER_COMPONENT(GameControllers)
