#pragma once
// One level of a truck-mission list: the level scene loaded on top of the
// gameplay scene, where the vehicle (or the on-foot character) starts, and
// which analytics and camera-button rules the level takes part in. The
// gameplay scene holds one per level index, in two lists (beginner and
// extreme); everything is set in the scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class LevelDataScript : public engine::Component {
 public:
  engine::Ref<engine::Transform> Spawnpoint;
  std::string Level_name;
  std::vector<engine::Ref<engine::GameObject>> Truckstop;
  bool BeginnerLevel = false;
  bool ExtremeLevel = false;
  engine::Ref<engine::Transform> CharacterSpawnpoint;
  engine::Ref<engine::GameObject> CharacterArrows;
  bool ForkliftMode = false;
  bool CraneMode = false;
  std::vector<engine::Ref<engine::GameObject>> PickCar;
  std::vector<engine::Ref<engine::GameObject>> DummyCar;
  bool ForkliftLvl = false;
  // The level's own time limit in seconds; 0 keeps the gameplay scene's
  // (one gameplay scene serves every level, so a harder level says so here).
  float TimeLimit = 0;
  // The game's own star thresholds: seconds of mission time left at the win
  // for two and for three stars (0: a quarter and a half of the time limit).
  float TwoStarsTimeLeft = 0;
  float ThreeStarsTimeLeft = 0;

  // A forklift level (ForkliftLvl): every pick car off but the first.
  void showFirstPickCar();

  void awake() override;
  static void reflect(engine::Reflector<LevelDataScript>& r);
};

// What a pick-up car of a forklift level points at: the marker switched off
// with the car once it is delivered.
class Data : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  static void reflect(engine::Reflector<Data>& r);

  // A delivery at stop `stop`: the pick car and its marker go, the stop's
  // parked copy comes. A stop outside either list changes nothing there.
  static void deliver(const std::vector<engine::Ref<engine::GameObject>>& pickCars,
                      const std::vector<engine::Ref<engine::GameObject>>& dummyCars, int stop);
};
