/*
 * Keeps the hook's spring joint in step with the rope length and load, and draws the rope.
 * UpdateSpring() does the tuning and has to be called again after ropeLength or loadMass changes,
 * since the per-frame methods do not recompute it. The physics step just keeps the hook's body
 * awake, and the late update stretches the bar between anchor and hook.
 */
#include "game/machinery/RopeControllerSimple.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "game/machinery/CraneGeometry.h"

void RopeControllerSimple::start() {
  if (!joint)
    engine::Log::error("The rope " + gameObject().name + " has no hook joint: the hook cannot be raised or lowered");
  UpdateSpring();
}

void RopeControllerSimple::UpdateSpring() {
  // The inner max keeps the bounds in order, which std::clamp requires: with minLength 5 and
  // maxLength 3 the length becomes 5.
  ropeLength = std::clamp(ropeLength, minLength, std::max(minLength, maxLength));
  if (!joint) return;
  joint->maxDistance = ropeLength;
  // At 4 m with no load: 4 * 0.0012566 * 7750 = 38.95 kg, times 9.81 / 0.01, so about 38200 N/m.
  joint->spring = (ropeLength * kRopeSection * kSteelDensity + loadMass) * kGravity / kStretch;
  joint->damper = kDamperShare * joint->spring;
}

void RopeControllerSimple::fixedUpdate() {
  if (!joint) return;
  if (engine::Rigidbody* body = joint->body(); body && body->isSleeping()) body->wakeUp();
}

void RopeControllerSimple::lateUpdate() {
  if (!ropeLine || !ropeTop || !hook) return;
  cranegeo::stretchBetween(ropeLine->transform(), ropeTop->position(), hook->position(), 0.06f);
}

void RopeControllerSimple::reflect(engine::Reflector<RopeControllerSimple>& r) {
  r.field("ropeLength", &RopeControllerSimple::ropeLength)
      .field("loadMass", &RopeControllerSimple::loadMass)
      .field("minLength", &RopeControllerSimple::minLength)
      .field("maxLength", &RopeControllerSimple::maxLength)
      .field("joint", &RopeControllerSimple::joint)
      .field("ropeTop", &RopeControllerSimple::ropeTop)
      .field("hook", &RopeControllerSimple::hook)
      .field("ropeLine", &RopeControllerSimple::ropeLine)
      .method("UpdateSpring", &RopeControllerSimple::UpdateSpring);
}
REGISTER_COMPONENT(RopeControllerSimple)
