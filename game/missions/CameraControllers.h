#pragma once
// The camera button's switch between the chase camera and the inner camera of
// the vehicle the player drives. The mission manager hands it the spawned
// truck's inner view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T> class Reflector;
}

class CameraControllers : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> InnerVehicleCamera;

  // The camera button: to the inner camera when there is one, back otherwise.
  void SetCameraOnOff();

  void start() override;
  static void reflect(engine::Reflector<CameraControllers>& r);
};
