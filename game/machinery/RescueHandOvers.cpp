/*
 * Moves the player from one machine to the next. Trigger events show and hide the button for the
 * tag in the class's table row; click() then parks the old rig, brings out the new one, switches
 * cameras and object lists, and schedules Remove(). The used_ flag ties these together: once a
 * click has gone through, the trigger methods cannot bring the button back while the object waits
 * to be destroyed. The row with clearsLevel needs no next machine and raises its static
 * LevelClear_ instead.
 */
#include "game/machinery/RescueHandOvers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "game/machinery/RigSwap.h"

using engine::setActiveIf;
using machinery::placeAt;

bool RescueLevel2LevelClear::LevelClear_ = false;
bool RescueLevel1Clear::LevelClear_ = false;
ENGINE_RESET_STATIC(RescueLevel2LevelClear::LevelClear_ = false);
ENGINE_RESET_STATIC(RescueLevel1Clear::LevelClear_ = false);

void RescueHandOver::start() {
  setActiveIf(Button, false);
  // The flag is static and outlives the component, so the clearing row lowers it on start; the
  // other rows leave it alone.
  if (row_.clearsLevel) RescueLevel2LevelClear::LevelClear_ = false;
}

void RescueHandOver::onTriggerEnter(engine::Collider& other) {
  if (!used_ && other.compareTag(row_.tag)) setActiveIf(Button, true);
}
// A volume switched on around a machine that is already there gets no entry: staying counts too.
void RescueHandOver::onTriggerStay(engine::Collider& other) {
  if (!used_ && Button && !Button->activeSelf() && other.compareTag(row_.tag)) Button->setActive(true);
}
void RescueHandOver::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(row_.tag)) setActiveIf(Button, false);
}

void RescueHandOver::click() {
  if (used_) return;
  // A hand-over that names a machine to take but cannot find it would leave the player with none.
  const bool wantsNext = !row_.clearsLevel;
  if (wantsNext && !NextDriveRig) {
    engine::Log::error(std::string(row_.click) + ": the machine to take over is not set; " + gameObject().name +
                       " keeps the one being driven");
    return;
  }
  // Set only after the check above, so a refused click can be tried again while the button is
  // still up.
  used_ = true;
  if (StaticCopy) {
    // An unset StaticCopyPosition falls back to DriveRig's own pose; with that unset too, the copy
    // comes on where it already is.
    if (StaticCopyPosition) placeAt(StaticCopy, StaticCopyPosition.get());
    else placeAt(StaticCopy, DriveRig);
    setActiveIf(StaticCopy, true);
  }
  setActiveIf(DriveRig, false);
  if (row_.detachesCamera && CameraObject) {
    CameraObject->transform().setParent(nullptr, true);
    CamTarget = true;
  }
  if (VehicleCamera) VehicleCamera->setEnabled(true);
  if (MainCam) MainCam->setEnabled(false);
  if (NextDriveRig) {
    placeAt(NextDriveRig, NextStaticCopy);
    setActiveIf(NextDriveRig, true);
  }
  setActiveIf(NextStaticCopy, false);
  // Hiding runs before showing, so an object in both lists ends up visible.
  for (const auto& o : HideOnClick) setActiveIf(o, false);
  for (const auto& o : ShowOnClick) setActiveIf(o, true);
  setActiveIf(Button, false);
  if (row_.clearsLevel) RescueLevel2LevelClear::LevelClear_ = true;
  // The string must stay the name registered in reflectHandOver.
  invoke("Remove", kGoneAfter);
}

void RescueHandOver::Remove() { engine::destroy(&gameObject()); }

// The same click() is published under each row's own button name, for example LevelClearBtnClick
// for RescueLevel2LevelClear.
template <class T>
void RescueHandOver::reflectHandOver(engine::Reflector<T>& r, const RescueHandOverRow& row) {
  using H = RescueHandOver;
  r.field("Button", &H::Button)
      .field("DriveRig", &H::DriveRig)
      .field("StaticCopy", &H::StaticCopy)
      .field("StaticCopyPosition", &H::StaticCopyPosition)
      .field("NextDriveRig", &H::NextDriveRig)
      .field("NextStaticCopy", &H::NextStaticCopy)
      .field("ShowOnClick", &H::ShowOnClick)
      .field("HideOnClick", &H::HideOnClick)
      .field("CameraObject", &H::CameraObject)
      .field("VehicleCamera", &H::VehicleCamera)
      .field("MainCam", &H::MainCam)
      .field("CamTarget", &H::CamTarget)
      .method(row.click, &H::click)
      .method("Remove", &H::Remove);
}

REGISTER_COMPONENT(RescueLevel2Destination)
REGISTER_COMPONENT(RescueLevel2ChangetoCatterpillar)
REGISTER_COMPONENT(RescueLevel2ChangeToContainer)
REGISTER_COMPONENT(RescueLevel2DestinationConatinerPicker)
REGISTER_COMPONENT(RescueLevel2DestinationChangetoConatinerPick)
REGISTER_COMPONENT(RescueLevel2DestinationConatinerDroper)
REGISTER_COMPONENT(RescueLevel2LevelClear)

void RescueLevel1Clear::onTriggerEnter(engine::Collider& other) {
  // The trailer leaving again does not lower the flag; start() does.
  if (other.compareTag("PlayerTruckTrailer")) LevelClear_ = true;
}
void RescueLevel1Clear::reflect(engine::Reflector<RescueLevel1Clear>&) {}
REGISTER_COMPONENT(RescueLevel1Clear)
