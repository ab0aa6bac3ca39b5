#pragma once
// The stunt mode's manager: one per "StuntLevels" scene. It switches on the
// chosen course, puts the stunt car at the course's start, holds it at the
// start signal when the scene shows one, and runs the finish, the complete
// panel, pause, restart, next and the way back to the menu.
//
// The stunt car is the scene's own (`TruckSelectionCounter` into
// `PlayerCars`), not the truck chosen for the truck missions: the courses'
// loops and jumps are laid out for a light car, which no truck could drive.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class Animator;
template <class T>
class Reflector;
}  // namespace engine

class LevelDataScriptNew;
class StuntGhost;

class GameManagerStunt : public engine::Component {
 public:
  std::vector<engine::TemplateRef> PlayerCars;
  int currentLevel = 0;
  engine::Ref<engine::GameObject> PlayerCar;
  engine::Ref<engine::GameObject> LevelComplete;
  engine::Ref<engine::GameObject> Pause;
  engine::Ref<LevelDataScriptNew> CurrentLevlScriptData;
  std::vector<engine::Ref<LevelDataScriptNew>> CurrentLevlScriptData_Array;
  engine::Ref<engine::Animator> containerAnimator;
  bool IsAlreadyPaused = false;
  int TruckSelectionCounter = 0;
  engine::Ref<engine::GameObject> SignalImage;
  // Ours: the camera that follows the stunt car, and the best run's ghost.
  engine::Ref<engine::GameObject> VehicleCamera;
  engine::Ref<StuntGhost> Ghost;

  void LevelFinished();
  void ShowLevelComplete();
  void StopCar();
  void SignalOff();
  void MoveOnCar();
  void Next();
  void Restart();
  void MainMenu();
  void Resume();
  void PauseGame();

  // The course count and whether the finish has been reached this run.
  int courseCount() const { return static_cast<int>(CurrentLevlScriptData_Array.size()); }
  bool finished() const { return finished_; }

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  static void reflect(engine::Reflector<GameManagerStunt>& r);

 private:
  void reloadScene();
  bool finished_ = false;
};
