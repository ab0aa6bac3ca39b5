/*
 * Turns the trigger volumes and collisions met by the player's vehicle into calls on the mode's
 * manager, the level data, the vehicle camera and the elevator platform. Both components pass an
 * entered volume to enteredCommon() first; the parking truck then adds its own zones, platforms
 * and hit count. The finish comes in two steps: entering it marks the win and holds the body, and
 * a timed call by name moves on to the next stop. The list of "wrong" zones ties the parking
 * truck's enter, stay and exit handlers together.
 */
#include "game/parking/ParkingVehicle.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machinery/ElevatorController.h"
#include "game/machinery/LifterController.h"
#include "game/parking/LevelData.h"
#include "game/parking/ParkingGameManager.h"

namespace {
constexpr const char* kParkingScene = "TruckPark01";  // the only scene where the parking truck's bumps count
constexpr float kStopDelay = 1;

// Also false while no scene is active, so contacts then cost no hits.
bool inParkingScene() {
  const engine::Scene* s = engine::Runtime::current().activeScene();
  return s && s->name == kParkingScene;
}

// The object a contact is with: the body's when the collider is part of one.
engine::GameObject* hitObject(const engine::Collision& c) {
  if (c.rigidbody) return &c.rigidbody->gameObject();
  return c.collider ? &c.collider->gameObject() : nullptr;
}
}  // namespace

// ---- what both components share --------------------------------------------------------

void ParkingVehicleBase::start() {
  // A link that is already set is kept; otherwise the component's own object is searched before
  // its children. Without a lifter the link stays empty and carPickedUp() is false.
  if (!forkliftScript) {
    forkliftScript = get<LifterController>();
    if (!forkliftScript) forkliftScript = getInChildren<LifterController>(true);
  }
}

// The own object comes first, then the parents, so the component may sit below the object that
// holds the body. With no body at all, setKinematic() does nothing.
engine::Rigidbody* ParkingVehicleBase::body() const {
  if (auto* b = get<engine::Rigidbody>()) return b;
  return getInParent<engine::Rigidbody>();
}

void ParkingVehicleBase::setKinematic(bool on) const {
  if (engine::Rigidbody* b = body()) b->setKinematic(on);
}

bool ParkingVehicleBase::carPickedUp() const { return forkliftScript && forkliftScript->CarpickUp; }

void ParkingVehicleBase::Mission_Complete() {
  if (GameManager_Script) GameManager_Script->NextStop_active();
}

void ParkingVehicleBase::Mission_Fail() {
  if (GameManager_Script) GameManager_Script->MissionFail();
}

void ParkingVehicleBase::enteredCommon(engine::Collider& other, bool wheelViewAtSecondCam) {
  ParkingGameManager* gm = GameManager_Script.get();
  if (other.compareTag("FinishLine")) {
    // A stop is reported once: touching the same finish again while its report
    // is on the way changes nothing.
    if (gm && !isInvoking("Mission_Complete")) {
      // From here on, further contacts of the parking truck no longer change the hits shown.
      gm->Mission_Completed = true;
      setKinematic(true);
      // The string is the name reflect() registers for the method and the one isInvoking() asks
      // about above, so the three must change together.
      invoke("Mission_Complete", kStopDelay);
      gm->MissionComplete_Effects();
    }
  }
  // Unlike the finish line, this stop is reported without a delay. carPickedUp() also proves that
  // forkliftScript is set, which the block relies on. Clearing CarpickUp makes another touch do
  // nothing until the flag is raised again.
  if (other.compareTag("ForkFinishLine") && carPickedUp()) {
    if (gm) gm->Mission_Completed = true;
    forkliftScript->CarpickUp = false;
    setKinematic(false);
    if (gm) {
      gm->CarActive();
      gm->NextStop_active();
    }
  }
  if (other.compareTag("Arrow") && LevelDataScript) LevelDataScript->passArrow();
  if (other.compareTag("secondcam")) {
    setKinematic(true);  // drops the speed at once
    setKinematic(false);
    if (wheelViewAtSecondCam) {
      if (gm && gm->DriveCamScript) gm->DriveCamScript->SetWheelView();
      other.gameObject().setActive(false);
    }
  }
}

void ParkingVehicleBase::reflect(engine::Reflector<ParkingVehicleBase>& r) {
  r.field("GameManager_Script", &ParkingVehicleBase::GameManager_Script)
      .field("forkliftScript", &ParkingVehicleBase::forkliftScript)
      .field("LevelDataScript", &ParkingVehicleBase::LevelDataScript)
      .method("Mission_Complete", &ParkingVehicleBase::Mission_Complete)
      .method("Mission_Fail", &ParkingVehicleBase::Mission_Fail);
}

// ---- the parking truck -------------------------------------------------------------------

