/*
 * Turns a request into a paid hint: ShowHint asks the solver for a car that can leave, takes the
 * coins, selects that car and has say show the text for three seconds.
 */
#include "game/parkingjam/PuzzleHint.h"

#include "engine/anim/Tween.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/parkingjam/GameController.h"
#include "game/parkingjam/PuzzleLevelController.h"
#include "game/parkingjam/PuzzleSolver.h"
#include "game/parkingjam/PuzzleTouchHandler.h"

namespace jam {

void PuzzleHint::say(const std::string& text) {
  if (!message) return;
  message->setText(text);
  engine::Text* m = message.get();
  // Ends the timer of the previous message; left running, it could blank this newer text before
  // its own three seconds are up.
  engine::Tween::kill(*this);
  engine::Tween::value(
      0, 1, 3, engine::Ease::Linear, [](float) {}, this)
      .onComplete([m] { m->setText(""); });
}

bool PuzzleHint::ShowHint() {
  if (!levelController || !levelController->playing() || GameController::WinStage) return false;
  const auto step = hint(levelController->board());
  if (!step) {
    say("No car can leave: restart the level");
    return false;
  }
  // The price is checked only after a step is found, so a board that cannot be cleared costs
  // nothing. With cost 30, a count of 29 is refused and 30 is enough.
  if (GameController::CoinsCount() < cost) {
    say("A hint costs " + std::to_string(cost) + " coins");
    return false;
  }
  if (GameController::instance) GameController::instance->SpendCoins(cost);
  if (touchHandler) touchHandler->select(step->car);
  say(std::string("The marked car can leave: drive it ") + (step->forwards ? "forwards (W)" : "backwards (S)"));
  return true;
}

void PuzzleHint::reflect(engine::Reflector<PuzzleHint>& r) {
  r.field("cost", &PuzzleHint::cost)
      .field("levelController", &PuzzleHint::levelController)
      .field("touchHandler", &PuzzleHint::touchHandler)
      .field("message", &PuzzleHint::message)
      .method("ShowHint", &PuzzleHint::ShowHint);
}
REGISTER_COMPONENT(PuzzleHint)

}  // namespace jam
