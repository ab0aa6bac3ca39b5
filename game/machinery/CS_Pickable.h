#pragma once
// Loads a machine lifts: CS_Pickable is any load with a trigger volume,
// CranePickable the crane's crate or cage.
//
// The crane's hook (tag tagOfClaw) entering the load's volume picks it up,
// once in the load's life; the picked load entering a volume tagged
// tagOfDestination is set down there. Picking makes the load a child of the
// claw; the machine found on the claw (or above it) is told and takes it
// over. Dropping makes the load a child of the destination and tells the
// machine. A load with a body rides along kinematic, so that it follows the
// object it hangs from or stands on.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"

namespace engine {
class Collider;
template <class T>
class Reflector;
}  // namespace engine

class CS_Controller;

class CS_Pickable : public engine::Component {
 public:
  engine::Event<> onPickup;
  engine::Event<> onDrop;
  engine::Event<> OnDropWithDelay;
  std::string tagOfClaw;
  std::string tagOfDestination;
  bool oneTimePickup = false;  // set on the first pick-up, never cleared
  engine::Ref<CS_Controller> controller;

  virtual void Dropped(engine::GameObject& other);
  virtual void PickedUp(engine::GameObject& other);
  // Raises OnDropWithDelay after t seconds of game time.
  void OnDropWithdelay(float t);

  void start() override;
  static void reflect(engine::Reflector<CS_Pickable>& r);

 protected:
  // Makes the load a child of `parent`, keeping its world pose.
  void hangUnder(engine::GameObject& parent);
};

class CranePickable : public CS_Pickable {
 public:
  bool isactivated = true;
  glm::vec3 pickplacment{0.f};          // local position under the hook
  glm::vec3 PickRotationPlacment{0.f};  // local rotation under the hook, Euler degrees
  glm::vec3 OffsetPlacement{0.f};       // local position under the destination
  glm::vec3 RotationPlacement{0.f};     // local rotation under the destination, Euler degrees

  void Dropped(engine::GameObject& other) override;
  void PickedUp(engine::GameObject& other) override;
  virtual void triggerEntered(engine::GameObject& other);
  void ChangeIsActivatedValue(bool on) { isactivated = on; }

  bool isCarried() const { return carried_; }

  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<CranePickable>& r);

 private:
  bool carried_ = false;  // picked up and not yet set down: a load is delivered once
};
