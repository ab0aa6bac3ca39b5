/*
 * Forwards the missions' requests to the engine, advertising and configuration services through
 * plain functions, so that callers need none of those headers. It keeps no state of its own: the
 * functions that work on an object look up its body or camera afresh on each call. A null object,
 * or one without the wanted component, turns such a call into a quiet no-op, so callers need not
 * check first but also get no sign that nothing happened.
 */
#include "game/missions/MissionPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Quality.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdCalls.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/GameConfig.h"

namespace mission {

// ---- advertising ----------------------------------------------------------------

void hideLargeBanner() { game::ads::hideLargeBanner(); }
void showBottomLeftLargeBanner() { game::ads::showBottomLeftLargeBanner(); }
void showInterstitial() { game::ads::showInterstitial(); }
void showAdsLoadingPanel(bool on) {
  // The panel is asked for on each call and may be null, in which case neither showing nor hiding
  // has any effect.
  if (engine::GameObject* panel = game::ads::loadingPanel()) panel->setActive(on);
}

// ---- analytics, device, links --------------------------------------------------------

void sendEvent(const std::string& name) { game::CustomAnalytics::eventMessage(name); }

void setActivityIndicator(bool on) {
  if (on) {
    // The style is set before the start so that the spinner already has its small form when it
    // appears.
    engine::ActivitySpinner::setStyle(engine::SpinnerStyle::Small);
    engine::ActivitySpinner::start();
  } else {
    engine::ActivitySpinner::stop();
  }
}

int deviceMemoryMb() { return engine::DeviceFacts::memoryMb(); }

// The level goes to the renderer's quality setting and to the device facts; keep the two calls
// together, or the two records can disagree.
void setQualityLevel(int level) {
  engine::Quality::setLevel(level);
  engine::DeviceFacts::setQualityLevel(level);
}

void openLink(const std::string& address) { engine::Links::open(address); }

// The number is appended to the key unchecked: 3 reads "gameLink3" from the "missions" section.
std::string gameLinkAddress(int n) { return game::configString("missions", "gameLink" + std::to_string(n)); }

// ---- bodies ----------------------------------------------------------------------------

namespace {
// The search climbs to the parents, so a child part of a vehicle still reaches the body above it.
engine::Rigidbody* bodyOf(engine::GameObject* go) {
  return go ? go->getComponentInParent<engine::Rigidbody>() : nullptr;
}
}  // namespace

void setKinematic(engine::GameObject* vehicle, bool on) {
  if (engine::Rigidbody* body = bodyOf(vehicle)) body->setKinematic(on);
}

// ---- the vehicle controller package ------------------------------------------------------

void setControlScheme(int scheme) {
  // The cast does no range check, so the caller has to pass a known scheme;
  // pausesettings::applyScheme tests the value before it calls this.
  engine::VehicleController::setControlScheme(static_cast<engine::ControlScheme>(scheme));
}

void setStartEngineOnCreate(bool on) { engine::VehicleController::startEngineWhenCreated = on; }

float activeVehicleSpeed() {
  engine::VehicleController* v = engine::VehicleController::active();
  // With no active vehicle the speed reads 0, which a caller cannot tell from a vehicle standing
  // still.
  return v ? v->speed() : 0.f;
}

namespace {
// Unlike bodyOf, this looks on the object itself, so pass the object that carries the camera
// component.
engine::VehicleCamera* cameraOf(engine::GameObject* go) {
  return go ? go->getComponent<engine::VehicleCamera>() : nullptr;
}
}  // namespace

void setCameraDistance(engine::GameObject* camera, float distance) {
  if (auto* c = cameraOf(camera)) c->distance = distance;
}
void setCameraHeight(engine::GameObject* camera, float height) {
  if (auto* c = cameraOf(camera)) c->height = height;
}
void setCameraWheelView(engine::GameObject* camera) {
  if (auto* c = cameraOf(camera)) c->setView(engine::CameraView::Wheel);
}
void followVehicle(engine::GameObject* camera, engine::GameObject* vehicle) {
  // A null vehicle leaves the present target in place; it does not clear it.
  if (auto* c = cameraOf(camera); c && vehicle) c->setTarget(&vehicle->transform());
}

}  // namespace mission
