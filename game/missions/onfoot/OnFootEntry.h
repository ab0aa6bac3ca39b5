#pragma once
// Boarding the truck on foot. The walking character (CharacterControl, moved
// by CharacterWalker) shows the open-door button while it stands in the
// truck's entry volume (tag "CarController"); the tap seats it in the cab with
// the door open and the boarding camera on, and 3 s later the player drives.
// CarCharacterController sits on every truck model and holds its cab's parts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerzz;

class CarCharacterController : public engine::Component {
 public:
  engine::Ref<GameManagerzz> GmScript;                // found when it starts
  engine::Ref<engine::GameObject> SitCharacter;       // the character seated in the cab
  engine::Ref<engine::GameObject> CamCharacter_View;  // the camera that shows the character getting in
  engine::Ref<engine::Animator> TruckDoor;            // the cab door; its object is shown with it
  engine::Ref<engine::GameObject> CarTriggerObj;      // the entry volume, tagged "CarController"

  void DoorAnimationEnable();
  void DoorAnimationDisable();

  void start() override;
  static void reflect(engine::Reflector<CarCharacterController>& r);
};

class CharacterControl : public engine::Component {
 public:
  engine::Ref<GameManagerzz> GmScript;                         // found when it starts
  engine::Ref<engine::GameObject> CharacterControllerObj;      // the walking character
  engine::Ref<CarCharacterController> CharacterControlScript;  // the current truck's, taken 2 s after start

  // The open-door button.
  void Entertruck();
  // Timed calls of its own.
  void GetCharacterCotroller();
  void PlayerEnter();

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<CharacterControl>& r);
};

// Walks the character: the stick's or keys' sideways axis turns it, the
// forward axis walks it forwards or back (the on-screen joystick publishes
// the named axes; keys and a gamepad's left stick come through the driving
// axes). Player control of the vehicles is held off while it walks.
class CharacterWalker : public engine::Component {
 public:
  float walkSpeed = 4;    // m/s
  float turnSpeed = 120;  // degrees/s at full stick
  std::string horizontalAxis = "WalkHorizontal";
  std::string verticalAxis = "WalkVertical";

  void onEnable() override;
  void onDisable() override;
  void update() override;
  static void reflect(engine::Reflector<CharacterWalker>& r);
};
