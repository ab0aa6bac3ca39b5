#pragma once
// What the truck missions ask of the services around them, in one place:
// advertising (always through the shared guarded helper, so a missing or
// failing advertising manager never stops a screen change), the analytics
// sink, the activity indicator, device facts, links, bodies, the vehicle
// controller package and its camera.
#include <string>

namespace engine {
class GameObject;
}

namespace mission {

// Advertising manager calls; each does nothing when no manager exists.
void hideLargeBanner();
void showBottomLeftLargeBanner();
void showInterstitial();
// The advertising manager's loading panel around full-screen ads.
void showAdsLoadingPanel(bool on);

// One analytics event through the game's sink.
void sendEvent(const std::string& name);

// The operating system's activity indicator.
void setActivityIndicator(bool on);

int deviceMemoryMb();
void setQualityLevel(int level);

void openLink(const std::string& address);
// The store page of one of the four other games (1..4), from the configuration.
std::string gameLinkAddress(int n);

// The body on the object (or nothing when it has none).
void setKinematic(engine::GameObject* vehicle, bool on);

// The vehicle controller package: 0 touch buttons, 1 steering wheel, 2 tilt.
void setControlScheme(int scheme);
void setStartEngineOnCreate(bool on);
// Speed of the vehicle the player drives, in the package's units (km/h).
float activeVehicleSpeed();

// The vehicle camera on the object.
void setCameraDistance(engine::GameObject* camera, float distance);
void setCameraHeight(engine::GameObject* camera, float height);
void setCameraWheelView(engine::GameObject* camera);
// The camera follows the vehicle from now on.
void followVehicle(engine::GameObject* camera, engine::GameObject* vehicle);

}  // namespace mission
