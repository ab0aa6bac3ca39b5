/*
 * Turns the car camera object with the pointer or at a steady rate. Click1() and click2() set the
 * flags that lateUpdate() reads each frame to choose between dragging, turning on its own and
 * leaving the object alone.
 */
#include "game/menu/CameraRot.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "game/menu/Showroom.h"

namespace {
constexpr float kStartHeight = 1;
constexpr float kHorizontalSpeed = 65;
constexpr float kVerticalSpeed = 10;
constexpr float kAutoDegreesPerSecond = 7.5f;
constexpr float kPointerUnit = 100;  // pixels that count as one unit of pointer movement
}  // namespace

void CameraRot::start() {
  height = kStartHeight;
  xSpeed = kHorizontalSpeed;
  ySpeed = kVerticalSpeed;
}

void CameraRot::Click1() {
  clicked = true;
  autoRotate = false;
  // Without this the first dragged frame would count all movement since the previous drag and the
  // view would jump.
  lastPointer_ = engine::Input::pointerPosition();
}

void CameraRot::click2() {
  clicked = false;
  autoRotate = false;
}

void CameraRot::lateUpdate() {
  if (!CarCamObj) return;
  const float dt = engine::Time::deltaTime();
  if (clicked) {
    const glm::vec2 p = engine::Input::pointerPosition();
    const glm::vec2 move = (p - lastPointer_) / kPointerUnit;
    lastPointer_ = p;
    // Moving 50 pixels in a 0.02 s frame gives 0.5 * 65 * 0.02 = 0.65 degrees.
    yaw += move.x * xSpeed * dt;
    // the pointer's y grows downwards: dragging up lowers the view's height
    height = std::clamp(height + move.y * ySpeed * dt, 0.f, 2.f);
    if (SmoothFollowCamera) SmoothFollowCamera->height = height;
  } else {
    // Taking the object's present angle lets the next drag continue from wherever it was turned
    // meanwhile.
    yaw = CarCamObj->eulerAngles().y;
  }
  if (autoRotate) yaw += kAutoDegreesPerSecond * dt;
  if (clicked || autoRotate) {
    // Only y is replaced, so the object keeps its tilt and roll.
    glm::vec3 e = CarCamObj->eulerAngles();
    e.y = yaw;
    CarCamObj->setEulerAngles(e);
  }
}

void CameraRot::reflect(engine::Reflector<CameraRot>& r) {
  r.field("CarCamObj", &CameraRot::CarCamObj)
      .field("SmoothFollowCamera", &CameraRot::SmoothFollowCamera)
      .field("clicked", &CameraRot::clicked)
      .field("autoRotate", &CameraRot::autoRotate)
      .field("yaw", &CameraRot::yaw)
      .field("height", &CameraRot::height)
      .method("Click1", &CameraRot::Click1)
      .method("click2", &CameraRot::click2);
}
REGISTER_COMPONENT(CameraRot)
