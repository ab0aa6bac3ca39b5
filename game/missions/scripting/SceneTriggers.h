#pragma once
// Scene-bound triggers and switches of the level props: an event raised when
// the crane hook arrives, a clip played whenever an object comes on, and the
// wheel colliders of a vehicle switched off and on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"

namespace engine {
class Collider;
template <class T>
class Reflector;
}  // namespace engine

// The tags CustomTriggerEvent can wait for; the setting's name is the tag (the
// crane's hook, or a driven car for a level's one-off scenery events).
enum class TriggerTag { craneHook, Player };

// When an object whose tag is the name of `tagName` enters: with an event set,
// UI clip 7 plays and the event is raised; then the trigger's object goes off.
class CustomTriggerEvent : public engine::Component {
 public:
  TriggerTag tagName = TriggerTag::craneHook;
  engine::Event<> TriggerEvent;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<CustomTriggerEvent>& r);
};

// Plays UI clip `clipname` each time it is enabled.
class OnEnableEventTrigger : public engine::Component {
 public:
  int clipname = 0;
  void onEnable() override;
  static void reflect(engine::Reflector<OnEnableEventTrigger>& r);
};

// ColliderOff() switches off the colliders of the four wheels, the point
// arrow (when set) and the green collider object; ColliderOn() switches the
// wheel colliders on again.
class Colliders : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Wheels;  // the four wheel objects
  engine::Ref<engine::GameObject> PointArrow;
  engine::Ref<engine::GameObject> GreenCollider;
  void ColliderOff();
  void ColliderOn();
  static void reflect(engine::Reflector<Colliders>& r);

 private:
  void setWheelColliders(bool on);
};
