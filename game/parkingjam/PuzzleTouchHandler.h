#pragma once
// Turns the player's input into swipes on the board: a finger or the mouse
// dragged over a car sends it along its axis the way the drag points; a tap
// picks a car. Keys: Tab picks the next car, the arrows the nearest car that
// way, W (or the pad's A) drives the picked car forwards, S (pad X) backwards.
// It also holds the replay flag of the level controller.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace jam {

class PuzzleLevelController;

class PuzzleTouchHandler : public engine::Component {
 public:
  engine::Ref<PuzzleLevelController> levelController;
  engine::Ref<engine::GameObject> marker;                 // shows the picked car
  std::vector<engine::Ref<engine::GameObject>> blockers;  // panels that stop board input while shown
  float swipePixels = 24;                                 // a shorter drag is a tap
  bool isReplaying = false;                               // a replay runs: no second one

  int selected() const { return selected_; }
  void select(int car);
  void selectNext();
  void selectToward(glm::ivec2 step);  // the nearest car whose cells lie that way
  void drive(bool forwards);           // the picked car
  void ClearReplayFlag() { isReplaying = false; }

  void update() override;
  static void reflect(engine::Reflector<PuzzleTouchHandler>& r);

 private:
  int carUnder(glm::vec2 pixel) const;
  void keepSelection();
  void placeMarker();
  int selected_ = -1;
  bool dragging_ = false;
  int dragCar_ = -1;
  glm::vec2 dragFrom_{0.f};
};

}  // namespace jam
