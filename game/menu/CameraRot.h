#pragma once
// The showcase orbit round a truck on show: dragging turns the car camera
// object and raises or lowers the follow camera; left alone it may turn on
// its own.
#include <glm/vec2.hpp>
#include "engine/core/Component.h"

#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class SmoothFollowMenu;

class CameraRot : public engine::Component {
 public:
  engine::Ref<engine::Transform> CarCamObj;
  engine::Ref<SmoothFollowMenu> SmoothFollowCamera;
  bool clicked = false;
  bool autoRotate = false;
  float yaw = 0;      // degrees
  float height = 1;   // the follow camera's height, 0 to 2
  float xSpeed = 65;  // degrees per unit of pointer movement per second
  float ySpeed = 10;

  // The drag area's pointer down and up; both stop the turning on its own.
  void Click1();
  void click2();

  void start() override;
  void lateUpdate() override;
  static void reflect(engine::Reflector<CameraRot>& r);

 private:
  glm::vec2 lastPointer_{0, 0};
};
