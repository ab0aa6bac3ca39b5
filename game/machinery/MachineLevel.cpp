#include "game/machinery/MachineLevel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/GameManagerzz.h"

void MachineLevel::update() {
  GameManagerzz* gm = GameManagerzz::gm;
  if (!gm) return;
  for (auto* panel : {&gm->DrivingControls, &gm->CameraBtn})
    if (*panel && (*panel)->activeSelf()) (*panel)->setActive(false);
}

void MachineLevel::reflect(engine::Reflector<MachineLevel>&) {}
REGISTER_COMPONENT(MachineLevel)
