/*
 * Turns stick, key and pad readings into fork motion and handles the loads the fork picks up. Each
 * frame, update reduces the input to at most one motion and stores it in four flags; each physics
 * step, stepFork reads those flags and moves the carriage or the arms until a limit. Trigger
 * messages run beside this: they block or free the fork through forkCanMove, attach a load that
 * rests on the arms, and hold the forklift at the drop place. CarpickUp ties the parts together,
 * since the drop place and the camera volumes react differently with a load on the forks.
 */
#include "game/machinery/LifterController.h"

#include <cmath>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Joystick.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/machinery/LifterHost.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/LevelDataScript.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/scripting/SceneTriggers.h"

bool LifterController::OnceTrueCamAngle = false;
bool LifterController::forkLiftControl = false;
MISSION_FLAG(ForkliftControl, LifterController::forkLiftControl);
ENGINE_RESET_STATIC(LifterController::OnceTrueCamAngle = false);

namespace {

constexpr float kStickHalf = 0.5f;  // a stick reading counts from half way
constexpr float kPickupLiftLimit = 2.47f;
constexpr float kRestReach = 0.3f;  // from an arm's middle up to the load above it

// The fork's controls beside its on-screen joystick: a key pair and a pad axis.
struct ForkAxis {
  std::string_view joystick, plusKey, minusKey, pad;
  float padSign;  // the pad's stick reads down as positive
};
constexpr ForkAxis kVertical{"VerticalFork", "i", "k", "gamepad ry", -1};
constexpr ForkAxis kHorizontal{"HorizontalFork", "l", "j", "gamepad rx", 1};
constexpr std::string_view kForkCamPad = "gamepad rb";

// The strongest of the three readings.
float read(const ForkAxis& a) {
  // Both keys held cancel to 0. The comparisons are strict, so on equal strength the stick wins
  // over the keys and the keys over the pad. With stick 0.4, minus key down and pad 0.7 the result
  // is -1.
  const float stick = engine::Joystick::axis(a.joystick);
  const float keys = (engine::Input::getKey(a.plusKey) ? 1.f : 0.f) - (engine::Input::getKey(a.minusKey) ? 1.f : 0.f);
  const float pad = a.padSign * engine::Input::axis(a.pad);
  float v = stick;
  if (std::fabs(keys) > std::fabs(v)) v = keys;
  if (std::fabs(pad) > std::fabs(v)) v = pad;
  return v;
}

void setY(engine::Transform& t, float y) {
  glm::vec3 p = t.localPosition();
  p.y = y;
  t.setLocalPosition(p);
}
void addX(engine::Transform* t, float dx) {
  // A missing arm is skipped here because stepFork checks only the right arm before it moves both.
  if (!t) return;
  glm::vec3 p = t->localPosition();
  p.x += dx;
  t->setLocalPosition(p);
}

}  // namespace

// ---- creation and start ------------------------------------------------------------

void LifterController::awake() {
  if (!forkSound) forkSound = get<engine::AudioSource>();
  forkLiftControl = true;
  // Clearing the latch here lets a newly created forklift take the wheel view again.
  OnceTrueCamAngle = false;
  // A forklift made in a running scene meets its first volumes before it starts.
  findManagers();
}

void LifterController::findManagers() {
  engine::Runtime& rt = engine::Runtime::current();
  // Only empty references are filled, so managers assigned beforehand stay, and the second call
  // from start can find what did not exist yet during awake.
  if (!Game_managers) Game_managers = GameManagerzz::gm ? GameManagerzz::gm : rt.findObjectOfType<GameManagerzz>();
  if (!GameManager_Script)
    if (LifterHost* other = rt.findObjectOfType<LifterHost>())
      GameManager_Script = dynamic_cast<engine::Component*>(other);
}

void LifterController::start() {
  engine::Runtime& rt = engine::Runtime::current();
  findManagers();
  TargetPos = rt.find("TargetPos");
  DriveCam = rt.find("DriveCam");
  if (!Forkcamera)
    engine::Log::info("The forklift " + gameObject().name +
                      " has no fork camera: its forks are worked from the driving view");
  if (!fork) engine::Log::error("The forklift " + gameObject().name + " has no fork carriage: its forks do not move");
  // Runs after findManagers because host() reads the reference that call fills. The start height
  // is maxUpLimit1, not the upper travel limit maxUpLimit.
  if (LifterHost* h = host(); h && fork && h->levelStartsWithForkUp()) setY(*fork, maxUpLimit1);
}

