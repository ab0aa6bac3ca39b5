#include "game/missions/CameraControllers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/missions/GameControllers.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionRules.h"
#include "game/shell/Keys.h"

namespace {
constexpr float kEyeAheadOfSeat = 1.0f;  // m from the cab's inner camera to past its windscreen
constexpr engine::CameraView kViewOf[CameraControllers::kViews] = {
    engine::CameraView::Chase, engine::CameraView::ThirdPerson, engine::CameraView::Inner, engine::CameraView::TopDown};
}  // namespace

void CameraControllers::start() { setActiveIf(MainCamera, true); }

engine::VehicleCamera* CameraControllers::drivenCamera() const {
  engine::VehicleCamera* best = nullptr;
  float bestDepth = 0;
  for (engine::VehicleCamera* c : engine::Runtime::current().findObjectsOfType<engine::VehicleCamera>()) {
    if (!c->isActiveAndEnabled() || !c->target) continue;
    const auto* cam = c->gameObject().getComponent<engine::Camera>();
    const float depth = cam ? cam->depth : 0;
    if (!best || depth > bestDepth) {
      best = c;
      bestDepth = depth;
    }
  }
  return best;
}

int CameraControllers::kindOf(const engine::VehicleCamera& camera) const {
  // A level's own chase camera follows one of its cars.
  if (MainCamera && &camera.gameObject() != MainCamera.get()) return missionrules::kCarKind;
  return GameManagerzz::gm ? GameManagerzz::gm->vehicleType() : missionrules::kTruckKind;
}

void CameraControllers::showView(engine::VehicleCamera& camera, int view) const {
  view = std::clamp(view, 0, kViews - 1);
  if (kViewOf[view] != engine::CameraView::Inner) {
    camera.setView(kViewOf[view]);
    return;
  }
  // The cab: the driver's eye just ahead of the windscreen (inside the cab
  // the camera would see the cab's own walls); a vehicle without a seat for
  // the eye (a level's car) gets the view beside its front wheel.
  engine::GameObject* seat = &camera.gameObject() == MainCamera.get() ? InnerVehicleCamera.get() : nullptr;
  if (!seat && camera.target)
    if (auto* link = camera.target->gameObject().getComponent<GameControllers>()) seat = link->InnerCamView.get();
  if (!seat) {
    camera.setView(engine::CameraView::Wheel);
    return;
  }
  camera.innerView.reset();
  camera.innerViewOffset = seat->transform().localPosition() + glm::vec3(0, 0, kEyeAheadOfSeat);
  camera.setView(engine::CameraView::Inner);
}

void CameraControllers::update() {
  // A camera newly in use (the vehicle came out, a level handed over to its
  // next car) takes up the view chosen for its kind.
  engine::VehicleCamera* camera = drivenCamera();
  if (!camera || camera == inUse_.get()) return;
  inUse_ = camera;
  showView(*camera, keys::own::cameraView(kindOf(*camera)).get());
}

void CameraControllers::SetCameraOnOff() {
  engine::VehicleCamera* camera = drivenCamera();
  if (!camera) return;
  const keys::IntKey key = keys::own::cameraView(kindOf(*camera));
  const int next = (std::clamp(key.get(), 0, kViews - 1) + 1) % kViews;
  key.set(next);
  inUse_ = camera;
  showView(*camera, next);
}

void CameraControllers::reflect(engine::Reflector<CameraControllers>& r) {
  r.field("MainCamera", &CameraControllers::MainCamera)
      .field("InnerVehicleCamera", &CameraControllers::InnerVehicleCamera)
      .method("SetCameraOnOff", &CameraControllers::SetCameraOnOff);
}
REGISTER_COMPONENT(CameraControllers)
