/*
 * Switches the EngineSound object off a fixed delay after start. The delayed call names
 * EngineSoundOff as a string, so a rename must change that string too.
 */
#include "game/shell/Soundoff.h"

#include "engine/reflect/Reflector.h"

namespace game {

void Soundoff::start() { invoke("EngineSoundOff", kDelaySeconds); }

void Soundoff::EngineSoundOff() {
  if (engine::GameObject* go = EngineSound.get()) go->setActive(false);
}

void Soundoff::reflect(engine::Reflector<Soundoff>& r) {
  r.field("EngineSound", &Soundoff::EngineSound).method("EngineSoundOff", &Soundoff::EngineSoundOff);
}

}  // namespace game

REGISTER_COMPONENT(game::Soundoff)
