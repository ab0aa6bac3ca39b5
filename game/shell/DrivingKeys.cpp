/*
 * Resolves eight driving actions to keys through one table: the stored choice when there is one,
 * otherwise the usual key. bind and resetAll write to the store and then call apply, which hands
 * five of the keys to the engine's input. Horn, camera and engine are not passed on there and have
 * to be asked for through keyOf or keyFor.
 */
#include "game/shell/DrivingKeys.h"

#include <cctype>

#include "engine/core/Input.h"

namespace drivingkeys {

const std::array<ActionInfo, 8>& actions() {
  static const std::array<ActionInfo, 8> table = {{
      {Action::Gas, "Gas", "w", keys::own::KeyGas},
      {Action::Brake, "Brake / reverse", "s", keys::own::KeyBrake},
      {Action::Left, "Steer left", "a", keys::own::KeyLeft},
      {Action::Right, "Steer right", "d", keys::own::KeyRight},
      {Action::Handbrake, "Handbrake", "space", keys::own::KeyHandbrake},
      {Action::Horn, "Horn", "h", keys::own::KeyHorn},
      {Action::Camera, "Camera", "c", keys::own::KeyCamera},
      {Action::Engine, "Engine", "e", keys::own::KeyEngine},
  }};
  return table;
}

namespace {
// The enum value is the index into the table, so its rows must stay in the order of Action.
const ActionInfo& info(Action a) { return actions()[static_cast<size_t>(a)]; }
}  // namespace

std::string keyOf(Action a) {
  const std::string chosen = info(a).stored.get();
  return chosen.empty() ? std::string(info(a).usualKey) : chosen;
}

std::string keyFor(std::string_view usualKey) {
  // Compared with the usual keys, not the chosen ones: with gas moved to "i", asking for "w" gives
  // "i".
  for (const ActionInfo& i : actions())
    if (i.usualKey == usualKey) return keyOf(i.action);
  return std::string(usualKey);
}

bool assignable(std::string_view key) {
  if (key.empty()) return false;
  for (std::string_view kept : {"escape", "return", "up", "down", "left", "right"})
    if (key == kept) return false;
  return !key.starts_with("gamepad");
}

bool bind(Action a, std::string_view key) {
  if (!assignable(key)) return false;
  // Read before anything is written: with gas on "w", binding it to "s" first stores "w" for the
  // brake, then "s" for gas.
  const std::string old = keyOf(a);
  for (const ActionInfo& other : actions())
    if (other.action != a && keyOf(other.action) == key) other.stored.set(old);
  info(a).stored.set(key);
  apply();
  return true;
}

void resetAll() {
  for (const ActionInfo& i : actions()) i.stored.set("");
  apply();
}

void apply() {
  engine::Input::DrivingKeys k;
  k.gas = keyOf(Action::Gas);
  k.brake = keyOf(Action::Brake);
  k.left = keyOf(Action::Left);
  k.right = keyOf(Action::Right);
  k.handbrake = keyOf(Action::Handbrake);
  engine::Input::setDrivingKeys(k);
}

std::string label(std::string_view key) {
  std::string out(key);
  bool start = true;
  for (char& c : out) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return out;
}

}  // namespace drivingkeys
