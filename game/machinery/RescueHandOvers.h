#pragma once
// The chained levels' hand-overs from one machine to the next: the truck and
// trailer, the excavator, its container rigs, the bulldozer. Each shows its
// button while the arriving machine (by tag) is in its volume; the click
// leaves the machine being driven (its static copy comes on where it stands,
// or at StaticCopyPosition), takes the next one (put out where its static
// copy stood), switches the cameras, shows the next destination and hint, and
// goes away 0.5 s later so it happens once. One implementation, a row a class.
//
// RescueLevel1Clear: the trailer arriving in its volume clears the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"

namespace engine {
class Camera;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

struct RescueHandOverRow {
  const char* tag = "PlayerTruckTrailer";  // what arrives
  const char* click = "SwitchtoExcavatorBtnClick";
  bool detachesCamera = true;  // the camera leaves its parent and the vehicle camera takes over
  bool clearsLevel = false;    // RescueLevel2LevelClear.LevelClear_
};

inline constexpr engine::FamilyRow<RescueHandOverRow> kRescueHandOverRows[] = {
    // the truck parks: take the excavator
    {"RescueLevel2Destination", {}},
    // the excavator is done: take the bulldozer
    {"RescueLevel2ChangetoCatterpillar", {.tag = "ExcuvatorTag", .click = "SwitchtoCatterPillarBtnClick"}},
    // the bin is on the trailer: back into the truck
    {"RescueLevel2ChangeToContainer", {.tag = "ExcuvatorContainerTag", .click = "SwitchtoContainerTruckBtnClick"}},
    // the truck parks at its marker: take the excavator to the bin
    {"RescueLevel2DestinationConatinerPicker", {}},
    // at the bin: the pick rig takes over (no camera change beyond the main one)
    {"RescueLevel2DestinationChangetoConatinerPick", {.tag = "ExcuvatorContainerTag", .detachesCamera = false}},
    // at the trailer: the drop rig takes over
    {"RescueLevel2DestinationConatinerDroper",
     {.tag = "ExcuvatorContainerTag", .click = "SwitchtoExcavatorDropperBtnClick", .detachesCamera = false}},
    // the bulldozer parks: the level is clear
    {"RescueLevel2LevelClear",
     {.tag = "CatterpillarTag", .click = "LevelClearBtnClick", .detachesCamera = false, .clearsLevel = true}},
};

class RescueHandOver : public engine::Component {
 public:
  static constexpr float kGoneAfter = 0.5f;

  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::GameObject> DriveRig, StaticCopy;          // the machine left, and its copy
  engine::Ref<engine::Transform> StaticCopyPosition;             // where the copy stands (else where the rig stood)
  engine::Ref<engine::GameObject> NextDriveRig, NextStaticCopy;  // the machine taken, and its copy
  std::vector<engine::Ref<engine::GameObject>> ShowOnClick, HideOnClick;  // destinations, hints, loads
  engine::Ref<engine::GameObject> CameraObject;
  engine::Ref<engine::Camera> VehicleCamera, MainCam;  // on / off at the hand-over
  bool CamTarget = false;

  void click();
  void Remove();  // timed

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  explicit RescueHandOver(const RescueHandOverRow& row) : row_(row) {}
  template <class T>
  static void reflectHandOver(engine::Reflector<T>& r, const RescueHandOverRow& row);
  const RescueHandOverRow& row_;

 private:
  bool used_ = false;
};

template <class Self, int Index>
class RescueHandOverOf : public RescueHandOver {
 public:
  RescueHandOverOf() : RescueHandOver(kRescueHandOverRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectHandOver(r, kRescueHandOverRows[Index].row); }
};

FAMILY_MEMBER(RescueHandOverOf, kRescueHandOverRows, RescueLevel2Destination);
FAMILY_MEMBER(RescueHandOverOf, kRescueHandOverRows, RescueLevel2ChangetoCatterpillar);
FAMILY_MEMBER(RescueHandOverOf, kRescueHandOverRows, RescueLevel2ChangeToContainer);
FAMILY_MEMBER(RescueHandOverOf, kRescueHandOverRows, RescueLevel2DestinationConatinerPicker);
FAMILY_MEMBER(RescueHandOverOf, kRescueHandOverRows, RescueLevel2DestinationChangetoConatinerPick);
FAMILY_MEMBER(RescueHandOverOf, kRescueHandOverRows, RescueLevel2DestinationConatinerDroper);

class RescueLevel2LevelClear final
    : public RescueHandOverOf<RescueLevel2LevelClear,
                              engine::familyRowIndex(kRescueHandOverRows, "RescueLevel2LevelClear")> {
 public:
  static bool LevelClear_;
};

class RescueLevel1Clear : public engine::Component {
 public:
  static bool LevelClear_;

  void start() override { LevelClear_ = false; }
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<RescueLevel1Clear>& r);
};
