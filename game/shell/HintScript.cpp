/*
 * Picks a random entry from a fixed table and writes it to a text component once, at start.
 */
#include "game/shell/HintScript.h"

#include <random>

#include "engine/reflect/Reflector.h"

namespace game {

const std::array<std::string_view, 8> HintScript::Hints = {
    "Hint: Don't Crash with Traffic Cars,Buildings.",
    "Hint: Press Camera button to get the perfect camera angle while parking",
    "Hint: Try to complete the mission in minimum time to get high score",
    "Hint: Rewind option is availble for 2 times in each level",
    "Hint: Don't crash cars with objects",
    "Hint: Follow the map path to reach the destination",
    "Hint: Scroll Vertically to select the levels",
    "Hint: Cars are expensive! Drive carefully",
};

void HintScript::start() {
  // Shared by all instances and seeded once per run, so each start takes the next draw of one
  // sequence.
  static std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive, hence the minus one: eight hints give indices 0 to 7.
  std::uniform_int_distribution<size_t> pick(0, Hints.size() - 1);
  engine::Text* text = hintText ? hintText.get() : get<engine::Text>();
  if (text) text->setText(std::string(Hints[pick(generator)]));
}

void HintScript::reflect(engine::Reflector<HintScript>& r) { r.field("hintText", &HintScript::hintText); }

}  // namespace game

REGISTER_COMPONENT(game::HintScript)
