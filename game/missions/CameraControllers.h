#pragma once
// The camera button. It cycles the views of the camera that shows the vehicle
// the player drives (the gameplay scene's vehicle camera, or a level's own
// chase camera of a car): near chase, far chase, cab, top-down. The choice is
// kept per vehicle kind and taken up again whenever that kind's camera comes
// into use. The mission manager hands it the spawned truck's inner view, the
// seat the cab view looks from.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class VehicleCamera;
}  // namespace engine

class CameraControllers : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> InnerVehicleCamera;

  static constexpr int kViews = 4;  // near chase, far chase, cab, top-down

  // The camera button: the next view, kept for the vehicle kind.
  void SetCameraOnOff();
  // The camera showing the driven vehicle now (the deepest active one), or null.
  engine::VehicleCamera* drivenCamera() const;
  // The vehicle kind whose choice that camera follows.
  int kindOf(const engine::VehicleCamera& camera) const;
  void showView(engine::VehicleCamera& camera, int view) const;

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<CameraControllers>& r);

 private:
  engine::Ref<engine::VehicleCamera> inUse_;
};
