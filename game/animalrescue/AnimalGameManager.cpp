/*
 * Loads the selected rescue level as an additive scene and then places the chosen truck in it.
 * start() reads the level and truck numbers from the stored keys and begins the load, update()
 * polls it until done and looks up the level data, and SetPlayercar() creates the truck after a
 * delay.
 */
#include "game/animalrescue/AnimalGameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/Keys.h"

void AnimalLvlData::reflect(engine::Reflector<AnimalLvlData>& r) { r.field("spawnpoint", &AnimalLvlData::spawnpoint); }

void AnimalGameManager::start() {
  currentLevel = keys::AnimalLvlNu.get();
  SelectedTruckNu = keys::SelectedTruck.get();
  const std::string name = kLevelScenePrefix + std::to_string(currentLevel);
  load_ = engine::SceneManager::get().loadSceneAsync(name, engine::LoadMode::Additive);
  if (!load_) engine::Log::info("Rescue level scene " + name + " cannot be loaded");
}

void AnimalGameManager::update() {
  if (!load_ || !load_->isDone()) return;
  const bool failed = load_->failed();
  const std::string name = load_->sceneName();
  // Dropping the handle makes the rest of this method run once per load; the result and name are
  // read before it goes.
  load_.reset();
  if (failed) {
    engine::Log::info("Rescue level scene " + name + " cannot be loaded; no truck is created");
    return;
  }
  engine::Scene* scene = engine::Runtime::current().findScene(name);
  AnimalLvlData* found = nullptr;
  if (scene)
    engine::Runtime::current().forEachObject([&](engine::GameObject& go) {
      // Objects of other loaded scenes are visited too, so the scene must match; the first level
      // data found wins.
      if (!found && go.scene() == scene) found = go.getComponent<AnimalLvlData>();
    });
  animaldata = found;
  if (!found) {
    engine::Log::info("Rescue level scene " + name + " has no level data (AnimalLvlData); no truck is created");
    return;
  }
  invoke("SetPlayercar", kSpawnDelay);
}

void AnimalGameManager::SetPlayercar() {
  if (!animaldata) return;
  // The index comes from a stored key, so it is checked against the list: with 3 trucks, 0 to 2
  // pass.
  if (SelectedTruckNu < 0 || SelectedTruckNu >= static_cast<int>(Trucks.size())) {
    engine::Log::info("Rescue: truck " + std::to_string(SelectedTruckNu) + " is not in the list; no truck is created");
    return;
  }
  // Without a spawn point, the truck takes the position and rotation of the level data's own
  // object.
  const engine::GameObject* at = animaldata->spawnpoint ? animaldata->spawnpoint.get() : &animaldata->gameObject();
  player = engine::instantiate(Trucks[SelectedTruckNu], at->transform().position(), at->transform().rotation());
}

void AnimalGameManager::reflect(engine::Reflector<AnimalGameManager>& r) {
  using T = AnimalGameManager;
  r.field("Trucks", &T::Trucks)
      .field("player", &T::player)
      .field("animaldata", &T::animaldata)
      .field("spawnpoint", &T::spawnpoint)
      .field("currentLevel", &T::currentLevel)
      .field("SelectedTruckNu", &T::SelectedTruckNu)
      .method("SetPlayercar", &T::SetPlayercar);
}
REGISTER_COMPONENT(AnimalLvlData)
REGISTER_COMPONENT(AnimalGameManager)
