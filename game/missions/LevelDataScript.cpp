/*
 * Sets up and hands over the loads of a forklift level and makes the level's scene data known to
 * the engine. On awake only the first pick car is left on; each delivery then swaps the car of a
 * stop for its parked copy. Bringing out the next pick car is left to the mission manager, which
 * owns the stop index.
 */
#include "game/missions/LevelDataScript.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/GameManagerzz.h"

void LevelDataScript::awake() { showFirstPickCar(); }

void LevelDataScript::showFirstPickCar() {
  if (!ForkliftLvl) return;
  // All go off first, so the result does not depend on how the scene was saved.
  for (auto& car : PickCar) setActiveIf(car, false);
  if (!PickCar.empty()) setActiveIf(PickCar[0], true);
}

void LevelDataScript::reflect(engine::Reflector<LevelDataScript>& r) {
  r.field("Spawnpoint", &LevelDataScript::Spawnpoint)
      .field("Level_name", &LevelDataScript::Level_name)
      .field("Truckstop", &LevelDataScript::Truckstop)
      .field("BeginnerLevel", &LevelDataScript::BeginnerLevel)
      .field("ExtremeLevel", &LevelDataScript::ExtremeLevel)
      .field("CharacterSpawnpoint", &LevelDataScript::CharacterSpawnpoint)
      .field("CharacterArrows", &LevelDataScript::CharacterArrows)
      .field("ForkliftMode", &LevelDataScript::ForkliftMode)
      .field("CraneMode", &LevelDataScript::CraneMode)
      .field("PickCar", &LevelDataScript::PickCar)
      .field("DummyCar", &LevelDataScript::DummyCar)
      .field("ForkliftLvl", &LevelDataScript::ForkliftLvl)
      .field("TimeLimit", &LevelDataScript::TimeLimit)
      .field("TwoStarsTimeLeft", &LevelDataScript::TwoStarsTimeLeft)
      .field("ThreeStarsTimeLeft", &LevelDataScript::ThreeStarsTimeLeft);
}
REGISTER_COMPONENT(LevelDataScript)

void Data::reflect(engine::Reflector<Data>& r) { r.field("Target", &Data::Target); }

void Data::deliver(const std::vector<engine::Ref<engine::GameObject>>& pickCars,
                   const std::vector<engine::Ref<engine::GameObject>>& dummyCars, int stop) {
  if (stop >= 0 && stop < static_cast<int>(pickCars.size()) && pickCars[stop]) {
    // The marker is reached through the car's own Data component; a car without one is still
    // switched off.
    if (auto* data = pickCars[stop]->getComponent<Data>()) setActiveIf(data->Target, false);
    pickCars[stop]->setActive(false);
  }
  // Checked apart from the pick cars, since the two lists may differ in length.
  if (stop >= 0 && stop < static_cast<int>(dummyCars.size())) setActiveIf(dummyCars[stop], true);
}
REGISTER_COMPONENT(Data)
