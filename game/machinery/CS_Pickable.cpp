/*
 * Hangs a load under the claw that picks it up and later under its destination, telling the
 * machine each time. CranePickable decides by tag which of the two a trigger contact means, and
 * adds the exact pose. The machine is found at pick-up and remembered, because the drop is given
 * only the destination.
 */
#include "game/machinery/CS_Pickable.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "game/machinery/CS_Controller.h"

namespace {
// The event is held by reference across the wait, so its owner has to outlive the delay.
engine::Routine raiseAfter(float seconds, const engine::Event<>& event) {
  co_await engine::wait(seconds);
  event.invoke();
}
}  // namespace

void CS_Pickable::start() {
  if (tagOfClaw.empty())
    engine::Log::error("The load " + gameObject().name + " names no claw tag: nothing can pick it up");
  if (tagOfDestination.empty())
    engine::Log::error("The load " + gameObject().name + " has no destination: it can be lifted but never set down");
}

void CS_Pickable::hangUnder(engine::GameObject& parent) {
  // A kinematic body is no longer moved by forces or gravity, so the load follows its new parent.
  // Nothing here turns this off again after a drop.
  if (auto* body = get<engine::Rigidbody>()) body->setKinematic(true);
  transform().setParent(&parent.transform(), true);
}

void CS_Pickable::PickedUp(engine::GameObject& other) {
  controller = other.getComponentInParent<CS_Controller>();
  // Set before the listeners run and not cleared here; triggerEntered() uses it to refuse a second
  // pick-up.
  oneTimePickup = true;
  onPickup.invoke();
  hangUnder(other);
  if (controller) controller->ObjectPicked(*this);
}

void CS_Pickable::Dropped(engine::GameObject& other) {
  onDrop.invoke();
  hangUnder(other);
  if (controller) controller->ObjectDropped(*this);
}

void CS_Pickable::OnDropWithdelay(float t) {
  if (!OnDropWithDelay.empty()) startRoutine(raiseAfter(t, OnDropWithDelay));
}

void CS_Pickable::reflect(engine::Reflector<CS_Pickable>& r) {
  r.field("onPickup", &CS_Pickable::onPickup)
      .field("onDrop", &CS_Pickable::onDrop)
      .field("OnDropWithDelay", &CS_Pickable::OnDropWithDelay)
      .field("tagOfClaw", &CS_Pickable::tagOfClaw)
      .field("tagOfDestination", &CS_Pickable::tagOfDestination)
      .field("oneTimePickup", &CS_Pickable::oneTimePickup)
      .field("controller", &CS_Pickable::controller)
      .method("OnDropWithdelay", &CS_Pickable::OnDropWithdelay);
}
REGISTER_COMPONENT(CS_Pickable)

// ---- the crane's loads ----------------------------------------------------------

void CranePickable::onTriggerEnter(engine::Collider& other) { triggerEntered(other.gameObject()); }

// An empty tag never matches. A load that was already picked up ignores the claw and can only be
// set down.
void CranePickable::triggerEntered(engine::GameObject& other) {
  if (!tagOfClaw.empty() && other.compareTag(tagOfClaw) && !oneTimePickup) PickedUp(other);
  else if (!tagOfDestination.empty() && other.compareTag(tagOfDestination)) Dropped(other);
}

void CranePickable::PickedUp(engine::GameObject& other) {
  // Leaves before oneTimePickup is set, so a load that is not yet activated can still be picked up
  // later.
  if (!isactivated) return;
  CS_Pickable::PickedUp(other);
  carried_ = true;
  // The pose is local to the claw, so it must follow the reparenting in the base call.
  transform().setLocalPosition(pickplacment);
  transform().setLocalEulerAngles(PickRotationPlacment);
}

void CranePickable::Dropped(engine::GameObject& other) {
  // Only a load that has been picked up has a machine to set it down.
  if (!isactivated || !controller || !carried_) return;
  // Cleared so that touching the destination again does not drop the load twice.
  carried_ = false;
  CS_Pickable::Dropped(other);
  // Again local to the new parent, so set after the base call; onDrop and the machine's
  // ObjectDropped() therefore run before the load has its final pose.
  transform().setLocalEulerAngles(RotationPlacement);
  transform().setLocalPosition(OffsetPlacement);
}

void CranePickable::reflect(engine::Reflector<CranePickable>& r) {
  r.base<CS_Pickable>()
      .field("isactivated", &CranePickable::isactivated)
      .field("pickplacment", &CranePickable::pickplacment)
      .field("PickRotationPlacment", &CranePickable::PickRotationPlacment)
      .field("OffsetPlacement", &CranePickable::OffsetPlacement)
      .field("RotationPlacement", &CranePickable::RotationPlacement)
      .method("ChangeIsActivatedValue", &CranePickable::ChangeIsActivatedValue);
}
REGISTER_COMPONENT(CranePickable)
