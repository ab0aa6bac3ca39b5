#include "game/missions/CameraControllers.h"

#include "engine/reflect/Reflector.h"
#include "engine/core/GameObject.h"

void CameraControllers::start() { setActiveIf(MainCamera, true); }

void CameraControllers::SetCameraOnOff() {
  if (!MainCamera) return;
  if (MainCamera->activeSelf()) {
    if (!InnerVehicleCamera) return;
    MainCamera->setActive(false);
    InnerVehicleCamera->setActive(true);
  } else {
    setActiveIf(InnerVehicleCamera, false);
    MainCamera->setActive(true);
  }
}

void CameraControllers::reflect(engine::Reflector<CameraControllers>& r) {
  r.field("MainCamera", &CameraControllers::MainCamera)
      .field("InnerVehicleCamera", &CameraControllers::InnerVehicleCamera)
      .method("SetCameraOnOff", &CameraControllers::SetCameraOnOff);
}
REGISTER_COMPONENT(CameraControllers)
