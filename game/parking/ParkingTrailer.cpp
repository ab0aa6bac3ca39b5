/*
 * Hooks the trailer's own rigidbody onto the truck held by the ParkingGameManager, in a single try
 * made on the first update.
 */
#include "game/parking/ParkingTrailer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleController.h"
#include "game/parking/ParkingGameManager.h"

void ParkingTrailer::update() {
  // One of the two flags is set on the first pass, whatever its outcome, so CurrentTruck must be
  // in place by then.
  if (hooked_ || complained_) return;
  auto* gm = engine::Runtime::current().findObjectOfType<ParkingGameManager>();
  auto* vehicle = gm && gm->CurrentTruck ? gm->CurrentTruck->getComponent<engine::VehicleController>() : nullptr;
  auto* body = get<engine::Rigidbody>();
  if (!vehicle || !body) {
    complained_ = true;
    engine::Log::error("The trailer " + gameObject().name + " has no vehicle to hook onto");
    return;
  }
  vehicle->attachTrailer(*body);
  hooked_ = true;
}

void ParkingTrailer::reflect(engine::Reflector<ParkingTrailer>& r) { (void)r; }
REGISTER_COMPONENT(ParkingTrailer)
