#pragma once
// Camera props of the level scenes: the far view that opens up once the
// trailer is in, and a camera that orbits the world's origin.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Collider;
template <class T>
class Reflector;
}  // namespace engine

// When the player's trailer (tag "PlayerTruckTrailer") enters its volume, the
// main camera sees as far as 500 m.
class CameraFarIncrease : public engine::Component {
 public:
  engine::Ref<engine::Camera> MainCam;

  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<CameraFarIncrease>& r);
};

// Turns its object round the world's origin about one axis (0 right, 1 up,
// 2 forward) at 50 x `speed` degrees a second.
class CameraMovement : public engine::Component {
 public:
  int cameraAxis = 1;
  float speed = 1;

  void update() override;
  static void reflect(engine::Reflector<CameraMovement>& r);
};
