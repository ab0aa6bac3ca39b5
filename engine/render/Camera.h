#pragma once
// A camera looks along its object's +Z with +Y up and +X to the right of the
// picture. Of the enabled cameras the one with the highest depth draws (ties:
// the one enabled first). It clears to the sky of the scene's
// RenderSettings, to a plain colour, or not at all.
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;

enum class CameraClear { Skybox, SolidColor, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // priority: the highest enabled camera draws

  // World to view space: the camera at the origin looking down -Z, as GL
  // wants it (our +Z forward becomes GL's -Z, so the picture is not mirrored).
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // The projection with the far plane pulled in to `farLimit` when nearer.
  glm::mat4 projectionMatrix(float aspect, float farLimit) const;

  // A world point in window pixels (origin top left) for the current Screen
  // size; z is the distance in front of the camera (negative: behind).
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // The ray from the camera through a window pixel: origin and unit direction.
  void screenPointToRay(glm::vec2 pixel, glm::vec3& origin, glm::vec3& direction) const;

  // The drawing camera, or nullptr when no camera is enabled.
  static Camera* current();
  // The enabled camera tagged "MainCamera", else the drawing camera.
  static Camera* main();

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Camera>& r);
};

}  // namespace engine
