/*
 * Adjusts level cameras in two independent ways: a trigger that lengthens the view distance, and a
 * per-frame turn about the world's origin.
 */
#include "game/missions/guidance/LevelCameras.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kFarView = 500;
constexpr float kOrbitDegreesPerSecond = 50;
}  // namespace

void CameraFarIncrease::onTriggerEnter(engine::Collider& other) {
  // Nothing here shortens the view again when the trailer leaves.
  if (other.gameObject().compareTag("PlayerTruckTrailer") && MainCam) MainCam->farClipPlane = kFarView;
}

void CameraFarIncrease::reflect(engine::Reflector<CameraFarIncrease>& r) {
  r.field("MainCam", &CameraFarIncrease::MainCam);
}
REGISTER_COMPONENT(CameraFarIncrease)

void CameraMovement::update() {
  // Any value other than 0 or 2 falls back to the up axis.
  const glm::vec3 axis = cameraAxis == 0   ? glm::vec3(1, 0, 0)
                         : cameraAxis == 2 ? glm::vec3(0, 0, 1)
                                           : glm::vec3(0, 1, 0);
  const float degrees = kOrbitDegreesPerSecond * speed * engine::Time::deltaTime();
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis);
  engine::Transform& t = transform();
  // Turning position and rotation by the same amount keeps the origin at the same place in the
  // view. At speed 1, a 0.02 s frame turns both by 1 degree.
  t.setPositionAndRotation(turn * t.position(), turn * t.rotation());
}

void CameraMovement::reflect(engine::Reflector<CameraMovement>& r) {
  r.field("cameraAxis", &CameraMovement::cameraAxis).field("speed", &CameraMovement::speed);
}
REGISTER_COMPONENT(CameraMovement)
