/*
 * Reacts to scene events by playing a UI clip, raising an event or switching objects and
 * colliders. The trigger turns its enum setting into a tag string, compares it with the entering
 * object and then switches itself off, while the enable hook only plays its clip. Both sounds pass
 * through one helper that stays silent when no sound manager exists. The wheel switches are
 * reflected as methods, so scene events can call them by name.
 */
#include "game/missions/scripting/SceneTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Reflector.h"
#include "game/shell/SoundManager.h"

ENGINE_ENUM(TriggerTag, {"craneHook", TriggerTag::craneHook}, {"Player", TriggerTag::Player});

namespace {
constexpr int kTriggerClip = 7;

// Takes the tag text from the ENGINE_ENUM table above, so a new TriggerTag value needs an entry
// there, spelled exactly like the scene tag.
std::string tagOf(TriggerTag t) {
  for (auto& [name, value] : engine::EnumNames<TriggerTag>::values())
    if (value == t) return name;
  return {};
}
void playUiClip(int n) {
  if (auto* sounds = game::SoundManager::Instance) sounds->PlayUiClipByID(n);
}
}  // namespace

void CustomTriggerEvent::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(tagOf(tagName))) return;
  if (!TriggerEvent.empty()) {
    playUiClip(kTriggerClip);
    TriggerEvent.invoke();
  }
  // Runs with or without an event set, so the first matching object uses the trigger up until
  // something activates it again.
  gameObject().setActive(false);
}

void CustomTriggerEvent::reflect(engine::Reflector<CustomTriggerEvent>& r) {
  r.field("tagName", &CustomTriggerEvent::tagName).field("TriggerEvent", &CustomTriggerEvent::TriggerEvent);
}

void OnEnableEventTrigger::onEnable() { playUiClip(clipname); }

void OnEnableEventTrigger::reflect(engine::Reflector<OnEnableEventTrigger>& r) {
  r.field("clipname", &OnEnableEventTrigger::clipname);
}

void Colliders::setWheelColliders(bool on) {
  for (auto& wheel : Wheels) {
    if (!wheel) continue;
    for (auto* c : wheel->getComponents<engine::Collider>()) c->setEnabled(on);
    for (auto* c : wheel->getComponents<engine::WheelCollider>()) c->setEnabled(on);
  }
}

void Colliders::ColliderOff() {
  setWheelColliders(false);
  setActiveIf(PointArrow, false);
  setActiveIf(GreenCollider, false);
}

// Restores the wheels only; the arrow and the green collider object stay off after ColliderOff().
void Colliders::ColliderOn() { setWheelColliders(true); }

void Colliders::reflect(engine::Reflector<Colliders>& r) {
  r.field("Wheels", &Colliders::Wheels)
      .field("PointArrow", &Colliders::PointArrow)
      .field("GreenCollider", &Colliders::GreenCollider)
      .method("ColliderOff", &Colliders::ColliderOff)
      .method("ColliderOn", &Colliders::ColliderOn);
}

REGISTER_COMPONENT(CustomTriggerEvent)
REGISTER_COMPONENT(OnEnableEventTrigger)
REGISTER_COMPONENT(Colliders)
