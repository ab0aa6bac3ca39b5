#pragma once
// The hint button: for a few puzzle coins it picks the next car that can
// leave (the first of a shortest clearing order) and says which way.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Text;
}  // namespace engine

namespace jam {

class PuzzleLevelController;
class PuzzleTouchHandler;

class PuzzleHint : public engine::Component {
 public:
  int cost = 30;  // puzzle coins a hint
  engine::Ref<PuzzleLevelController> levelController;
  engine::Ref<PuzzleTouchHandler> touchHandler;
  engine::Ref<engine::Text> message;

  // True when a hint was given (and paid for).
  bool ShowHint();
  static void reflect(engine::Reflector<PuzzleHint>& r);

 private:
  void say(const std::string& text);
};

}  // namespace jam
