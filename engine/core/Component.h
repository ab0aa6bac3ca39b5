#pragma once
// Base of every behaviour. All callbacks are optional; the frame calls them in
// the order described in Runtime.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct TypeInfo;

using RoutineId = uint64_t;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const { return live_; }

  // Shorthands that look on this component's object.
  template <class T>
  T* get() const;
  template <class T>
  T* getInChildren(bool includeInactive = false) const;
  template <class T>
  T* getInParent() const;

  // The registered type of this component (null for unregistered test types).
  const TypeInfo* typeInfo() const { return typeInfo_; }
  // The registered name, or the C++ type name when unregistered.
  std::string typeName() const;

  // Timed calls by operation name, in game time. They keep running while the
  // component is disabled or its object inactive, and die with the component.
  void invoke(std::string_view method, float seconds);
  void invokeRepeating(std::string_view method, float first, float every);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;

  // Waiting routines: start runs the routine up to its first wait. Routines
  // stop when the object is deactivated or the component destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Callbacks. The frame only keeps calling fixedUpdate, update and lateUpdate
  // on components that override them (the base versions tell the frame so),
  // so an override must not call Component::update() itself.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate();
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(const Collision& collision) {}
  virtual void onCollisionStay(const Collision& collision) {}
  virtual void onCollisionExit(const Collision& collision) {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onApplicationFocus(bool focused) {}
  virtual void onBecameVisible() {}

 protected:
  // For types that never take part in the per-frame calls.
  void skipFrameCalls() { notOverridden_ = kFixedBit | kUpdateBit | kLateBit; }

 private:
  friend class GameObject;
  friend class Runtime;
  void refreshPhaseMask();
  uint8_t phaseMask_ = 0;  // which of the three per-frame calls are due: bits of kFixedBit, kUpdateBit, kLateBit
  uint32_t slot_[3] = {kNoSlot, kNoSlot, kNoSlot};  // place in the runtime's fixed, update and late lists
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;          // onEnable delivered and not yet undone
  bool destroying_ = false;    // destroy() asked for; gone at the end of the frame
  uint8_t notOverridden_ = 0;  // bits of kFixedBit, kUpdateBit, kLateBit
  uint32_t orderIndex_ = 0;    // position in scene order at the last rebuild
  static constexpr uint8_t kFixedBit = 1, kUpdateBit = 2, kLateBit = 4;
};

}  // namespace engine

// Pulls in GameObject so that get<T>() and friends are usable from here.
#include "engine/core/GameObject.h"