void ParkingPlayerController::start() {
  // This override replaces the base's start(), so without the call forkliftScript would not be
  // looked up.
  ParkingVehicleBase::start();
  // Replaces any value the reflected field was given before the start.
  Hits = 5;
}

void ParkingPlayerController::onTriggerEnter(engine::Collider& other) {
  enteredCommon(other, false);
  if (other.compareTag("wrong")) {
    engine::Ref<engine::Collider> zone(&other);
    if (std::find(TriggeringObjects.begin(), TriggeringObjects.end(), zone) == TriggeringObjects.end())
      TriggeringObjects.push_back(zone);
  }
}

void ParkingPlayerController::onTriggerStay(engine::Collider& other) {
  if (!other.compareTag("platform")) return;
  // A zone switched off while the truck was in it sends no exit: it no longer holds.
  std::erase_if(TriggeringObjects,
                [](const engine::Ref<engine::Collider>& z) { return !z || !z->gameObject().activeInHierarchy(); });
  if (!TriggeringObjects.empty()) return;  // still inside a "wrong" zone: the platform does not take it
  // The ElevatorController is looked for on the volume's direct parent only, not further up.
  engine::Transform* parent = other.transform().parent();
  auto* platform = parent ? parent->gameObject().getComponent<ElevatorController>() : nullptr;
  if (!platform) {
    // Just the last such volume is remembered, so going back and forth between two of them logs at
    // each change.
    if (lonePlatform_.get() != &other) {  // once, not every frame the truck stands in it
      lonePlatform_ = &other;
      engine::Log::error("The platform volume " + other.gameObject().name + " has no platform above it");
    }
    return;
  }
  engine::Rigidbody* b = body();
  // Stay events repeat while the truck stands here; this test keeps the freeze and the hand-over
  // from running again once the platform has it.
  if (!b || platform->start || platform->Player.get() == &b->transform()) return;  // already riding
  b->constraints = engine::RigidbodyConstraints::FreezeAll;
  platform->setplatform(b->transform());
}

void ParkingPlayerController::onTriggerExit(engine::Collider& other) {
  // enteredCommon() leaves the volume switched on for this truck, so it is put away here, when the
  // truck drives out with a car picked up.
  if (other.compareTag("secondcam") && carPickedUp()) {
    setKinematic(false);
    other.gameObject().setActive(false);
  }
  if (other.compareTag("wrong")) {
    engine::Ref<engine::Collider> zone(&other);
    std::erase(TriggeringObjects, zone);
  }
}

void ParkingPlayerController::onCollisionEnter(const engine::Collision& collision) {
  if (!inParkingScene() || !collision.collider || collision.collider->compareTag("road")) return;
  // The truck's own trailer swinging against it is no crash.
  if (auto* v = get<engine::VehicleController>(); v && collision.rigidbody && v->trailer() == collision.rigidbody)
    return;
  // Counting down from 5, the contacts leave 4, 3, 2, 1 and 0, and the fifth one calls
  // Mission_Fail().
  --Hits;
  ParkingGameManager* gm = GameManager_Script.get();
  // Past the finish the display holds the hits the level was won with.
  if (gm && gm->HitsText && !gm->Mission_Completed) gm->HitsText->setText(std::to_string(Hits));
  if (gm) gm->Crashed(hitObject(collision));
  if (Hits <= 0) Mission_Fail();
}

void ParkingPlayerController::reflect(engine::Reflector<ParkingPlayerController>& r) {
  r.base<ParkingVehicleBase>()
      .field("Hits", &ParkingPlayerController::Hits)
      .field("TriggeringObjects", &ParkingPlayerController::TriggeringObjects);
}
REGISTER_COMPONENT(ParkingPlayerController)

// ---- the forklift and the special trucks ---------------------------------------------------

void PlayerControllerScript::onTriggerEnter(engine::Collider& other) { enteredCommon(other, true); }

void PlayerControllerScript::onTriggerExit(engine::Collider& other) {
  // The carPickedUp() test also covers the use of forkliftScript in the last line of this method.
  if (!other.compareTag("NewSecCam") || !carPickedUp()) return;
  setKinematic(false);
  if (GameManager_Script && GameManager_Script->DriveCamScript)
    GameManager_Script->DriveCamScript->SetThirdPersonView();
  other.gameObject().setActive(false);
  setActiveIf(forkliftScript->Forkcamera, false);
}

// There is no scene test and no hit count here, so this handler does not call Mission_Fail()
// itself.
void PlayerControllerScript::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || collision.collider->compareTag("road") || !GameManager_Script) return;
  GameManager_Script->Crashed(hitObject(collision));
}

// The base entry brings in Mission_Complete, which enteredCommon() invokes by name.
void PlayerControllerScript::reflect(engine::Reflector<PlayerControllerScript>& r) { r.base<ParkingVehicleBase>(); }
REGISTER_COMPONENT(PlayerControllerScript)