LifterHost* LifterController::host() const {
  // The reference is stored as a plain component, so each use casts it back; the result is null
  // when it is empty or no LifterHost, and callers test for that.
  return GameManager_Script ? dynamic_cast<LifterHost*>(GameManager_Script.get()) : nullptr;
}

engine::Rigidbody* LifterController::ownBody() const {
  if (auto* b = get<engine::Rigidbody>()) return b;
  return getInParent<engine::Rigidbody>();
}

// ---- the joystick, every frame --------------------------------------------------------

void LifterController::update() {
  readJoystick(read(kHorizontal), read(kVertical));
  if (engine::Input::getKeyDown(kForkCamPad)) ForkCamClick();
  alignArms();
  // A load that was destroyed or switched off can no longer be delivered from the forks. Without
  // this reset CarpickUp would stay set, and pickUp would never count another load.
  if (CarpickUp && (!carried_ || !carried_->activeInHierarchy())) {
    engine::Log::info("The load on the forks of " + gameObject().name + " is gone: the forks are free again");
    CarpickUp = false;
  }
}

void LifterController::readJoystick(float horizontal, float vertical) {
  x = horizontal;
  y = vertical;
  // The middle excludes exactly 0.5 and -0.5, so those values already count as pushed. A motion
  // needs one axis pushed and the other in the middle: x 0.3 with y 0.8 raises, while x 0.6 with y
  // 0.8 gives no motion.
  const bool xMiddle = x > -kStickHalf && x < kStickHalf;
  const bool yMiddle = y > -kStickHalf && y < kStickHalf;
  Motion m = Motion::None;
  if (xMiddle && y <= -kStickHalf) m = Motion::Lower;
  else if (xMiddle && y >= kStickHalf) m = Motion::Raise;
  else if (yMiddle && x <= -kStickHalf) m = Motion::Spread;
  else if (yMiddle && x >= kStickHalf) m = Motion::Narrow;
  choose(m);
  // Raising is the way out of a block set by a "truckloadingBody" volume: it frees the fork even
  // while the forklift still touches that volume.
  if (m == Motion::Raise) forkCanMove = true;
  // A motion held against its limit is stopped by the next step: no motor hum.
  sound(m != Motion::None && !atLimit(m));
}

void LifterController::choose(Motion m) {
  downButtonClicked = m == Motion::Lower;
  upButtonClicked = m == Motion::Raise;
  ExpandBool = m == Motion::Spread;
  InwardBool = m == Motion::Narrow;
}

LifterController::Motion LifterController::motion() const {
  // The flags are public and reflected, so more than one could be set from outside; this order
  // then decides, and it matches the order in readJoystick.
  if (downButtonClicked) return Motion::Lower;
  if (upButtonClicked) return Motion::Raise;
  if (ExpandBool) return Motion::Spread;
  if (InwardBool) return Motion::Narrow;
  return Motion::None;
}

bool LifterController::atLimit(Motion m) const {
  // A missing part reads as 0 here, but the cases below test for it first and report the limit as
  // reached, which keeps the motor silent.
  const float carriage = fork ? fork->localPosition().y : 0;
  const float arm = forkRightArm ? forkRightArm->localPosition().x : 0;
  switch (m) {
    case Motion::Lower:
      // The comparisons mirror those in stepFork: lowering runs while the carriage is above the
      // minimum, so equal counts as the limit, whereas an arm exactly at its limit still takes one
      // more step. Raising ignores forkCanMove because readJoystick sets it for that motion.
      return !fork || !forkCanMove || carriage <= minDownLimit;
    case Motion::Raise:
      return !fork || carriage >= maxUpLimit;
    case Motion::Spread:
      return !forkRightArm || !forkCanMove || arm > maxExpandLimit;
    case Motion::Narrow:
      return !forkRightArm || !forkCanMove || arm < minContractLimit;
    case Motion::None:
      break;
  }
  return true;
}

void LifterController::sound(bool on) {
  // Acts only on a change of state. readJoystick calls this each frame, and without the flag a
  // held stick would start the clip again every time.
  if (on && !forksoundRunning) {
    if (forkSound) forkSound->Play();
    forksoundRunning = true;
  } else if (!on && forksoundRunning) {
    if (forkSound) forkSound->Stop();
    forksoundRunning = false;
  }
}

