/*
 * Polls a static counter every frame and switches three button objects to match, after hiding them
 * at the start.
 */
#include "game/machinery/EcuvatorButtonsCheck.h"

#include "engine/reflect/Reflector.h"
#include "game/missions/GameManagerzz.h"

void EcuvatorButtonsCheck::showAll(bool on) {
  // Unset buttons are skipped, and setActive is called only on a change, although update asks
  // every frame.
  for (auto* b : {&GearButton1, &GearButton2, &GearButton3})
    if (*b && (*b)->activeSelf() != on) (*b)->setActive(on);
}

void EcuvatorButtonsCheck::start() { showAll(false); }

void EcuvatorButtonsCheck::update() { showAll(GameManagerzz::MobileControlCounter == 0); }

void EcuvatorButtonsCheck::reflect(engine::Reflector<EcuvatorButtonsCheck>& r) {
  r.field("GearButton1", &EcuvatorButtonsCheck::GearButton1)
      .field("GearButton2", &EcuvatorButtonsCheck::GearButton2)
      .field("GearButton3", &EcuvatorButtonsCheck::GearButton3);
}
REGISTER_COMPONENT(EcuvatorButtonsCheck)
