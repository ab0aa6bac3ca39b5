#pragma once
// What opens before the carrier does: a container's swing doors, a garage's
// sliding door, a plane's tail door. Each hands over once (BtnBool) to the
// level's truck-parts component, switching it on with its release-ramp
// button. Also the scripted movers that drive or fly to a target point while
// facing a look point, and the trigger that starts a container's mover.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "game/carrier/TruckPartsAnim.h"

namespace engine {
class Transform;
class VehicleCamera;
}  // namespace engine

// The hand-over shared by the doors: the carrier's component on, its cameras
// swapped, the release-ramp button and (where given) the checkpoints shown.
struct CarrierHandOver {
  engine::Ref<TruckPartsAnimBase>* parts;
  engine::Ref<engine::GameObject>* rampButton;
  engine::Ref<engine::GameObject>* extra;  // checkpoints or the plane's ramp; null when none
  engine::Ref<engine::GameObject>* truckCamera;
  engine::Ref<engine::GameObject>* ownCamera;
  // Runs the hand-over if `once` (the door's BtnBool) still allows it, and clears it.
  void runOnce(bool& once) const;
};

// What the container and the garage door share: the open button that starts
// the opening and the one hand-over to the carrier once the door is open.
class DoorOpener : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ContainerRightDoor;
  float speed = 0;
  bool OpenBool = false;
  engine::Ref<engine::GameObject> ContainerOpenButton;
  bool BtnBool = true;
  engine::Ref<engine::GameObject> RampRaiseButton;
  engine::Ref<engine::GameObject> CheckPoints;
  engine::Ref<engine::GameObject> TruckAnimationCamera;
  engine::Ref<engine::GameObject> ThisPlaneAnimationCamera;

  void ContainerOpenBtn_Click();
  void start() override;

 protected:
  void handOver(engine::Ref<TruckPartsAnimBase>& parts, bool withCheckPoints);
  // The fields from `speed` on, the parts reference under the name its class gives it.
  template <class T>
  static void reflectFromSpeed(engine::Reflector<T>& r, const char* partsName,
                               engine::Ref<TruckPartsAnimBase> T::*parts, bool withCheckPoints);
};

class ContainerOpenAnimation : public DoorOpener {
 public:
  static constexpr float kOpen = -0.9595994f;  // right door's quaternion y, about -147.3 degrees
  engine::Ref<engine::GameObject> ContainerLeftDoor;
  engine::Ref<TruckPartsAnimBase> Level9TruckPartsAnimScript;

  ContainerOpenAnimation() { speed = 20; }
  void update() override;
  static void reflect(engine::Reflector<ContainerOpenAnimation>& r);

 protected:
  virtual engine::Ref<TruckPartsAnimBase>& parts() { return Level9TruckPartsAnimScript; }
  virtual bool withCheckPoints() const { return true; }
};

// The same without checkpoints, for level 21's carrier.
class ContainerOpenAnimation2 final : public ContainerOpenAnimation {
 public:
  engine::Ref<TruckPartsAnimBase> Level21TruckPartsAnimScript;
  static void reflect(engine::Reflector<ContainerOpenAnimation2>& r);

 protected:
  engine::Ref<TruckPartsAnimBase>& parts() override { return Level21TruckPartsAnimScript; }
  bool withCheckPoints() const override { return false; }
};

class garageDoorOpenAnimation : public DoorOpener {
 public:
  engine::Ref<engine::Transform> Target1;
  engine::Ref<TruckPartsAnimBase> LevelTruckPartsAnimScript;

  void update() override;
  static void reflect(engine::Reflector<garageDoorOpenAnimation>& r);
};

class PlaneAnimation : public engine::Component {
 public:
  static constexpr float kOpen = -0.02548319f;  // tail door's quaternion y, about -2.9 degrees
  engine::Ref<engine::GameObject> PlaneBack;
  float speed = 10;
  bool PlaneBackBool = false;
  engine::Ref<engine::GameObject> PlaneBackOpenButton;
  bool BtnBool = true;
  engine::Ref<TruckPartsAnimBase> Level9TruckPartsAnimScript;
  engine::Ref<engine::GameObject> RampRaiseButton;
  engine::Ref<engine::GameObject> PlaneRamp;
  engine::Ref<engine::GameObject> TruckAnimationCamera;
  engine::Ref<engine::GameObject> ThisPlaneAnimationCamera;

  void PlaneBackOpenBtn_Click();
  void start() override;
  void update() override;
  static void reflect(engine::Reflector<PlaneAnimation>& r);
};

// --- Movers ------------------------------------------------------------------

enum class MoverStart { AtStart, AfterDelay };
enum class MoverArrival { Stays, RemovesItself, EndsIntro };

class MoverBase : public engine::Component {
 public:
  static constexpr int kMoving = 1;
  static constexpr int kArrived = 2;
  engine::Ref<engine::Transform> Target1;
  float speed = 0;
  int counter = 0;
  engine::Ref<engine::Transform> _me;
  engine::Ref<engine::Transform> TruckLook;

  void AnimaStart();
  void start() override;
  void update() override;

 protected:
  MoverBase(MoverStart s, MoverArrival a) : start_(s), arrival_(a) {}
  virtual void arrived();
  template <class T>
  static void reflectMover(engine::Reflector<T>& r);

 private:
  MoverStart start_;
  MoverArrival arrival_;
};

class Animatora final : public MoverBase {
 public:
  Animatora() : MoverBase(MoverStart::AfterDelay, MoverArrival::Stays) {}
  static void reflect(engine::Reflector<Animatora>& r);
};
class ContainerAnimatora final : public MoverBase {
 public:
  ContainerAnimatora() : MoverBase(MoverStart::AtStart, MoverArrival::Stays) {}
  static void reflect(engine::Reflector<ContainerAnimatora>& r);
};
class AiPlaneAnimation final : public MoverBase {
 public:
  AiPlaneAnimation() : MoverBase(MoverStart::AtStart, MoverArrival::RemovesItself) {}
  static void reflect(engine::Reflector<AiPlaneAnimation>& r);
};
class AiTruckAnimation final : public MoverBase {
 public:
  static constexpr float kWheelSpin = 500;  // degrees per second
  engine::Ref<engine::GameObject> Wheel_RR, Wheel_RL, Wheel_FR, Wheel_FL;
  AiTruckAnimation() : MoverBase(MoverStart::AtStart, MoverArrival::Stays) {}
  void lateUpdate() override;
  static void reflect(engine::Reflector<AiTruckAnimation>& r);
};
class Level17Animatora final : public MoverBase {
 public:
  engine::Ref<engine::VehicleCamera> TruckCamera;
  engine::Ref<engine::GameObject> TypeWriterTextObj;
  engine::Ref<engine::GameObject> AnimCam;
  Level17Animatora() : MoverBase(MoverStart::AtStart, MoverArrival::EndsIntro) {}
  static void reflect(engine::Reflector<Level17Animatora>& r);

 protected:
  void arrived() override;
};

// A "Player" entering its volume switches the container's mover on.
class ContainerControllerAnimation : public engine::Component {
 public:
  engine::Ref<ContainerAnimatora> containerAnimator;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<ContainerControllerAnimation>& r);
};
