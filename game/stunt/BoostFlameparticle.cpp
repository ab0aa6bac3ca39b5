/*
 * Shows the BoostFlame object on a click and schedules Flame_False to hide it again. It is also
 * hidden at start, so a flame left active in the scene does not show before the first click.
 */
#include "game/stunt/BoostFlameparticle.h"

#include "engine/reflect/Reflector.h"

void BoostFlameparticle::start() {
  if (BoostFlame) BoostFlame->setActive(false);
}

void BoostFlameparticle::BoostFlame_Click() {
  if (!BoostFlame) return;
  BoostFlame->setActive(true);
  invoke("Flame_False", 0.5f);
}

void BoostFlameparticle::Flame_False() {
  if (BoostFlame) BoostFlame->setActive(false);
}

void BoostFlameparticle::reflect(engine::Reflector<BoostFlameparticle>& r) {
  r.field("BoostFlame", &BoostFlameparticle::BoostFlame)
      .method("BoostFlame_Click", &BoostFlameparticle::BoostFlame_Click)
      .method("Flame_False", &BoostFlameparticle::Flame_False);
}
REGISTER_COMPONENT(BoostFlameparticle)
