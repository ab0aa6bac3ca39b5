#pragma once
// The accident-car level: the player drives a forklift (PlayerController) to
// the crashed cars one after another. At a waiting car (a volume named
// "AccidentedCarlifter") the forklift is held and the lift button shown: the
// scripted fork animation ("ForkUp") lifts the car, and 3 s later the
// forklift drives again with the car on its forks towards its place on the
// trailer. There (a volume named "AccidentedCarDown") the set-down button
// lowers it ("ForkDown"); 1.7 s later the car stands on the trailer and the
// next one waits. Two seconds after the last car the level is complete.
//
// Per car i: AccidentalCarsLifter[i] the car waiting (its box collider is the
// pick-up volume, only the current car's is on), AccidentalCars[i] the car
// as carried on the forks, AccidentCarDown[i] as set down on the trailer,
// MagicRingsStart/End[i] and ArrowsStart/End[i] the rings and guide arrows at
// the pick-up place and at the trailer place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
template <class T>
class Reflector;
}  // namespace engine

class Lvl3Controller : public engine::Component {
 public:
  static Lvl3Controller* level3Controller;
  // Set once the last car stands on the trailer; the mission manager copies
  // it into its win (coins, unlock, the complete screen).
  static bool levelDone;

  std::vector<engine::Ref<engine::GameObject>> AccidentalCars;
  std::vector<engine::Ref<engine::GameObject>> MagicRingsStart;
  std::vector<engine::Ref<engine::GameObject>> MagicRingsEnd;
  std::vector<engine::Ref<engine::GameObject>> AccidentCarDown;
  std::vector<engine::Ref<engine::GameObject>> trailers;
  std::vector<engine::Ref<engine::GameObject>> AccidentalCarsLifter;
  std::vector<engine::Ref<engine::GameObject>> ArrowsStart;
  std::vector<engine::Ref<engine::GameObject>> ArrowsEnd;
  engine::Ref<engine::GameObject> CarLifterCamera;
  engine::Ref<engine::GameObject> TxtPickUpCar;
  engine::Ref<engine::GameObject> TxtPutDownCar;
  engine::Ref<engine::GameObject> BtnUp;
  engine::Ref<engine::GameObject> BtnDown;
  engine::Ref<engine::GameObject> ForkliftPlayer;
  int counter = 0;

  // The lift and set-down buttons.
  void BtnUpFunction();
  void BtnDownFunction();
  void MoveLifterUp(int i);
  void DownCarwithLifter(int i);
  void LiftingCarWithLifter();
  // Timed calls.
  void ShowAccidentalDownCar();
  void showLevelComplete();

  // The forklift reached a volume: the lift button (pick-up) or the set-down button.
  void forkliftAtCar();
  void forkliftAtTrailer();

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<Lvl3Controller>& r);

 private:
  int cars() const { return static_cast<int>(AccidentalCarsLifter.size()); }
  void onlyCurrent(const std::vector<engine::Ref<engine::GameObject>>& list);
  void enableOnlyCurrentCar();
  void drivingView(bool on);
  void forklift(bool kinematic);
  void forkAnimation(const char* parameter, bool on);
  engine::Routine liftEnd(int i);
};

// On the animated forklift of the accident-car level: its animation
// controller, and the volumes it drives into.
class PlayerController : public engine::Component {
 public:
  static PlayerController* Player;
  engine::Ref<engine::Animator> ForkliftTimelineAnim;

  void start() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<PlayerController>& r);
};
