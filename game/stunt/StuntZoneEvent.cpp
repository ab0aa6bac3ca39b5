/*
 * Raises an event when a tagged collider enters; fired_ is set before listeners run, so with once
 * a nested entry is already refused.
 */
#include "game/stunt/StuntZoneEvent.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"

void StuntZoneEvent::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("Player") || (once && fired_)) return;
  fired_ = true;
  OnEnter.invoke();
}

void StuntZoneEvent::reflect(engine::Reflector<StuntZoneEvent>& r) {
  r.field("OnEnter", &StuntZoneEvent::OnEnter).field("once", &StuntZoneEvent::once);
}
REGISTER_COMPONENT(StuntZoneEvent)
