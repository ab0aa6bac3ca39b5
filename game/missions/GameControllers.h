#pragma once
// The link between a spawned vehicle and the mission manager, on every vehicle
// template the manager spawns: the manager sets GameManager_Script at spawn and
// reads the trailer's slots for the idle cars and the inner camera view.
//
// Driving into an object tagged "FinishLine" ends the stop: the truck's body
// turns kinematic (the forklift's, in forklift levels) and 1 s later the
// manager's NextStop_active() runs. An object tagged "secondcam" stops the
// forklift, puts the vehicle camera in its wheel view and goes. An object
// named "Coins" is collected.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerzz;

class GameControllers : public engine::Component {
 public:
  engine::Ref<GameManagerzz> GameManager_Script;
  std::vector<engine::Ref<engine::Transform>> TrailerCarSpawnpionts;
  engine::Ref<engine::GameObject> InnerCamView;

  // Timed call: the stop reached at the finish line.
  void ReachedStop();
  // What entering an object with this tag and name does.
  void entered(engine::GameObject& other);

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<GameControllers>& r);
};
