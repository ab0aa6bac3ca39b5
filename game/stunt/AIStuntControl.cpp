/*
 * Turns the player's car in slow motion during a ramp stunt. The trigger raises InAirBool and
 * halves the time scale; on the rotating ramps each physics step then turns the car and schedules
 * an end, and the first end to fall due runs DelayBoolFalses.
 */
#include "game/stunt/AIStuntControl.h"

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "game/stunt/GameManagerStunt.h"

void AIStuntControl::start() {
  // A manager that is already set stays when the search finds none.
  if (auto* gm = engine::Runtime::current().findObjectOfType<GameManagerStunt>()) GM = gm;
  invoke("PlayerObject", 2);
}

void AIStuntControl::PlayerObject() {
  // Returning early keeps a car that onTriggerEnter has already supplied.
  if (!GM || !GM->PlayerCar) return;
  AiBoatObj = GM->PlayerCar.get();
  AIBoatRig = AiBoatObj->getComponent<engine::Rigidbody>();
}

void AIStuntControl::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("Player")) return;
  if (!AiBoatObj) {
    if (engine::Rigidbody* rb = other.attachedRigidbody()) {
      AIBoatRig = rb;
      // The car is the object that owns the rigidbody, which need not be the one whose collider
      // was hit.
      AiBoatObj = &rb->gameObject();
    }
  }
  engine::Time::setTimeScale(0.5f);
  InAirBool = true;
}

void AIStuntControl::fixedUpdate() {
  const double now = engine::Time::fixedTime();
  // End steps that have come round (they keep firing after a stunt is over).
  size_t due = 0;
  while (due < ends_.size() && ends_[due] <= now + 1e-9) ++due;
  if (due > 0) {
    ends_.erase(ends_.begin(), ends_.begin() + static_cast<long>(due));
    for (size_t i = 0; i < due; ++i) DelayBoolFalses();
  }
  if (!InAirBool || !AiBoatObj) return;
  const std::string& kind = gameObject().name;
  glm::vec3 axis;
  if (kind == "ramprotate") axis = {0, 0, 1};
  else if (kind == "ramprotateX") axis = {1, 0, 0};
  else return;
  // With TimeTable 0.5 and a 0.02 s step, a stunt first turned at 10.00 ends at 10.50, after about
  // 25 turns of -3.8 degrees, some -95 in all.
  ends_.push_back(now + TimeTable);
  AiBoatObj->transform().rotate(axis, RotationSpeed);
}

void AIStuntControl::DelayBoolFalses() {
  // Only the body settings depend on the body; time scale and flag are restored even if it is
  // gone.
  if (engine::Rigidbody* rb = AIBoatRig.get()) {
    rb->drag = 0.05f;
    rb->constraints = engine::RigidbodyConstraints::None;
  }
  engine::Time::setTimeScale(1);
  InAirBool = false;
}

void AIStuntControl::reflect(engine::Reflector<AIStuntControl>& r) {
  r.field("AIBoatRig", &AIStuntControl::AIBoatRig)
      .field("AiBoatObj", &AIStuntControl::AiBoatObj)
      .field("GM", &AIStuntControl::GM)
      .field("InAirBool", &AIStuntControl::InAirBool)
      .field("TimeTable", &AIStuntControl::TimeTable)
      .field("RotationSpeed", &AIStuntControl::RotationSpeed)
      .method("PlayerObject", &AIStuntControl::PlayerObject)
      .method("DelayBoolFalses", &AIStuntControl::DelayBoolFalses);
}
REGISTER_COMPONENT(AIStuntControl)
