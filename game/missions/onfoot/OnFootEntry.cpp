/*
 * Takes the player from walking to driving, in steps spread over time. The character's side looks
 * up the current truck's cab 2 s after it starts, offers the door button while inside the entry
 * volume, and on the tap swaps the walker for the seated figure. A second timed call, 3 s later,
 * swaps the boarding view for the driving one. Both sides reach the shared buttons and cameras
 * through the mission manager, and VehicleController::canControl is the one flag that both walking
 * and boarding write.
 */
#include "game/missions/onfoot/OnFootEntry.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Joystick.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/GameManagerzz.h"

namespace {
constexpr const char* kEntryTag = "CarController";
constexpr const char* kDoorParameter = "DoorOpen";
constexpr float kTakeTruckAfter = 2;
constexpr float kDriveAfter = 3;
}  // namespace

// ---- the truck's side --------------------------------------------------------------

void CarCharacterController::start() {
  if (!GmScript) GmScript = GameManagerzz::gm;
}

void CarCharacterController::DoorAnimationEnable() {
  if (!TruckDoor) return;
  // The door's object is switched on before its parameter is set, and DoorAnimationDisable clears
  // the parameter before switching the object off, so the animator is addressed while its own
  // object is on.
  TruckDoor->gameObject().setActive(true);
  TruckDoor->SetBool(kDoorParameter, true);
}

void CarCharacterController::DoorAnimationDisable() {
  if (!TruckDoor) return;
  TruckDoor->SetBool(kDoorParameter, false);
  TruckDoor->gameObject().setActive(false);
}

void CarCharacterController::reflect(engine::Reflector<CarCharacterController>& r) {
  r.field("GmScript", &CarCharacterController::GmScript)
      .field("SitCharacter", &CarCharacterController::SitCharacter)
      .field("CamCharacter_View", &CarCharacterController::CamCharacter_View)
      .field("TruckDoor", &CarCharacterController::TruckDoor)
      .field("CarTriggerObj", &CarCharacterController::CarTriggerObj)
      .method("DoorAnimationEnable", &CarCharacterController::DoorAnimationEnable)
      .method("DoorAnimationDisable", &CarCharacterController::DoorAnimationDisable);
}
REGISTER_COMPONENT(CarCharacterController)

// ---- the character's side ------------------------------------------------------------

void CharacterControl::start() {
  if (!GmScript) GmScript = GameManagerzz::gm;
  // The cab is looked up late, so CurrentTrucks has 2 s to be filled in after this object starts.
  invoke("GetCharacterCotroller", kTakeTruckAfter);
}

void CharacterControl::GetCharacterCotroller() {
  if (GmScript && GmScript->CurrentTrucks)
    CharacterControlScript = GmScript->CurrentTrucks->getComponent<CarCharacterController>();
  // A cab already set in the scene survives when the manager has no current truck. The error
  // appears when neither source gave one, and Entertruck() then does nothing.
  if (!CharacterControlScript) engine::Log::error("The truck of this mission has no cab to get into");
}

void CharacterControl::onTriggerEnter(engine::Collider& other) {
  if (!GmScript || !other.gameObject().compareTag(kEntryTag)) return;
  setActiveIf(GmScript->OpenDoorBtn, true);
  setActiveIf(GmScript->OpenDoorArrow, true);
}

void CharacterControl::onTriggerExit(engine::Collider& other) {
  if (!GmScript || !other.gameObject().compareTag(kEntryTag)) return;
  setActiveIf(GmScript->OpenDoorBtn, false);
  setActiveIf(GmScript->OpenDoorArrow, false);
}

