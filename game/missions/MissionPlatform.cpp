#include "game/missions/MissionPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Quality.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "game/ads/AdCalls.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/GameConfig.h"

namespace mission {

// ---- advertising ----------------------------------------------------------------

void hideLargeBanner() { game::ads::hideLargeBanner(); }
void showBottomLeftLargeBanner() { game::ads::showBottomLeftLargeBanner(); }
void showInterstitial() { game::ads::showInterstitial(); }
void showAdsLoadingPanel(bool on) {
  if (engine::GameObject* panel = game::ads::loadingPanel()) panel->setActive(on);
}

// ---- analytics, device, links --------------------------------------------------------

void sendEvent(const std::string& name) { game::CustomAnalytics::eventMessage(name); }

void setActivityIndicator(bool on) {
  if (on) {
    engine::ActivitySpinner::setStyle(engine::SpinnerStyle::Small);
    engine::ActivitySpinner::start();
  } else {
    engine::ActivitySpinner::stop();
  }
}

int deviceMemoryMb() { return engine::DeviceFacts::memoryMb(); }

void setQualityLevel(int level) {
  engine::Quality::setLevel(level);
  engine::DeviceFacts::setQualityLevel(level);
}

void openLink(const std::string& address) { engine::Links::open(address); }

std::string gameLinkAddress(int n) { return game::configString("missions", "gameLink" + std::to_string(n)); }

// ---- bodies ----------------------------------------------------------------------------

namespace {
engine::Rigidbody* bodyOf(engine::GameObject* go) { return go ? go->getComponentInParent<engine::Rigidbody>() : nullptr; }
}  // namespace

void setKinematic(engine::GameObject* vehicle, bool on) {
  if (engine::Rigidbody* body = bodyOf(vehicle)) body->setKinematic(on);
}

void freezeBody(engine::GameObject* vehicle) {
  if (engine::Rigidbody* body = bodyOf(vehicle)) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

// ---- the vehicle controller package ------------------------------------------------------

void setControlScheme(int scheme) {}
void setStartEngineOnCreate(bool on) {}
float activeVehicleSpeed() { return 0; }

void setCameraDistance(engine::GameObject* camera, float distance) {}
void setCameraHeight(engine::GameObject* camera, float height) {}
void setCameraWheelView(engine::GameObject* camera) {}

}  // namespace mission
