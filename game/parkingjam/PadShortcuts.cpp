/*
 * Polls the shortcut keys on update and passes a press on to the UI system as a tap on the paired
 * button.
 */
#include "game/parkingjam/PadShortcuts.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/UiSystem.h"

namespace jam {

void PadShortcut::reflect(engine::Reflector<PadShortcut>& r) {
  r.field("key", &PadShortcut::key).field("button", &PadShortcut::button);
}

// Pressing goes through UiSystem::tap instead of calling the button's action, so the UI system
// handles it; without that system the keys do nothing.
void PadShortcuts::update() {
  auto* ui = engine::Runtime::current().findSystem<engine::UiSystem>();
  if (!ui) return;
  for (const auto& s : shortcuts)
    if (s.button && engine::Input::getKeyDown(s.key)) ui->tap(*s.button);
}

void PadShortcuts::reflect(engine::Reflector<PadShortcuts>& r) { r.field("shortcuts", &PadShortcuts::shortcuts); }
REGISTER_COMPONENT(PadShortcuts)

}  // namespace jam
