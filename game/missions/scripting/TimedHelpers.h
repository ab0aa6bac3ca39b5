#pragma once
// Small level props that show, hide or destroy objects on timers, flash
// police lights, and end a level when the animation reaches its trigger.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
template <class T>
class Reflector;
}  // namespace engine

// Hides its message at start; the first "PlayerTruck" to enter shows it, and
// the helper goes.
class DisplayMsg : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Msg;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<DisplayMsg>& r);
};

// While its object is active it asks, every frame, for the object to go off
// a fixed time later; so the object goes that long after it was first seen
// active. A pending call dies when the object goes off, so a message shown
// again gets its full time.
class SwitchOffWhileActive : public engine::Component {
 public:
  void SwitchOff();
  void update() override;
  void onDisable() override;
  static void reflect(engine::Reflector<SwitchOffWhileActive>& r);

 protected:
  explicit SwitchOffWhileActive(float seconds) : seconds_(seconds) {}

 private:
  float seconds_;
};

template <class Self, int Tenths>
class SwitchOffWhileActiveOf : public SwitchOffWhileActive {
 public:
  SwitchOffWhileActiveOf() : SwitchOffWhileActive(Tenths / 10.f) {}
  static void reflect(engine::Reflector<Self>& r) { r.template base<SwitchOffWhileActive>(); }
};

class CrashMsgDisable final : public SwitchOffWhileActiveOf<CrashMsgDisable, 35> {};        // the crash text
class DisableExtremeInfo final : public SwitchOffWhileActiveOf<DisableExtremeInfo, 25> {};  // extreme-level hints
class HeadLightDisable final : public SwitchOffWhileActiveOf<HeadLightDisable, 15> {};      // a headlight flash

// Each time it is enabled, its object goes off Timetohide seconds later.
class HideObjectsWithTime : public engine::Component {
 public:
  float Timetohide = 0;
  void Hide();
  void onEnable() override;
  void onDisable() override;
  static void reflect(engine::Reflector<HideObjectsWithTime>& r);
};

// Each time it is enabled, its object goes off 5 s later.
class HidingObjects : public engine::Component {
 public:
  void Hide();
  void onEnable() override;
  void onDisable() override;
  static void reflect(engine::Reflector<HidingObjects>& r);
};

// Destroys its object a fixed time after it starts.
class DestroyAfterStart : public engine::Component {
 public:
  void start() override;
  static void reflect(engine::Reflector<DestroyAfterStart>& r);

 protected:
  explicit DestroyAfterStart(float seconds) : seconds_(seconds) {}

 private:
  float seconds_;
};

template <class Self, int Tenths>
class DestroyAfterStartOf : public DestroyAfterStart {
 public:
  DestroyAfterStartOf() : DestroyAfterStart(Tenths / 10.f) {}
  static void reflect(engine::Reflector<Self>& r) { r.template base<DestroyAfterStart>(); }
};

class DestroyObject final : public DestroyAfterStartOf<DestroyObject, 65> {};
class SelfDestroyScript final : public DestroyAfterStartOf<SelfDestroyScript, 30> {};

// Every 0.2 s (the first after 0.2 s): blue on turns to red; red on, to blue.
class PoliceLightSirens : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RedLight;
  engine::Ref<engine::GameObject> BlueLight;
  void Flash();
  void start() override;
  static void reflect(engine::Reflector<PoliceLightSirens>& r);
};

// Every 0.1 s: red on turns to blue; anything else to red.
class ControllingPoliceLights : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RedLight;
  engine::Ref<engine::GameObject> BlueLight;
  void Flash();
  void start() override;
  static void reflect(engine::Reflector<ControllingPoliceLights>& r);
};

// When an object named "Anim Enable" enters: the level-end object comes on;
// the oil tanker, the vehicle camera, the driving controls and the ring go.
class LevelEndTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> LevelEnd;
  engine::Ref<engine::GameObject> OilTanker;
  engine::Ref<engine::GameObject> VehicleCamera;
  engine::Ref<engine::GameObject> DrivingCanvas;
  engine::Ref<engine::GameObject> Ring;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<LevelEndTrigger>& r);
};

template <class Self>
class LevelEndTriggerOf : public LevelEndTrigger {
 public:
  static void reflect(engine::Reflector<Self>& r) { r.template base<LevelEndTrigger>(); }
};

class Levelender final : public LevelEndTriggerOf<Levelender> {};
class Lvlend final : public LevelEndTriggerOf<Lvlend> {};
