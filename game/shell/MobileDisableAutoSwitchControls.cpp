/*
 * Turns off automatic scheme switching on the referenced player input once, at start; an unset
 * reference is skipped.
 */
#include "game/shell/MobileDisableAutoSwitchControls.h"

void MobileDisableAutoSwitchControls::start() {
  if (playerInput) playerInput->setAutoSwitch(false);
}

void MobileDisableAutoSwitchControls::reflect(engine::Reflector<MobileDisableAutoSwitchControls>& r) {
  r.field("playerInput", &MobileDisableAutoSwitchControls::playerInput);
}
REGISTER_COMPONENT(MobileDisableAutoSwitchControls)