void CharacterControl::Entertruck() {
  // Before the truck's cab is known (the first 2 s) the door cannot open.
  if (!GmScript || !CharacterControlScript) return;
  CarCharacterController& cab = *CharacterControlScript;
  // The walking figure goes before the seated one appears, so the character is not seen twice.
  setActiveIf(CharacterControllerObj, false);
  setActiveIf(cab.SitCharacter, true);
  setActiveIf(cab.CamCharacter_View, true);
  // The button and arrow are hidden here directly, without waiting for onTriggerExit.
  setActiveIf(GmScript->OpenDoorBtn, false);
  setActiveIf(GmScript->OpenDoorArrow, false);
  cab.DoorAnimationEnable();
  GmScript->CharacterArrowDiable();
  // With the entry volume off, the door button is not offered again by this truck.
  setActiveIf(cab.CarTriggerObj, false);
  setActiveIf(GmScript->PauseBtn, true);
  setActiveIf(GmScript->CameraBtn, true);
  setActiveIf(GmScript->StartingInfoMsg2, true);
  invoke("PlayerEnter", kDriveAfter);
}

void CharacterControl::PlayerEnter() {
  if (!GmScript) return;
  // The vehicle camera comes on before the boarding camera goes off, so the change leaves no
  // moment without either.
  setActiveIf(GmScript->VehicleCamera, true);
  if (CharacterControlScript) {
    setActiveIf(CharacterControlScript->SitCharacter, false);
    setActiveIf(CharacterControlScript->CamCharacter_View, false);
  }
  setActiveIf(GmScript->DrivingControls, true);
  // The cab is checked separately at each use, so without one the controls, the arrow and the
  // message are still handled.
  if (CharacterControlScript) CharacterControlScript->DoorAnimationDisable();
  if (GmScript->AdditiveLevelScript) GmScript->AdditiveLevelScript->CheckOnArrow();
  setActiveIf(GmScript->StartingInfoMsg2, false);
  // Control is handed over last, once the camera and the driving controls are in place.
  engine::VehicleController::canControl = true;
}

void CharacterControl::reflect(engine::Reflector<CharacterControl>& r) {
  r.field("GmScript", &CharacterControl::GmScript)
      .field("CharacterControllerObj", &CharacterControl::CharacterControllerObj)
      .field("CharacterControlScript", &CharacterControl::CharacterControlScript)
      .method("Entertruck", &CharacterControl::Entertruck)
      .method("GetCharacterCotroller", &CharacterControl::GetCharacterCotroller)
      .method("PlayerEnter", &CharacterControl::PlayerEnter);
}
REGISTER_COMPONENT(CharacterControl)

// ---- walking -------------------------------------------------------------------------

void CharacterWalker::onEnable() { engine::VehicleController::canControl = false; }
// The flag is a plain bool with no count of who holds it: the last write wins, and switching the
// walker off for any reason gives control back to the vehicles.
void CharacterWalker::onDisable() { engine::VehicleController::canControl = true; }

void CharacterWalker::update() {
  const float dt = engine::Time::deltaTime();
  // Keys and joystick are added, then clamped, so using both at once gives 1 and not a
  // double-speed 2.
  const float turn =
      std::clamp(engine::Input::getAxis("Horizontal") + engine::Joystick::axis(horizontalAxis), -1.f, 1.f);
  const float walk = std::clamp(engine::Input::getAxis("Vertical") + engine::Joystick::axis(verticalAxis), -1.f, 1.f);
  engine::Transform& t = transform();
  glm::vec3 e = t.eulerAngles();
  e.y += turn * turnSpeed * dt;
  // Pitch and roll are set to 0 every frame, which keeps the character upright. Half stick over a
  // 0.02 s frame adds 0.5 x 120 x 0.02 = 1.2 degrees of yaw.
  t.setEulerAngles({0, e.y, 0});
  // The forward direction is read after the new yaw is set, so the step follows this frame's turn.
  // Full stick over 0.02 s moves 0.08 m, and a negative axis walks backwards.
  if (walk != 0) t.setPosition(t.position() + t.forward() * (walk * walkSpeed * dt));
}

void CharacterWalker::reflect(engine::Reflector<CharacterWalker>& r) {
  r.field("walkSpeed", &CharacterWalker::walkSpeed)
      .field("turnSpeed", &CharacterWalker::turnSpeed)
      .field("horizontalAxis", &CharacterWalker::horizontalAxis)
      .field("verticalAxis", &CharacterWalker::verticalAxis);
}
REGISTER_COMPONENT(CharacterWalker)
