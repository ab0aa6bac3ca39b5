/*
 * Places the camera's own transform once a frame from the target's pose, by the rule of the
 * current view. lateUpdate hands the frame time to follow, which works out the place and the
 * direction for that view; the two chase views pass their place through keptClear first.
 * setTarget, setView and onEnable move nothing themselves: they raise snap_, and the next follow
 * that has a target jumps to the goal and lowers it again.
 */
#include "engine/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

ENGINE_ENUM(engine::CameraView, {"Chase", engine::CameraView::Chase}, {"ThirdPerson", engine::CameraView::ThirdPerson},
            {"Wheel", engine::CameraView::Wheel}, {"Inner", engine::CameraView::Inner},
            {"TopDown", engine::CameraView::TopDown});

namespace engine {
namespace {

// Heading of a direction on the ground, degrees (0 along +Z, 90 along +X).
float headingOf(const glm::vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }

}  // namespace

void VehicleCamera::setTarget(Transform* t) {
  target = t;
  snap_ = true;
}

void VehicleCamera::setView(CameraView v) {
  view = v;
  snap_ = true;
}

// The remainder by 4 keeps the cycle to the first four views: Inner (3) goes to 4 % 4 = 0, Chase,
// and TopDown (4) goes to 5 % 4 = 1, ThirdPerson.
void VehicleCamera::nextView() { setView(static_cast<CameraView>((static_cast<int>(view) + 1) % 4)); }

void VehicleCamera::onEnable() { snap_ = true; }

// A chase camera never stands inside the scenery: when a static collider lies
// between the target and the wanted place, the camera comes in to just before it.
glm::vec3 VehicleCamera::keptClear(const glm::vec3& from, const glm::vec3& wanted) const {
  constexpr float kClearance = 0.4f;  // m left before the obstacle
  const glm::vec3 along = wanted - from;
  const float length = glm::length(along);
  // Also keeps the division below away from a zero length.
  if (length < 0.01f) return wanted;
  const glm::vec3 dir = along / length;
  QueryFilter filter;
  filter.hitTriggers = false;
  // The first hit without a rigidbody decides, so this relies on the hits coming nearest first.
  for (const RaycastHit& hit : Physics::raycastAll(from, dir, length, filter)) {
    if (hit.rigidbody()) continue;  // moving things (the vehicle, traffic) pass
    // A wall 5 m away puts the camera 4.6 m out; one nearer than 0.4 m gives 0, not a place behind
    // the start.
    return from + dir * std::max(hit.distance - kClearance, 0.f);
  }
  return wanted;
}

void VehicleCamera::lateUpdate() { follow(Time::deltaTime()); }

void VehicleCamera::follow(float dt) {
  Transform* t = target.get();
  if (!t) return;
  // target is a public field and may change without setTarget, so a switch is noticed here too.
  // last_ is only compared, not followed.
  if (t != last_) {
    last_ = t;
    snap_ = true;
  }
  Transform& me = transform();
  const glm::vec3 up(0, 1, 0);
  switch (view) {
    case CameraView::Chase:
    case CameraView::ThirdPerson: {
      const bool chase = view == CameraView::Chase;
      const float wantYaw = headingOf(t->forward());
      const float wantHeight = t->position().y + (chase ? height : thirdPersonHeight);
      if (snap_ || !chase) {
        yaw_ = wantYaw;
        height_ = wantHeight;
      } else {
        yaw_ = lerpAngle(yaw_, wantYaw, rotationDamping * dt);
        // At heightDamping 2 a frame of 0.02 s closes 4 % of the gap; the clamp makes a frame of
        // 0.5 s or more land on the goal instead of passing it.
        height_ = height_ + (wantHeight - height_) * std::clamp(heightDamping * dt, 0.f, 1.f);
      }
      glm::vec3 p = t->position() - yawRotation(yaw_) * glm::vec3(0, 0, chase ? distance : thirdPersonDistance);
      p.y = height_;
      // The ray starts at the point looked at, so the line kept clear is the one the camera sees
      // along.
      me.setPosition(keptClear(t->position() + up * lookAtHeight, p));
      me.lookAt(t->position() + up * lookAtHeight, up);
      break;
    }
    case CameraView::Wheel:
      me.setPositionAndRotation(t->transformPoint(wheelViewOffset), t->rotation());
      break;
    case CameraView::Inner:
      if (Transform* seat = innerView.get()) me.setPositionAndRotation(seat->position(), seat->rotation());
      else me.setPositionAndRotation(t->transformPoint(innerViewOffset), t->rotation());
      break;
    case CameraView::TopDown: {
      const glm::quat heading = yawRotation(headingOf(t->forward()));
      me.setPosition(t->position() + up * topDownHeight - heading * glm::vec3(0, 0, topDownBack));
      // The view is almost straight down, where world up would nearly line up with it, so the
      // heading serves as up.
      me.lookAt(t->position(), heading * glm::vec3(0, 0, 1));
      break;
    }
  }
  // Lowered only after a view was placed; the early return without a target leaves the jump
  // waiting.
  snap_ = false;
}

void VehicleCamera::reflect(Reflector<VehicleCamera>& r) {
  r.field("target", &VehicleCamera::target)
      .field("view", &VehicleCamera::view)
      .field("distance", &VehicleCamera::distance)
      .field("height", &VehicleCamera::height)
      .field("lookAtHeight", &VehicleCamera::lookAtHeight)
      .field("rotationDamping", &VehicleCamera::rotationDamping)
      .field("heightDamping", &VehicleCamera::heightDamping)
      .field("thirdPersonDistance", &VehicleCamera::thirdPersonDistance)
      .field("thirdPersonHeight", &VehicleCamera::thirdPersonHeight)
      .field("topDownHeight", &VehicleCamera::topDownHeight)
      .field("topDownBack", &VehicleCamera::topDownBack)
      .field("wheelViewOffset", &VehicleCamera::wheelViewOffset)
      .field("innerView", &VehicleCamera::innerView)
      .field("innerViewOffset", &VehicleCamera::innerViewOffset)
      .method("ChangeCamera", &VehicleCamera::ChangeCamera)
      .method("SetChaseView", &VehicleCamera::SetChaseView)
      .method("SetThirdPersonView", &VehicleCamera::SetThirdPersonView)
      .method("SetWheelView", &VehicleCamera::SetWheelView)
      .method("SetInnerView", &VehicleCamera::SetInnerView);
}
REGISTER_COMPONENT(VehicleCamera)

}  // namespace engine
