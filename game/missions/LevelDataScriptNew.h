#pragma once
// One course of the stunt mode, on the course's level object: where the
// vehicle starts and restarts, the path points (the descendants of
// `checkpoints`, depth first), the camera places, the course's time and fuel.
// Everything is set in the stunt scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class LevelDataScriptNew : public engine::Component {
 public:
  engine::Ref<engine::Transform> finishCameraTargetPosition;
  engine::Ref<engine::Transform> checkpoints;
  engine::Ref<engine::Transform> spawnPoint;
  std::vector<engine::Ref<engine::GameObject>> CheckPointsArea;
  engine::Ref<engine::Transform> CameraPosition;
  float LevelTimer = 120;  // seconds
  float FuelTime = 100;
  std::vector<engine::Ref<engine::GameObject>> MOveUpwards;
  engine::Ref<engine::Image> FuelImg;
  engine::Ref<engine::GameObject> spawnPoint_After_fall_Level1;
  engine::Ref<engine::GameObject> spawnPoint_After_fall_Level2;

  static void reflect(engine::Reflector<LevelDataScriptNew>& r);
};
