/*
 * Handles a trailer hitch and a randomly drawn sky, two components that share no state. The hitch
 * tracks the loose trailer's heading every frame, tests it when the truck enters the volume, and
 * on the button's tap swaps the trailers, frees the camera and then destroys its own object. The
 * sky waits a moment after start, draws a number, and copies the matching colours into the scene's
 * active settings. Both rely on timed calls whose names are registered in reflect().
 */
#include "game/missions/guidance/LevelProps.h"

#include <random>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/missions/GameManagerzz.h"

namespace {
constexpr float kHitchWindow = 20;  // degrees either side of the trailer's heading
constexpr float kChainGoesAfter = 0.5f;
constexpr float kSkyDrawDelay = 0.1f;
constexpr int kSkies = 7;
constexpr int kNoSkyYet = 150;
}  // namespace

// ---- the trailer hitch ----------------------------------------------------------------

void TraileChainScript::start() {
  setActiveIf(ChainTrailerBtn, false);
  setActiveIf(MoveForwardMsg, false);
  setActiveIf(LevelClearCollider, false);
  setActiveIf(CamTarget, false);
}

void TraileChainScript::update() {
  if (!ChainVehicle) return;
  // A trailer heading of 90 degrees gives a window of 70 to 110, so a VehicleFixedValue of 100
  // fits. Until the first update with a ChainVehicle both limits are 0, and the strict comparison
  // in onTriggerEnter then lets nothing through.
  const float yaw = ChainVehicle->transform().eulerAngles().y;
  windowLow_ = yaw - kHitchWindow;
  windowHigh_ = yaw + kHitchWindow;
}

void TraileChainScript::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("PlayerTruck")) return;
  // The heading is tested once, on entry; a trailer that comes into line later needs the truck to
  // drive in again.
  if (windowLow_ < VehicleFixedValue && VehicleFixedValue < windowHigh_) setActiveIf(ChainTrailerBtn, true);
}

void TraileChainScript::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("PlayerTruck")) setActiveIf(ChainTrailerBtn, false);
}

void TraileChainScript::ChainTrailerBtn_Click() {
  setActiveIf(TempTrailerVehicle, false);
  if (TrailerVehicle) {
    // The hitched trailer takes over the loose one's pose before it is switched on, so it first
    // appears where the loose one stood. ChainVehicle is switched off further down, after its pose
    // has been read.
    if (ChainVehicle)
      TrailerVehicle->transform().setPositionAndRotation(ChainVehicle->transform().position(),
                                                         ChainVehicle->transform().rotation());
    TrailerVehicle->setActive(true);
  }
  // The camera leaves its parent before the follow component takes over, so the two do not both
  // move it.
  if (CarCamera) CarCamera->transform().setParent(nullptr, true);
  if (CarCameraFollow) CarCameraFollow->setEnabled(true);
  setActiveIf(CamTarget, true);
  setActiveIf(MoveForwardMsg, true);
  setActiveIf(LevelClearCollider, true);
  setActiveIf(ChainVehicle, false);
  setActiveIf(ChainTrailerBtn, false);
  // The whole object goes, this component with it, half a second after the tap.
  invoke("DestroyChain", kChainGoesAfter);
}

void TraileChainScript::CamChange() { setActiveIf(CamTarget, true); }

void TraileChainScript::DestroyChain() { engine::Runtime::current().destroy(&gameObject()); }

void TraileChainScript::reflect(engine::Reflector<TraileChainScript>& r) {
  r.field("ChainVehicle", &TraileChainScript::ChainVehicle)
      .field("TrailerVehicle", &TraileChainScript::TrailerVehicle)
      .field("TempTrailerVehicle", &TraileChainScript::TempTrailerVehicle)
      .field("VehicleFixedValue", &TraileChainScript::VehicleFixedValue)
      .field("ChainTrailerBtn", &TraileChainScript::ChainTrailerBtn)
      .field("MoveForwardMsg", &TraileChainScript::MoveForwardMsg)
      .field("LevelClearCollider", &TraileChainScript::LevelClearCollider)
      .field("CarCamera", &TraileChainScript::CarCamera)
      .field("CarCameraFollow", &TraileChainScript::CarCameraFollow)
      .field("CamTarget", &TraileChainScript::CamTarget)
      .method("ChainTrailerBtn_Click", &TraileChainScript::ChainTrailerBtn_Click)
      .method("CamChange", &TraileChainScript::CamChange)
      .method("DestroyChain", &TraileChainScript::DestroyChain);
}
REGISTER_COMPONENT(TraileChainScript)

// ---- the random sky ---------------------------------------------------------------------

int RandomSkyScript::LastSavedCheckPoint = kNoSkyYet;

void RandomSkyScript::start() {
  // 150 lies outside the draw's range of 0 to 6, so the first draw after a start is always
  // accepted, even if it repeats the sky of the previous level. The static is shared by all
  // instances.
  LastSavedCheckPoint = kNoSkyYet;
  invoke("ChooseSky", kSkyDrawDelay);
}

void RandomSkyScript::ChooseSky() {
  // Seeded once and kept between calls, so later draws continue one sequence.
  static std::mt19937 generator{std::random_device{}()};
  const int sky = std::uniform_int_distribution<int>(0, kSkies - 1)(generator);
  // A repeat, one chance in seven once a sky is recorded, changes nothing and tries again 0.1 s
  // later.
  if (sky == LastSavedCheckPoint) {
    invoke("ChooseSky", kSkyDrawDelay);
    return;
  }
  LastSavedCheckPoint = sky;
  setActiveIf(Water, sky == 0);
  setActiveIf(mountains, sky == 0);
  // With fewer than seven skyboxes, or an empty slot, the draw still counts: the number is
  // recorded and the water and mountains are already set, but the colours stay as they were.
  if (sky >= static_cast<int>(skyboxes.size()) || !skyboxes[sky]) return;
  engine::RenderSettings* lit = engine::Runtime::current().system<engine::RenderSystem>().settings();
  if (!lit) return;
  // Values are copied out of a const reference, so the stored sky stays unchanged for the next
  // draw.
  const engine::RenderSettings& from = *skyboxes[sky];
  lit->skyColor = from.skyColor;
  lit->horizonColor = from.horizonColor;
  lit->groundColor = from.groundColor;
  lit->ambientLight = from.ambientLight;
  lit->fogColor = from.fogColor;
}

void RandomSkyScript::reflect(engine::Reflector<RandomSkyScript>& r) {
  r.field("skyboxes", &RandomSkyScript::skyboxes)
      .field("Water", &RandomSkyScript::Water)
      .field("mountains", &RandomSkyScript::mountains)
      .method("ChooseSky", &RandomSkyScript::ChooseSky);
}
REGISTER_COMPONENT(RandomSkyScript)
