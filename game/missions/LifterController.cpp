/*
 * Holds the forklift switch and registers it as a ForkliftControl flag, so that mission code can
 * set it through MissionFlags.
 */
#include "game/missions/LifterController.h"

#include "engine/core/Runtime.h"
#include "game/missions/MissionFlags.h"

bool LifterController::forkLiftControl = false;
MISSION_FLAG(ForkliftControl, LifterController::forkLiftControl);

void LifterController::reflect(engine::Reflector<LifterController>& r) {
  r.field("CarpickUp", &LifterController::CarpickUp);
}
REGISTER_COMPONENT(LifterController)
