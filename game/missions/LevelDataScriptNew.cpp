/*
 * Lists the fields of a stunt course under the names by which the engine fills them from the
 * scene; there is no behaviour here.
 */
#include "game/missions/LevelDataScriptNew.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"

void LevelDataScriptNew::reflect(engine::Reflector<LevelDataScriptNew>& r) {
  using L = LevelDataScriptNew;
  // The texts are the keys of the scene data, so renaming a member is free, but changing its text
  // cuts it off from saved values.
  r.field("finishCameraTargetPosition", &L::finishCameraTargetPosition)
      .field("checkpoints", &L::checkpoints)
      .field("spawnPoint", &L::spawnPoint)
      .field("CheckPointsArea", &L::CheckPointsArea)
      .field("CameraPosition", &L::CameraPosition)
      .field("LevelTimer", &L::LevelTimer)
      .field("FuelTime", &L::FuelTime)
      .field("MOveUpwards", &L::MOveUpwards)
      .field("FuelImg", &L::FuelImg)
      .field("spawnPoint_After_fall_Level1", &L::spawnPoint_After_fall_Level1)
      .field("spawnPoint_After_fall_Level2", &L::spawnPoint_After_fall_Level2);
}
REGISTER_COMPONENT(LevelDataScriptNew)
