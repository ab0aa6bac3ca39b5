#pragma once
// The driving keys the player may choose in the settings (the game's own
// addition), kept in the settings store under keys of their own
// (keys::own::KeyGas ...; empty means the usual key).
//
//   drivingkeys::bind(drivingkeys::Action::Gas, "i");  // "w" is free again
//   drivingkeys::apply();         // the engine's keyboard driving keys follow
//   drivingkeys::keyFor("w");     // the key a button set up for "w" now answers
//
// No key drives two things: binding a key another action has swaps the two.
// Escape, Enter and the arrow keys keep their own jobs and cannot be bound.
#include <array>
#include <string>
#include <string_view>

#include "game/shell/Keys.h"

namespace drivingkeys {

enum class Action { Gas, Brake, Left, Right, Handbrake, Horn, Camera, Engine };

struct ActionInfo {
  Action action;
  std::string_view label;     // as the settings list it
  std::string_view usualKey;  // the key the scenes bind
  keys::StringKey stored;
};
const std::array<ActionInfo, 8>& actions();

std::string keyOf(Action a);
// The key now answering for what the scenes bind to `usualKey` (itself when
// it is no driving key).
std::string keyFor(std::string_view usualKey);
bool assignable(std::string_view key);
// False (nothing changed) for a key that cannot be bound.
bool bind(Action a, std::string_view key);
void resetAll();
void apply();
// "W", "Space", "Left Shift": a key as the player reads it.
std::string label(std::string_view key);

}  // namespace drivingkeys
