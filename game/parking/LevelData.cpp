/*
 * Puts a multi-stop level into its opening state and moves its guidance arrow on. The stops' cars
 * and markers are parallel lists joined by index, which the manager walks with its own stop
 * counter once start has hidden them. Arrow stepping is handed to ArrowShowScript, while the list
 * and its counter stay on the record.
 */
#include "game/parking/LevelData.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/guidance/GuidanceArrows.h"

void LevelData::start() {
  if (!ForkliftLvl) return;
  // A multi-stop level: only the first car waits; the stops come one by one.
  for (size_t i = 0; i < PickCar.size(); ++i) {
    setActiveIf(PickCar[i], false);
    // Truckstop may be shorter than PickCar: with 3 cars and 2 stops, i = 2 hides only a car.
    if (i < Truckstop.size()) setActiveIf(Truckstop[i], false);
  }
  // Comes after the loop, which has just hidden car 0 too.
  if (!PickCar.empty()) setActiveIf(PickCar[0], true);
}

void LevelData::passArrow() { ArrowShowScript::pass(Arrows, Arrowcount); }

void LevelData::reflect(engine::Reflector<LevelData>& r) {
  r.field("Spawnpoint", &LevelData::Spawnpoint)
      .field("NextUnlockLevel", &LevelData::NextUnlockLevel)
      .field("Unlocklevels", &LevelData::Unlocklevels)
      .field("FinishEffect", &LevelData::FinishEffect)
      .field("Objective_Message", &LevelData::Objective_Message)
      .field("ForkliftMode", &LevelData::ForkliftMode)
      .field("vechileType", &LevelData::vechileType)
      .field("Arrows", &LevelData::Arrows)
      .field("Arrowcount", &LevelData::Arrowcount)
      .field("DummyCar", &LevelData::DummyCar)
      .field("PickCar", &LevelData::PickCar)
      .field("Truckstop", &LevelData::Truckstop)
      .field("ForkliftLvl", &LevelData::ForkliftLvl)
      .field("ForkUpAtStart", &LevelData::ForkUpAtStart);
}
REGISTER_COMPONENT(LevelData)
