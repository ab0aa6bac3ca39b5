/*
 * Drives one arm step for either row of kContainerArmRows; the row decides how many parts count,
 * which rotation is read and what the windows are. start sets up the buttons, update latches a
 * flag for each part seen in its window and shows ContainerPickBtn once the flags are complete,
 * and click does the hand-over. PickBool, set by click, ends the work in update.
 */
#include "game/machinery/ContainerArm.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "game/machinery/RigSwap.h"
#include "game/missions/GameManagerzz.h"

using engine::setActiveIf;
using machinery::placeAt;
using machinery::showAll;

void ContainerArm::start() {
  setActiveIf(ContainerPickBtn, false);
  showAll({&GearButton1, &GearButton2, &GearButton3}, true);
  GameManagerzz::MobileControlCounter = 0;
}

// Tests the first row_.parts flags only: with the pick's two parts Conditionbool3 has no say.
bool ContainerArm::armInPlace() const {
  const bool seen[3] = {Conditionbool1, Conditionbool2, Conditionbool3};
  for (int i = 0; i < row_.parts; ++i)
    if (!seen[i]) return false;
  return true;
}

void ContainerArm::update() {
  if (PickBool) return;
  const engine::Ref<engine::Transform>* parts[3] = {&Part1, &Part2, &Part3};
  bool* seen[3] = {&Conditionbool1, &Conditionbool2, &Conditionbool3};
  for (int i = 0; i < row_.parts; ++i) {
    const engine::Transform* part = parts[i]->get();
    // An unset part leaves its flag as it was, so the button stays hidden unless the scene data
    // already set that flag.
    if (!part) continue;
    // This is a quaternion component, not an angle: for a turn about x alone it is sin(angle / 2),
    // so the drop's low limit of -0.46 is about -55 degrees.
    const float x = row_.worldRotation ? part->rotation().x : part->localRotation().x;
    // The flag stays set when the part moves on, so the parts need not be in their windows
    // together.
    if (x >= row_.low[i] && x <= row_.high[i]) *seen[i] = true;  // remembered once seen
  }
  if (armInPlace()) setActiveIf(ContainerPickBtn, true);
}

void ContainerArm::click() {
  // Tested before anything changes, so that a failed click leaves the rig and its buttons usable.
  if (!ExacuvatorControls) {
    engine::Log::error(std::string(row_.click) + ": the drivable excavator is not set; the arm keeps working");
    return;
  }
  // The excavator is put at the marker before it is shown, and the marker is hidden last.
  if (ExacuvatorContainerPick) placeAt(ExacuvatorControls, ExacuvatorContainerPick);
  setActiveIf(ExacuvatorControls, true);
  if (MainCam) MainCam->setEnabled(true);
  showAll({&SandBinTemp, &ContainerPickBtn, &GearButton1, &GearButton2, &GearButton3}, false);
  PickBool = true;
  GameManagerzz::MobileControlCounter = 1;
  setActiveIf(DumbinChild, true);
  setActiveIf(DestinationTrailer, true);  // the pick's next stop
  setActiveIf(DisplayMsg, true);          // the drop's
  setActiveIf(DropCollider, false);
  setActiveIf(ExcuvatorFinalDestination, true);
  setActiveIf(ExacuvatorContainerPick, false);
}

template <class T>
void ContainerArm::reflectArm(engine::Reflector<T>& r, const ContainerArmRow& row) {
  using A = ContainerArm;
  // The part count stands for the rig here: another row with two parts would get the pick's field
  // names as well.
  const bool pick = row.parts == 2;
  r.field("SandBinTemp", &A::SandBinTemp)
      .field("ContainerPickBtn", &A::ContainerPickBtn)
      .field("Conditionbool1", &A::Conditionbool1)
      .field("Conditionbool2", &A::Conditionbool2)
      .field("Conditionbool3", &A::Conditionbool3)
      .field("PickBool", &A::PickBool)
      .field("Part1", &A::Part1)
      .field("Part2", &A::Part2);
  if (!pick) r.field("Part3", &A::Part3);
  r.field("ExacuvatorContainerPick", &A::ExacuvatorContainerPick)
      .field("ExacuvatorControls", &A::ExacuvatorControls)
      .field("DumbinChild", &A::DumbinChild)
      .field(pick ? "Gear1Button" : "Gear1DropButton", &A::GearButton1)
      .field(pick ? "Gear2Button" : "Gear2DropButton", &A::GearButton2)
      .field(pick ? "Gear3Button" : "Gear3DropButton", &A::GearButton3);
  if (pick) {
    r.field("DestinationTrailer", &A::DestinationTrailer);
  } else {
    r.field("ExcuvatorFinalDestination", &A::ExcuvatorFinalDestination)
        .field("DropCollider", &A::DropCollider)
        .field("DisplayMsg", &A::DisplayMsg);
  }
  r.field("MainCam", &A::MainCam).method(row.click, &A::click);
}

REGISTER_COMPONENT(PickController)
REGISTER_COMPONENT(DropController)
