/*
 * Turns a camera's transform and lens fields into matrices, window points and rays, and keeps the
 * render system's camera list in step with enabling and disabling. The camera looks along its
 * object's +Z while GL looks along -Z, so viewMatrix flips Z, whereas screenPointToRay works in
 * the +Z space directly. Pixel results depend on the Screen size at the moment of the call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"

ENGINE_ENUM(engine::CameraClear, {"Skybox", engine::CameraClear::Skybox},
            {"SolidColor", engine::CameraClear::SolidColor}, {"Nothing", engine::CameraClear::Nothing});

namespace engine {

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The flip acts after the inverse: a point 5 in front has local z = 5 and view z = -5. The
  // object's scale is left out of `world`, so it cannot stretch the picture.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const { return projectionMatrix(aspect, farClipPlane); }

glm::mat4 Camera::projectionMatrix(float aspect, float farLimit) const {
  // A near plane of 0 or a far plane equal to it would divide by zero in the projection. With near
  // 0.3 and farLimit 0.1, far becomes 0.303.
  const float nearP = std::max(nearClipPlane, 1e-3f);
  const float farP = std::max(std::min(farClipPlane, farLimit), nearP * 1.01f);
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), std::max(aspect, 1e-3f), nearP, farP);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = projectionMatrix(w / h) * eye;
  // w equals the distance in front, so it nears 0 in the camera's own plane. Behind the camera it
  // is negative and x and y come out mirrored; callers must check the sign of z.
  const glm::vec3 ndc = glm::vec3(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
  return {(ndc.x * 0.5f + 0.5f) * w, (0.5f - ndc.y * 0.5f) * h, -eye.z};
}

void Camera::screenPointToRay(glm::vec2 pixel, glm::vec3& origin, glm::vec3& direction) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Pixel x runs 0..w to -1..1; y is turned over because window pixels grow downwards.
  const glm::vec2 ndc(pixel.x / w * 2 - 1, 1 - pixel.y / h * 2);
  const float ty = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec3 local(ndc.x * ty * (w / h), ndc.y * ty, 1);  // +Z forward in our space
  origin = transform().position();
  direction = glm::normalize(transform().rotation() * local);
}

Camera* Camera::current() {
  if (!Runtime::exists()) return nullptr;
  auto* rs = Runtime::current().findSystem<RenderSystem>();
  return rs ? rs->activeCamera() : nullptr;
}

Camera* Camera::main() {
  if (!Runtime::exists()) return nullptr;
  auto* rs = Runtime::current().findSystem<RenderSystem>();
  if (!rs) return nullptr;
  // With several tagged cameras the first in the render system's order wins.
  for (Camera* c : rs->cameras())
    if (c->gameObject().compareTag("MainCamera")) return c;
  return rs->activeCamera();
}

void Camera::onEnable() { Runtime::current().system<RenderSystem>().add(this); }
void Camera::onDisable() {
  if (auto* rs = Runtime::current().findSystem<RenderSystem>()) rs->remove(this);
}

void Camera::reflect(Reflector<Camera>& r) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);
}
REGISTER_COMPONENT(Camera)

}  // namespace engine
