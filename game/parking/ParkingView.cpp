/*
 * Sets the vehicle camera's view, from startView when the component is enabled and on each
 * ToggleView() call, through a camera link looked up on first need.
 */
#include "game/parking/ParkingView.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleCamera.h"

engine::VehicleCamera* ParkingView::cam() {
  if (!camera) camera = engine::Runtime::current().findObjectOfType<engine::VehicleCamera>();
  return camera.get();
}

void ParkingView::onEnable() {
  if (startView < 0) return;
  if (engine::VehicleCamera* c = cam()) c->setView(static_cast<engine::CameraView>(startView));
}

void ParkingView::ToggleView() {
  engine::VehicleCamera* c = cam();
  if (!c) return;
  // Any view other than top-down goes to top-down, so a third view is left at the first press.
  c->setView(c->view == engine::CameraView::TopDown ? engine::CameraView::Chase : engine::CameraView::TopDown);
}

void ParkingView::reflect(engine::Reflector<ParkingView>& r) {
  r.field("camera", &ParkingView::camera)
      .field("startView", &ParkingView::startView)
      .method("ToggleView", &ParkingView::ToggleView);
}
REGISTER_COMPONENT(ParkingView)
