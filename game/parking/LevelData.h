#pragma once
// One level of the parking or the forklift mode, on its own object in the
// mode's scene (the object starts off; the manager switches on the one being
// played). Unlocklevels marks a parking level, ForkliftMode a forklift level;
// each flag does its own work (events, unlock key), a level with neither
// records and unlocks nothing. vechileType picks the vehicle the manager
// spawns at Spawnpoint (0 the parking truck, 1 the forklift, 2..6 the special
// trucks). A multi-stop level (ForkliftLvl) gives per stop the car to pick up
// (PickCar), its parked copy (DummyCar) and the stop's marker (Truckstop).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class LevelData : public engine::Component {
 public:
  engine::Ref<engine::Transform> Spawnpoint;
  int NextUnlockLevel = 0;  // the mode's unlock key is raised to this at the win
  bool Unlocklevels = false;
  engine::Ref<engine::GameObject> FinishEffect;
  std::string Objective_Message;
  bool ForkliftMode = false;
  int vechileType = 0;
  std::vector<engine::Ref<engine::GameObject>> Arrows;  // shown one at a time
  int Arrowcount = 0;
  std::vector<engine::Ref<engine::GameObject>> DummyCar;
  std::vector<engine::Ref<engine::GameObject>> PickCar;
  std::vector<engine::Ref<engine::GameObject>> Truckstop;
  bool ForkliftLvl = false;
  // The forklift of this level starts with its carriage up (the lifter's
  // maxUpLimit1).
  bool ForkUpAtStart = false;

  int stopCount() const { return static_cast<int>(Truckstop.size()); }
  // The arrow on show goes; the next one, when there is one, comes.
  void passArrow();

  void start() override;
  static void reflect(engine::Reflector<LevelData>& r);
};
