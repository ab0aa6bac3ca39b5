#pragma once
// The player components on the vehicles the parking and forklift mode's
// manager spawns; they turn what the vehicle drives into into the manager's
// events. ParkingPlayerController rides the parking truck (vehicle type 0),
// PlayerControllerScript the forklift and the special trucks (types 1..6).
//
// Entering a volume, by its tag, both components, in this order:
//   "FinishLine"      the finish: the win is marked, the body held, the
//                     level's finish effect shown and 1 s later the stop
//                     reported (Mission_Complete -> NextStop_active);
//   "ForkFinishLine"  with a car on the forks only: the car is delivered
//                     (CarActive, NextStop_active) and the forks are free;
//   "Arrow"           the guidance arrow on show goes, the next one comes;
//   "secondcam"       the vehicle's speed drops (body held for a moment);
//                     PlayerControllerScript also takes the wheel view and
//                     puts the volume away;
//   "wrong"           (parking truck) the zone is remembered while inside.
// Standing in a "platform" volume outside every "wrong" zone, the parking
// truck is frozen and the platform above the volume carries it.
// Contacts: the parking truck counts every contact but the road's in
// "TruckPark01" (five hits left; none left fails the level); the other
// vehicles only report them for the crash markers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
struct Collision;
class Rigidbody;
template <class T>
class Reflector;
}  // namespace engine

class LevelData;
class LifterController;
class ParkingGameManager;

// What both player components share: the links the manager sets at spawn and
// the volumes both react to.
class ParkingVehicleBase : public engine::Component {
 public:
  engine::Ref<ParkingGameManager> GameManager_Script;  // set by the manager at spawn
  engine::Ref<LifterController> forkliftScript;        // taken from the vehicle at start
  engine::Ref<LevelData> LevelDataScript;              // set by the manager at spawn

  // Timed call after the finish line: the stop is reported to the manager.
  void Mission_Complete();
  void Mission_Fail();

  void start() override;
  static void reflect(engine::Reflector<ParkingVehicleBase>& r);

 protected:
  // The volumes both components know; true when the tag was one of them.
  void enteredCommon(engine::Collider& other, bool wheelViewAtSecondCam);
  engine::Rigidbody* body() const;
  void setKinematic(bool on) const;
  bool carPickedUp() const;
};

class ParkingPlayerController : public ParkingVehicleBase {
 public:
  int Hits = 5;                                                  // crashes left
  std::vector<engine::Ref<engine::Collider>> TriggeringObjects;  // the "wrong" zones the truck is in

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<ParkingPlayerController>& r);

 private:
  engine::Ref<engine::Collider> lonePlatform_;  // a "platform" volume without a platform, logged once
};

class PlayerControllerScript : public ParkingVehicleBase {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<PlayerControllerScript>& r);
};
