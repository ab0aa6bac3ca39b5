/*
 * Unlocks extreme tiles from index 2 up to the stored level, and never locks one again.
 */
#include "game/menu/ExtremeLevelUnlock.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "game/menu/MenuPanels.h"
#include "game/shell/Keys.h"

void ExtremeLevelUnlock::onEnable() {
  // With 15 elements, a stored 5 opens 2 to 5, a stored 40 stops at 14, and 0 opens nothing.
  const long last = menu::lastIndexWithin(LevelExtremeBtns, LockExtremeBtns, keys::UnlockExtremeLevels.get());
  for (long i = 2; i <= last; ++i) {
    if (engine::GameObject* lock = menu::at(LockExtremeBtns, i)) lock->setActive(false);
    if (engine::Button* b = menu::at(LevelExtremeBtns, i)) b->setInteractable(true);
  }
}

void ExtremeLevelUnlock::reflect(engine::Reflector<ExtremeLevelUnlock>& r) {
  r.field("LevelExtremeBtns", &ExtremeLevelUnlock::LevelExtremeBtns)
      .field("LockExtremeBtns", &ExtremeLevelUnlock::LockExtremeBtns);
}
REGISTER_COMPONENT(ExtremeLevelUnlock)
