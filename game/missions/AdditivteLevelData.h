#pragma once
// The level scene's own data object: it registers itself with the mission
// manager when the level scene starts, plays the level's opening (cut-scene
// and dialogue, see OpeningDialogues.h), and then hands the level to the
// manager, which spawns the vehicle. Everything is set in the level scene.
//
// The opening is skipped with the skip button (bound to ShowGM_Enviornment
// and HideCutSceneTimeline): the running dialogue stops at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerzz;
struct OpeningDialogue;

class AdditivteLevelData : public engine::Component {
 public:
  int vechileType = 0;  // 0 truck, 1 car, 2 forklift, 3 crane
  engine::Ref<engine::GameObject> Arrows;
  int IdleCarCounter = 0;
  int Fill = 0;
  std::vector<engine::Ref<engine::GameObject>> TrailerIdleCar;
  std::vector<engine::Ref<engine::GameObject>> Truckstop;
  engine::Ref<engine::GameObject> CamChangeBtn;
  engine::Ref<engine::GameObject> CutSceneTimeline_Show;
  engine::Ref<engine::GameObject> SkipBtn;
  engine::Ref<engine::GameObject> DrivingCanvas;  // the level's own driving-controls canvas
  engine::Ref<engine::GameObject> MainTruckLoaded;
  engine::Ref<engine::GameObject> C130;
  engine::Ref<engine::GameObject> C130Anim;
  engine::Ref<engine::GameObject> Enviornment;
  engine::Ref<engine::Text> TxtCharcterTalking;
  engine::Ref<GameManagerzz> gm;  // found when the object starts

  void ShowGM_Enviornment();
  void HideCutSceneTimeline();
  void CheckOnArrow();
  // For the level's own buttons and events: shows the gameplay scene's
  // driving controls, in levels whose own opening hid them.
  void ShowDrivingControls();
  // The same for the vehicle camera (the index-7 hand-over switches it off).
  void ShowVehicleCamera();
  // The level's own "give up" buttons: the mission fails.
  void FailMission();
  // Timed call of index 8.
  void showPauseBtn();

  void start() override;
  static void reflect(engine::Reflector<AdditivteLevelData>& r);

 private:
  friend class OpeningDialogues;
  void ShowCutScene();
  void HidingObjects();
  void stopDialogues();
  engine::RoutineId dialogue_ = 0;
  bool openingHidControls_ = false;
};
