#pragma once
// The rewind demo's loop: play runs for 4.5 s, then the game is over and the
// rewind slider and the play button come up; play starts the next 4.5 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class GameGOD : public engine::Component {
 public:
  static bool GameOver;
  static bool SaveLastPos;
  engine::Ref<engine::GameObject> SliderBtn;
  engine::Ref<engine::GameObject> PlayBtn;

  void PlayClick();
  // Timed call: the play time is up.
  void EndPlay();

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<GameGOD>& r);
};
