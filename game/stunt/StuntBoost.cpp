/*
 * A boost goes through while cars accept control and the cooldown since the last accepted press
 * has run out.
 */
#include "game/stunt/StuntBoost.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleController.h"

void StuntBoost::Boost() {
  if (!engine::VehicleController::canControl) return;
  const double now = engine::Time::time();
  // last_ starts far in the past, so the first press passes.
  if (now - last_ < cooldown) return;
  last_ = now;
  // VelocityChange ignores mass, so boostSpeed is added in full.
  if (auto* rb = get<engine::Rigidbody>())
    rb->addForce(transform().forward() * boostSpeed, engine::ForceMode::VelocityChange);
}

void StuntBoost::reflect(engine::Reflector<StuntBoost>& r) {
  r.field("boostSpeed", &StuntBoost::boostSpeed)
      .field("cooldown", &StuntBoost::cooldown)
      .method("Boost", &StuntBoost::Boost);
}
REGISTER_COMPONENT(StuntBoost)