void LifterController::alignArms() {
  engine::Rigidbody* own = ownBody();
  auto lined = [&](const engine::Ref<engine::GameObject>& from) {
    if (!from) return false;
    engine::QueryFilter filter;
    // The ray would otherwise be able to hit the forklift's own colliders.
    filter.ignoreBody = own;
    for (const engine::RaycastHit& h :
         engine::Physics::raycastAll(from->transform().position(), transform().forward(), raycastLength, filter)) {
      // The tag is tested before the trigger check, so a solid "Glow" collider counts too. Other
      // triggers are passed over, and the first other solid hit ends the search.
      if (h.collider->compareTag("Glow")) return true;
      if (!h.collider->isTrigger) return false;  // a solid part of the load is in the way
    }
    return false;
  };
  if (fork1) fork1->color = lined(ray1Pos) ? greemMat : BodyMat;
  if (fork2) fork2->color = lined(ray2Pos) ? greemMat : BodyMat;
}

void LifterController::ForkCamClick() {
  if (Forkcamera) Forkcamera->setActive(!Forkcamera->activeSelf());
}

// ---- the fork, every physics step ------------------------------------------------------

void LifterController::fixedUpdate() { stepFork(engine::Time::fixedDeltaTime()); }

void LifterController::stepFork(float step) {
  if (!forkCanMove) {
    // Touching a loading body: the motion asked for ends at once.
    if (downButtonClicked) downButtonClicked = false;
    else if (upButtonClicked) upButtonClicked = false;
    else if (ExpandBool) ExpandBool = false;
    else if (InwardBool) InwardBool = false;
    // The flags come back with the next frame if the stick is still held, so this branch can run
    // repeatedly until the volume is left or the fork is raised.
    sound(false);
    return;
  }
  const Motion m = motion();
  if (m == Motion::None) return;
  // Ends the motion for this step only. A stick still held sets the flag again next frame, and
  // atLimit then keeps the sound off.
  auto stop = [&] {
    choose(Motion::None);
    sound(false);
  };
  if (m == Motion::Lower || m == Motion::Raise) {
    if (!fork) {
      stop();
      return;
    }
    const float carriage = fork->localPosition().y;
    // The limit is tested before the move, so the carriage can pass it by less than one step. At
    // rate 0.05 and a step of 0.02 s that is under 0.001 units.
    if (m == Motion::Lower && carriage > minDownLimit) setY(*fork, carriage - upDownRate * step);
    else if (m == Motion::Raise && carriage < maxUpLimit) setY(*fork, carriage + upDownRate * step);
    else stop();
    return;
  }
  if (!forkRightArm) {
    stop();
    return;
  }
  // Only the right arm is measured; the left gets the same step with opposite sign. The step is a
  // fixed amount per call, not scaled by time: from 0.2 to 0.45 at 0.00008 takes about 3125
  // physics steps.
  const float arm = forkRightArm->localPosition().x;
  if (m == Motion::Spread) {
    ++counter;
    if (arm <= maxExpandLimit) {
      addX(forkRightArm.get(), expandCounterAdd);
      addX(forkLeftArm.get(), -expandCounterAdd);
    } else {
      counter = expandCounter;
      stop();
    }
  } else {
    --counter;
    if (arm >= minContractLimit) {
      addX(forkRightArm.get(), -inwardCounterAdd);
      addX(forkLeftArm.get(), inwardCounterAdd);
    } else {
      counter = -inwardCounter;
      stop();
    }
  }
}

// ---- volumes ------------------------------------------------------------------------------

