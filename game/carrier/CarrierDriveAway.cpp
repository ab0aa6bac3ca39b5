/*
 * Each time the object is enabled, the listed objects go off, the vehicle camera comes on and the
 * engine starts, provided the object has a VehicleController.
 */
#include "game/carrier/CarrierDriveAway.h"

#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleController.h"
#include "game/carrier/CarrierParts.h"

void CarrierDriveAway::onEnable() {
  // Unset entries are skipped.
  for (auto& go : SwitchOff) carrier::setActiveIf(go, false);
  carrier::setActiveIf(DriveCamera, true);
  if (auto* controller = gameObject().getComponent<engine::VehicleController>()) controller->startEngine();
}

void CarrierDriveAway::reflect(engine::Reflector<CarrierDriveAway>& r) {
  r.field("SwitchOff", &CarrierDriveAway::SwitchOff).field("DriveCamera", &CarrierDriveAway::DriveCamera);
}
REGISTER_COMPONENT(CarrierDriveAway)
