/*
 * Rebinds driving keys through a small listening state: Listen() stores the action's index,
 * update() waits for a key while that index is not negative, and Cancel() returns it to -1. The
 * bindings themselves live in drivingkeys, so refresh() has to follow each change to keep the
 * labels true.
 */
#include "game/menu/KeyRemapPanel.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/shell/DrivingKeys.h"

namespace {
// The keys a player may press for a driving action.
const std::vector<std::string>& candidateKeys() {
  // Built once, on first use. The order matters when several keys go down in one frame: the first
  // in the list wins.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (char c = 'a'; c <= 'z'; ++c) k.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) k.emplace_back(1, c);
    for (const char* n : {"space", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
                          "tab", "backspace", ",", ".", "/", ";", "'", "[", "]", "-", "="})
      k.emplace_back(n);
    return k;
  }();
  return keys;
}
}  // namespace

void KeyRemapPanel::start() {
  drivingkeys::apply();
  refresh();
}

void KeyRemapPanel::refresh() {
  const auto& actions = drivingkeys::actions();
  for (size_t i = 0; i < KeyTexts.size() && i < actions.size(); ++i)
    if (engine::Text* t = KeyTexts[i].get()) t->setText(drivingkeys::label(drivingkeys::keyOf(actions[i].action)));
}

void KeyRemapPanel::Listen(int action) {
  const auto& actions = drivingkeys::actions();
  // This check is what lets update() index the actions without one of its own.
  if (action < 0 || action >= static_cast<int>(actions.size())) return;
  listening_ = action;
  if (PromptText) PromptText->setText("Press a key for " + std::string(actions[action].label) + " (Esc keeps it)");
  if (Prompt) Prompt->setActive(true);
}

void KeyRemapPanel::Cancel() {
  listening_ = -1;
  if (Prompt) Prompt->setActive(false);
}

void KeyRemapPanel::ResetKeys() {
  drivingkeys::resetAll();
  refresh();
}

void KeyRemapPanel::update() {
  if (listening_ < 0) return;
  // Tested before the candidates, which do not include escape, so it can never be bound.
  if (engine::Input::getKeyDown("escape")) {
    Cancel();
    return;
  }
  for (const std::string& key : candidateKeys()) {
    if (!engine::Input::getKeyDown(key)) continue;
    // Must come before Cancel(), which resets listening_ to -1.
    drivingkeys::bind(drivingkeys::actions()[listening_].action, key);
    Cancel();
    refresh();
    return;
  }
}

void KeyRemapPanel::reflect(engine::Reflector<KeyRemapPanel>& r) {
  r.field("KeyTexts", &KeyRemapPanel::KeyTexts)
      .field("Prompt", &KeyRemapPanel::Prompt)
      .field("PromptText", &KeyRemapPanel::PromptText)
      .method("Listen", &KeyRemapPanel::Listen)
      .method("Cancel", &KeyRemapPanel::Cancel)
      .method("ResetKeys", &KeyRemapPanel::ResetKeys);
}
REGISTER_COMPONENT(KeyRemapPanel)
