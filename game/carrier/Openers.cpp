/*
 * Opens doors and moves scripted objects to a target, then passes control to what comes next. A
 * door's button sets a bool, update() moves the door while it is set, and the open position
 * triggers CarrierHandOver, which enables the truck-parts component and swaps the cameras. Door
 * updates keep asking for the hand-over on later frames, so BtnBool is what limits it to one run.
 * Movers instead step through `counter`: update() works only at kMoving, and reaching the target
 * sets kArrived and calls arrived(), which subclasses may replace.
 */
#include "game/carrier/Openers.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/carrier/CarrierParts.h"

namespace {
// Seconds an AfterDelay mover waits between start() and its first movement.
constexpr float kAnimatoraDelay = 6.5f;
constexpr float kTurnRate = 9;  // share of the turn toward the look point per second
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

// All pointers except `extra` are used untested, so the caller must fill them. `once` belongs to
// the door and is cleared through the reference, which is how later calls become no-ops.
void CarrierHandOver::runOnce(bool& once) const {
  if (!once) return;
  (*parts)->setEnabled(true);
  carrier::setActiveRequired(*truckCamera, true);
  carrier::setActiveRequired(*rampButton, true);
  if (extra) carrier::setActiveRequired(*extra, true);
  // The door's own camera goes off after the truck's camera is on.
  carrier::setActiveRequired(*ownCamera, false);
  once = false;
}

// --- What the doors share ----------------------------------------------------------------

void DoorOpener::start() { carrier::setActiveRequired(ContainerOpenButton, true); }

// Starts the opening only; the subclass's update() moves the door and decides when it is open.
void DoorOpener::ContainerOpenBtn_Click() {
  OpenBool = true;
  carrier::setActiveRequired(ContainerOpenButton, false);
}

// CheckPoints is passed as null when not wanted, so a class that does not register the field never
// touches it.
void DoorOpener::handOver(engine::Ref<TruckPartsAnimBase>& parts, bool withCheckPoints) {
  CarrierHandOver{&parts, &RampRaiseButton, withCheckPoints ? &CheckPoints : nullptr, &TruckAnimationCamera,
                  &ThisPlaneAnimationCamera}
      .runOnce(BtnBool);
}

// `parts` is a pointer to member, so each class registers its own reference under its own name
// while the other fields are shared. Pass the same withCheckPoints value that the class gives to
// handOver().
template <class T>
void DoorOpener::reflectFromSpeed(engine::Reflector<T>& r, const char* partsName,
                                  engine::Ref<TruckPartsAnimBase> T::*parts, bool withCheckPoints) {
  using B = DoorOpener;
  r.field("speed", &B::speed)
      .field("OpenBool", &B::OpenBool)
      .field("ContainerOpenButton", &B::ContainerOpenButton)
      .field("BtnBool", &B::BtnBool)
      .field(partsName, parts)
      .field("RampRaiseButton", &B::RampRaiseButton);
  if (withCheckPoints) r.field("CheckPoints", &B::CheckPoints);
  r.field("TruckAnimationCamera", &B::TruckAnimationCamera)
      .field("ThisPlaneAnimationCamera", &B::ThisPlaneAnimationCamera)
      .method("ContainerOpenBtn_Click", &B::ContainerOpenBtn_Click);
}

// --- Swing-door container ------------------------------------------------------------

void ContainerOpenAnimation::update() {
  const float step = speed * engine::Time::deltaTime();
  // Only the right door is measured; the left one mirrors its step. The right door's y falls as it
  // turns: about -0.707 at 90 degrees is still above kOpen, while about -0.966 at 150 degrees is
  // past it.
  if (OpenBool && carrier::hingeY(ContainerRightDoor) > kOpen) {
    ContainerRightDoor->transform().rotate({0, -1, 0}, step);
    ContainerLeftDoor->transform().rotate({0, 1, 0}, step);
  }
  // parts() and withCheckPoints() are virtual, so ContainerOpenAnimation2 reuses this update with
  // its own carrier and no checkpoints.
  if (carrier::hingeY(ContainerRightDoor) < kOpen) handOver(parts(), withCheckPoints());
}

void ContainerOpenAnimation::reflect(engine::Reflector<ContainerOpenAnimation>& r) {
  using T = ContainerOpenAnimation;
  r.field("ContainerRightDoor", &DoorOpener::ContainerRightDoor).field("ContainerLeftDoor", &T::ContainerLeftDoor);
  reflectFromSpeed(r, "Level9TruckPartsAnimScript", &T::Level9TruckPartsAnimScript, true);
}
REGISTER_COMPONENT(ContainerOpenAnimation)

void ContainerOpenAnimation2::reflect(engine::Reflector<ContainerOpenAnimation2>& r) {
  using T = ContainerOpenAnimation2;
  r.field("ContainerRightDoor", &DoorOpener::ContainerRightDoor)
      .field("ContainerLeftDoor", &ContainerOpenAnimation::ContainerLeftDoor);
  // The inherited Level9TruckPartsAnimScript is not registered here, since parts() returns the
  // level 21 reference instead.
  reflectFromSpeed(r, "Level21TruckPartsAnimScript", &T::Level21TruckPartsAnimScript, false);
}
REGISTER_COMPONENT(ContainerOpenAnimation2)

// --- Sliding garage door --------------------------------------------------------------

void garageDoorOpenAnimation::update() {
  engine::Transform& door = ContainerRightDoor->transform();
  const glm::vec3 target = Target1->position();
  // The target is read anew on each frame, and `speed` is distance per second.
  if (OpenBool) door.setPosition(carrier::moveTowards(door.position(), target, speed * engine::Time::deltaTime()));
  // This is an exact comparison, so the hand-over depends on moveTowards() ending on the target
  // itself and not just near it.
  if (door.position() != target) return;
  OpenBool = false;
  handOver(LevelTruckPartsAnimScript, true);
}

void garageDoorOpenAnimation::reflect(engine::Reflector<garageDoorOpenAnimation>& r) {
  using T = garageDoorOpenAnimation;
  r.field("Target1", &T::Target1).field("ContainerRightDoor", &DoorOpener::ContainerRightDoor);
  reflectFromSpeed(r, "LevelTruckPartsAnimScript", &T::LevelTruckPartsAnimScript, true);
}
REGISTER_COMPONENT(garageDoorOpenAnimation)

// --- Plane tail door -------------------------------------------------------------------

void PlaneAnimation::start() { carrier::setActiveRequired(PlaneBackOpenButton, true); }

void PlaneAnimation::PlaneBackOpenBtn_Click() {
  PlaneBackBool = true;
  carrier::setActiveRequired(PlaneBackOpenButton, false);
}

void PlaneAnimation::update() {
  // The tail door turns the other way from the container doors, with y rising toward kOpen. At -20
  // degrees y is about -0.174 and it keeps turning; at -2 degrees it is about -0.017, which counts
  // as open.
  if (PlaneBackBool && carrier::hingeY(PlaneBack) < kOpen)
    PlaneBack->transform().rotate({0, 1, 0}, speed * engine::Time::deltaTime());
  // The plane's ramp takes the `extra` place that the other doors use for checkpoints.
  if (carrier::hingeY(PlaneBack) > kOpen)
    CarrierHandOver{&Level9TruckPartsAnimScript, &RampRaiseButton, &PlaneRamp, &TruckAnimationCamera,
                    &ThisPlaneAnimationCamera}
        .runOnce(BtnBool);
}

void PlaneAnimation::reflect(engine::Reflector<PlaneAnimation>& r) {
  using T = PlaneAnimation;
  r.field("PlaneBack", &T::PlaneBack)
      .field("speed", &T::speed)
      .field("PlaneBackBool", &T::PlaneBackBool)
      .field("PlaneBackOpenButton", &T::PlaneBackOpenButton)
      .field("BtnBool", &T::BtnBool)
      .field("Level9TruckPartsAnimScript", &T::Level9TruckPartsAnimScript)
      .field("RampRaiseButton", &T::RampRaiseButton)
      .field("PlaneRamp", &T::PlaneRamp)
      .field("TruckAnimationCamera", &T::TruckAnimationCamera)
      .field("ThisPlaneAnimationCamera", &T::ThisPlaneAnimationCamera)
      .method("PlaneBackOpenBtn_Click", &T::PlaneBackOpenBtn_Click);
}
REGISTER_COMPONENT(PlaneAnimation)

// --- Movers ----------------------------------------------------------------------------

void MoverBase::start() {
  // The method is called by name, so the string must match the AnimaStart that
  // Animatora::reflect() registers. Until then `counter` keeps its value, 0 by default, and
  // update() does nothing.
  if (start_ == MoverStart::AfterDelay) invoke("AnimaStart", kAnimatoraDelay);
  else counter = kMoving;
}

void MoverBase::AnimaStart() { counter = kMoving; }

void MoverBase::update() {
  if (counter != kMoving) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& self = transform();
  // The component's own object always does the travelling, even when `_me` names another transform
  // to be turned.
  self.setPosition(carrier::moveTowards(self.position(), Target1->position(), speed * dt));
  engine::Transform& turned = _me ? *_me : self;
  const glm::vec3 to = TruckLook->position() - turned.position();
  // Normalizing a zero vector would give NaN, so the rotation is left as it is when the object
  // stands exactly on the look point.
  if (glm::length(to) > 0) {
    const glm::quat look = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
    // At 60 frames per second the share is 9/60 = 0.15 of the remaining turn. The clamp matters
    // for frames longer than 1/9 second, where the share would pass 1 and overshoot.
    const glm::quat q = glm::slerp(turned.rotation(), look, std::clamp(kTurnRate * dt, 0.f, 1.f));
    // Only the yaw is kept; pitch and roll become 0, so a look point higher or lower does not tilt
    // the object.
    turned.setEulerAngles({0, engine::quatToEuler(q).y, 0});
  }
  // Arrival is an exact match, tested after this frame's move. `counter` changes before arrived()
  // is called, so later updates return early and arrived() runs once per trip.
  if (self.position() == Target1->position()) {
    counter = kArrived;
    arrived();
  }
}

void MoverBase::arrived() {
  // Destroys the whole game object, not just this component. With Stays nothing happens, and
  // EndsIntro is handled by the override in Level17Animatora.
  if (arrival_ == MoverArrival::RemovesItself) engine::Runtime::current().destroy(&gameObject());
}

template <class T>
void MoverBase::reflectMover(engine::Reflector<T>& r) {
  // Registers the shared fields only; a class started by name must add AnimaStart itself.
  r.field("Target1", &MoverBase::Target1)
      .field("speed", &MoverBase::speed)
      .field("counter", &MoverBase::counter)
      .field("_me", &MoverBase::_me)
      .field("TruckLook", &MoverBase::TruckLook);
}

void Animatora::reflect(engine::Reflector<Animatora>& r) {
  reflectMover(r);
  r.method("AnimaStart", &MoverBase::AnimaStart);
}
REGISTER_COMPONENT(Animatora)

void ContainerAnimatora::reflect(engine::Reflector<ContainerAnimatora>& r) {
  reflectMover(r);
  r.method("AnimaStart", &MoverBase::AnimaStart);
}
REGISTER_COMPONENT(ContainerAnimatora)

void AiPlaneAnimation::reflect(engine::Reflector<AiPlaneAnimation>& r) { reflectMover(r); }
REGISTER_COMPONENT(AiPlaneAnimation)

void AiTruckAnimation::lateUpdate() {
  // The angle depends on frame time and not on the mover's `speed`: at 60 frames per second each
  // wheel turns about 8.3 degrees per frame.
  const float turn = kWheelSpin * engine::Time::deltaTime();
  for (auto* wheel : {&Wheel_RR, &Wheel_RL, &Wheel_FR, &Wheel_FL}) carrier::turnX(*wheel, turn);
}

void AiTruckAnimation::reflect(engine::Reflector<AiTruckAnimation>& r) {
  reflectMover(r);
  using T = AiTruckAnimation;
  r.field("Wheel_RR", &T::Wheel_RR)
      .field("Wheel_RL", &T::Wheel_RL)
      .field("Wheel_FR", &T::Wheel_FR)
      .field("Wheel_FL", &T::Wheel_FL);
}
REGISTER_COMPONENT(AiTruckAnimation)

void Level17Animatora::arrived() {
  // Replaces the base arrived() entirely. The truck's camera component is enabled before the
  // intro's camera object is hidden.
  TruckCamera->setEnabled(true);
  carrier::setActiveRequired(TypeWriterTextObj, false);
  carrier::setActiveRequired(AnimCam, false);
}

void Level17Animatora::reflect(engine::Reflector<Level17Animatora>& r) {
  reflectMover(r);
  using T = Level17Animatora;
  r.field("TruckCamera", &T::TruckCamera)
      .field("TypeWriterTextObj", &T::TypeWriterTextObj)
      .field("AnimCam", &T::AnimCam);
}
REGISTER_COMPONENT(Level17Animatora)

void ContainerControllerAnimation::onTriggerEnter(engine::Collider& other) {
  // Objects with another tag are ignored. The mover has to be disabled in the scene for this
  // trigger to decide when it sets off.
  if (other.gameObject().compareTag(kPlayerTag)) containerAnimator->setEnabled(true);
}

void ContainerControllerAnimation::reflect(engine::Reflector<ContainerControllerAnimation>& r) {
  r.field("containerAnimator", &ContainerControllerAnimation::containerAnimator);
}
REGISTER_COMPONENT(ContainerControllerAnimation)
