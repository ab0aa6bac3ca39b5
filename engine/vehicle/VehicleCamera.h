#pragma once
// The camera rig that follows the driven vehicle. It only moves its own
// transform (a Camera component on the same object renders from there).
//
// Views:
//  - Chase: behind the target at `distance` and `height` above, swinging round
//    after its heading and rising after it with the dampings (per second);
//  - ThirdPerson: higher and further back, turning with the target at once;
//  - Wheel: low beside a front wheel, looking ahead (wheelViewOffset, local to
//    the target);
//  - Inner: in the cab (innerView when set, else innerViewOffset), looking ahead;
//  - TopDown: high above the target and a little behind, looking down on it
//    (for parking), turning with its heading.
// A new target, or a new view, is taken up at once rather than swept to.
// The chase views come in in front of scenery (static colliders) that would
// stand between the target and the camera.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Reflector;
class Transform;

enum class CameraView { Chase = 0, ThirdPerson = 1, Wheel = 2, Inner = 3, TopDown = 4 };

class VehicleCamera : public Component {
 public:
  Ref<Transform> target;
  CameraView view = CameraView::Chase;
  float distance = 8;         // m behind
  float height = 3;           // m above
  float lookAtHeight = 1;     // m above the target's origin it looks at
  float rotationDamping = 3;  // 1/s
  float heightDamping = 2;    // 1/s
  float thirdPersonDistance = 14;
  float thirdPersonHeight = 7;
  float topDownHeight = 32;  // m above the target
  float topDownBack = 4;     // m behind it, so that its front points up the picture
  glm::vec3 wheelViewOffset{-1.3f, 0.5f, 1.2f};
  Ref<Transform> innerView;
  glm::vec3 innerViewOffset{0.f, 1.3f, 0.4f};

  void setTarget(Transform* t);
  void setView(CameraView v);
  void nextView();  // Chase -> ThirdPerson -> Wheel -> Inner -> Chase (TopDown by setView)

  // Operations for buttons and scene events.
  void ChangeCamera() { nextView(); }
  void SetChaseView() { setView(CameraView::Chase); }
  void SetThirdPersonView() { setView(CameraView::ThirdPerson); }
  void SetWheelView() { setView(CameraView::Wheel); }
  void SetInnerView() { setView(CameraView::Inner); }

  void onEnable() override;
  void lateUpdate() override;
  static void reflect(Reflector<VehicleCamera>& r);

 private:
  void follow(float dt);
  glm::vec3 keptClear(const glm::vec3& from, const glm::vec3& wanted) const;
  bool snap_ = true;
  float yaw_ = 0;     // degrees, the chase camera's heading
  float height_ = 0;  // m, the chase camera's height
  Transform* last_ = nullptr;
};

}  // namespace engine
