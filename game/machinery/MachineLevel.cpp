#include "game/machinery/MachineLevel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "game/machinery/RescueHandOvers.h"
#include "game/missions/GameManagerzz.h"

void MachineLevel::update() {
  GameManagerzz* gm = GameManagerzz::gm;
  if (!gm) return;
  for (auto* panel : {&gm->DrivingControls, &gm->CameraBtn})
    if (*panel && (*panel)->activeSelf()) (*panel)->setActive(false);
  // A chained level ends when its last machine is parked (or its trailer arrives).
  if (!ended_ && (RescueLevel2LevelClear::LevelClear_ || RescueLevel1Clear::LevelClear_)) {
    ended_ = true;
    gm->NextStop_active();
  }
}

void MachineLevel::reflect(engine::Reflector<MachineLevel>&) {}
REGISTER_COMPONENT(MachineLevel)