void LifterController::entered(engine::Collider& other) {
  GameManagerzz* gm = Game_managers.get();
  LifterHost* h = host();
  if (other.compareTag("WheelCameraView")) {
    // Leaves before the camera is touched, so further wheel-view volumes do not override a view
    // chosen since.
    if (OnceTrueCamAngle) return;
    OnceTrueCamAngle = true;
    if (gm) mission::setCameraWheelView(gm->VehicleCamera.get());
    else if (auto* cam = engine::Runtime::current().findObjectOfType<engine::VehicleCamera>()) cam->SetWheelView();
  } else if (other.compareTag("truckloadingBody")) {
    // A fork on its way up may continue, so a load can be lifted clear of the body it touches.
    if (!upButtonClicked) forkCanMove = false;
  } else if (other.compareTag("Forkcontrol")) {
    // Both managers are told, since either may be present; the same pairing appears in the other
    // volumes and in dropPlace.
    if (gm) gm->ForkJoystickTrue();
    if (h) h->ForkJoystickTrue();
  } else if (other.compareTag("PickableObj")) {
    pickUp(other);
  } else if (other.compareTag("ObjectOn")) {
    if (CarpickUp) dropPlace();
  } else if (other.compareTag("NewSecCam")) {
    if (CarpickUp) return;
    setActiveIf(Forkcamera, true);
    if (gm) gm->ColliderBoxhide();
    if (h) h->ColliderBoxhide();
  }
}

void LifterController::onTriggerStay(engine::Collider& other) {
  tempTriggerGo = &other.gameObject();
  // A load the forks slid under is taken once it lies on them.
  if (other.compareTag("PickableObj")) pickUp(other);
}

void LifterController::left(engine::Collider& other) {
  if (other.compareTag("truckloadingBody")) forkCanMove = true;
  else if (other.compareTag("secondcam") && CarpickUp) setActiveIf(Forkcamera, false);
}

bool LifterController::restsOnForks(const engine::Rigidbody& load) const {
  engine::QueryFilter filter;
  filter.ignoreBody = ownBody();
  // Trigger volumes around the load would otherwise be hit before its solid underside.
  filter.hitTriggers = false;
  int under = 0;
  for (engine::Transform* arm : {forkLeftArm.get(), forkRightArm.get()}) {
    if (!arm) continue;
    engine::RaycastHit hit;
    // Each arm present must have this load as its hit within 0.3 units, so a load lying on one
    // arm, or another object in between, is refused. A missing arm is skipped, and the final count
    // keeps a fork with no arms from accepting anything.
    if (!engine::Physics::raycast(arm->position(), arm->up(), hit, kRestReach, filter)) return false;
    if (hit.collider->attachedRigidbody() != &load) return false;
    ++under;
  }
  return under > 0;
}

void LifterController::pickUp(engine::Collider& touching) {
  // The touched collider may sit on a child, so the load is the object that owns the rigid body. A
  // collider without a body can be logged but not picked up.
  engine::Rigidbody* body = touching.attachedRigidbody();
  engine::GameObject& load = body ? body->gameObject() : touching.gameObject();
  // onTriggerStay repeats the call while contact lasts; this keeps an attached load from going
  // through the pick-up again.
  if (fork && load.transform().isChildOf(*fork)) return;  // already on the forks
  if (!body || !restsOnForks(*body)) {
    // Remembers the last refused load so that lasting contact logs one line, not one per physics
    // step. A successful pick-up clears it.
    if (refused_.get() != &load) {
      engine::Log::info("The load " + load.name + " touches the forklift but does not lie on both fork arms");
      refused_ = &load;
    }
    return;
  }
  refused_ = nullptr;
  // Compares the configured travel limit, not the present height. With the default 3.47 the load
  // counts; with a limit under 2.47 it is still attached below, but CarpickUp stays false and no
  // stop marker is shown.
  if (maxUpLimit >= kPickupLiftLimit && !CarpickUp) {
    CarpickUp = true;
    carried_ = &load;
    showNextStop();
  }
  if (fork) load.transform().setParent(fork.get(), true);
  setActiveIf(Forkcamera, true);
  // Kinematic and without gravity, the body follows the carriage instead of falling or being
  // pushed by contacts.
  body->setKinematic(true);
  body->useGravity = false;
  touching.setEnabled(false);
  loadCollider_ = &touching;
  CarCollider = load.getComponent<Colliders>();
  if (CarCollider) CarCollider->ColliderOff();
  // The load's other solid parts ride along without pressing on the forks.
  loadParts_.clear();
  for (engine::Collider* c : load.getComponentsInChildren<engine::Collider>()) {
    // The touched collider is already off and kept in loadCollider_, so it is skipped here. Parts
    // disabled earlier are skipped as well, so dropPlace does not switch on something the pick-up
    // never switched off.
    if (c->isTrigger || !c->enabled() || c->attachedRigidbody() != body) continue;
    c->setEnabled(false);
    loadParts_.push_back(c);
  }
}

