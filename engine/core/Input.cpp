/*
 * Holds keys, axes and the pointer in one static state that front ends write and the game reads.
 * Each key has a held level and two edges, down and up; the setters derive the edges by comparing
 * the new level with the old, and newFrame() clears them. Names are free text: one that was never
 * set reads as not pressed or 0.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <map>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct KeyState {
  bool held = false;
  bool down = false;
  bool up = false;
};

// std::less<> lets find() take a string_view without building a std::string for every query.
struct InputState {
  std::map<std::string, KeyState, std::less<>> keys;
  std::map<std::string, float, std::less<>> axes;
  glm::vec2 pointer{0};
  KeyState pointerState;
  Input::DrivingKeys driving;
};

InputState& st() {
  static InputState s;
  return s;
}

float clamp1(float v) { return std::clamp(v, -1.f, 1.f); }

}  // namespace

bool Input::getKey(std::string_view key) {
  auto it = st().keys.find(key);
  return it != st().keys.end() && it->second.held;
}
bool Input::getKeyDown(std::string_view key) {
  auto it = st().keys.find(key);
  return it != st().keys.end() && it->second.down;
}
bool Input::getKeyUp(std::string_view key) {
  auto it = st().keys.find(key);
  return it != st().keys.end() && it->second.up;
}
float Input::axis(std::string_view name) {
  auto it = st().axes.find(name);
  return it == st().axes.end() ? 0.f : it->second;
}

// Sums the sources and clamps the result: the right key with the stick at -0.4 gives 0.6, and both
// right keys together still give 1. Opposite keys cancel out. A name other than these two is read
// as a plain axis.
float Input::getAxis(std::string_view name) {
  auto k = [](std::string_view n) { return getKey(n) ? 1.f : 0.f; };
  const DrivingKeys& d = st().driving;
  if (name == "Horizontal") return clamp1(k(d.right) + k("right") - k(d.left) - k("left") + axis("gamepad lx"));
  // "gamepad ly" is subtracted, so a reading of -1 counts as full gas.
  if (name == "Vertical")
    return clamp1(k(d.gas) + k("up") - k(d.brake) - k("down") - axis("gamepad ly") + axis("gamepad rt") -
                  axis("gamepad lt"));
  return axis(name);
}

const Input::DrivingKeys& Input::drivingKeys() { return st().driving; }
void Input::setDrivingKeys(const DrivingKeys& keys) { st().driving = keys; }

glm::vec2 Input::pointerPosition() { return st().pointer; }
bool Input::pointerHeld() { return st().pointerState.held; }
bool Input::pointerDown() { return st().pointerState.down; }
bool Input::pointerUp() { return st().pointerState.up; }

namespace {
// Gamepad buttons also act as the keys the interface binds its buttons to,
// so menus and screens work from the pad: A confirms, Back and Start go back
// (and pause), Y restarts, the d-pad is the arrow keys. B stays the handbrake.
std::string_view keyForPadButton(std::string_view button) {
  if (button == "gamepad a") return "return";
  if (button == "gamepad back" || button == "gamepad start") return "escape";
  if (button == "gamepad y") return "r";
  if (button == "gamepad left") return "left";
  if (button == "gamepad right") return "right";
  if (button == "gamepad up") return "up";
  if (button == "gamepad down") return "down";
  return {};
}

// Only a change of level sets an edge, so a repeated press of a held key is not a new down. Edges
// stay until newFrame(): a key pressed and released within one frame reads down and up but not
// held, and the tap is not lost.
void setOne(std::string_view key, bool down) {
  KeyState& k = st().keys[std::string(key)];
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
}
}  // namespace

// The pad button is recorded under its own name as well as under its alias, so either can be
// queried.
void Input::setKey(std::string_view key, bool down) {
  setOne(key, down);
  if (std::string_view alias = keyForPadButton(key); !alias.empty()) setOne(alias, down);
}

void Input::setAxis(std::string_view name, float value) { st().axes[std::string(name)] = value; }

void Input::setPointer(glm::vec2 position, bool held) {
  InputState& s = st();
  s.pointer = position;
  if (held && !s.pointerState.held) s.pointerState.down = true;
  if (!held && s.pointerState.held) s.pointerState.up = true;
  s.pointerState.held = held;
}

void Input::releaseAll() {
  // Goes through setOne so that held keys still report up. The names come from the map itself, so
  // nothing is inserted during the loop; aliases have entries of their own and need no second
  // step.
  for (auto& [name, k] : st().keys) setOne(name, false);
  st().axes.clear();
  setPointer(st().pointer, false);
}

// A fresh InputState also puts the driving keys back to their defaults.
ENGINE_RESET_STATIC(st() = InputState{});

// Held levels and axes carry over, so front ends need to send only changes.
void Input::newFrame() {
  for (auto& [name, k] : st().keys) k.down = k.up = false;
  st().pointerState.down = st().pointerState.up = false;
}

}  // namespace engine