void LifterController::dropPlace() {
  // Restores the colliders pickUp switched off, so the load is solid again for the set-down.
  // CarpickUp stays true and the load stays under the carriage; loadDelivered clears the flag
  // later.
  if (loadCollider_) loadCollider_->setEnabled(true);
  for (auto& part : loadParts_)
    if (part) part->setEnabled(true);
  loadParts_.clear();
  if (engine::Rigidbody* own = ownBody()) own->setKinematic(true);
  if (CarCollider) CarCollider->ColliderOn();
  if (Game_managers) Game_managers->FingerdownAnim();
  if (LifterHost* h = host()) h->FingerdownAnim();
  transform().setParent(nullptr, true);
}

void LifterController::showNextStop() {
  if (LifterHost* h = host()) h->showNextStopMarker();
  GameManagerzz* gm = Game_managers.get();
  if (!gm) return;
  const LevelDataScript* record = gm->currentRecord();
  const std::vector<engine::Ref<engine::GameObject>>* stops = nullptr;
  // The record's list goes first, and the additive level's list is used only when the record is
  // missing or has no stops.
  if (record && !record->Truckstop.empty()) stops = &record->Truckstop;
  else if (gm->AdditiveLevelScript) stops = &gm->AdditiveLevelScript->Truckstop;
  const int count = stops ? static_cast<int>(stops->size()) : 0;
  const int stop = gm->currentbusstop;
  // Also covers the case without a list: count is then 0, every index is refused, and stops is not
  // dereferenced. With 3 markers the valid indices are 0 to 2.
  if (stop < 0 || stop >= count) {
    engine::Log::error("No stop marker " + std::to_string(stop) + " for the load on the forks: the level has " +
                       std::to_string(count));
    return;
  }
  setActiveIf((*stops)[static_cast<size_t>(stop)], true);
}

void LifterController::reflect(engine::Reflector<LifterController>& r) {
  // References filled at run time, such as TargetPos, DriveCam and the private load references,
  // are not registered.
  r.field("upButtonClicked", &LifterController::upButtonClicked)
      .field("downButtonClicked", &LifterController::downButtonClicked)
      .field("ExpandBool", &LifterController::ExpandBool)
      .field("InwardBool", &LifterController::InwardBool)
      .field("forksoundRunning", &LifterController::forksoundRunning)
      .field("forkCanMove", &LifterController::forkCanMove)
      .field("forkSound", &LifterController::forkSound)
      .field("fork", &LifterController::fork)
      .field("forkLeftArm", &LifterController::forkLeftArm)
      .field("forkRightArm", &LifterController::forkRightArm)
      .field("forkTempPositionY", &LifterController::forkTempPositionY)
      .field("upDownRate", &LifterController::upDownRate)
      .field("controlActiveUp", &LifterController::controlActiveUp)
      .field("ray1Pos", &LifterController::ray1Pos)
      .field("ray2Pos", &LifterController::ray2Pos)
      .field("raycastLength", &LifterController::raycastLength)
      .field("fork1", &LifterController::fork1)
      .field("fork2", &LifterController::fork2)
      .field("BodyMat", &LifterController::BodyMat)
      .field("greemMat", &LifterController::greemMat)
      .field("maxUpLimit", &LifterController::maxUpLimit)
      .field("maxUpLimit1", &LifterController::maxUpLimit1)
      .field("minDownLimit", &LifterController::minDownLimit)
      .field("maxupFork", &LifterController::maxupFork)
      .field("maxExpandLimit", &LifterController::maxExpandLimit)
      .field("minContractLimit", &LifterController::minContractLimit)
      .field("expandCounterAdd", &LifterController::expandCounterAdd)
      .field("inwardCounterAdd", &LifterController::inwardCounterAdd)
      .field("counter", &LifterController::counter)
      .field("inwardCounter", &LifterController::inwardCounter)
      .field("expandCounter", &LifterController::expandCounter)
      .field("GameManager_Script", &LifterController::GameManager_Script)
      .field("Game_managers", &LifterController::Game_managers)
      .field("Forkcamera", &LifterController::Forkcamera)
      .field("CarpickUp", &LifterController::CarpickUp)
      .field("CarCollider", &LifterController::CarCollider)
      .method("ForkCamClick", &LifterController::ForkCamClick);
}
REGISTER_COMPONENT(LifterController)
