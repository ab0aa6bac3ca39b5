/*
 * Reacts to the trigger volumes the truck drives into. A finish volume locks the controls and
 * starts a timed routine that fades out, hands over to the manager's current transport level and
 * fades back in; a road sign is passed on to the interface's sign manager. The managers are
 * reached through their static instances, and a missing one skips its step.
 */
#include "game/animalrescue/DrivePlayerController.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleController.h"
#include "game/animalrescue/GameManagerRescue.h"
#include "game/animalrescue/TransportLevel.h"
#include "game/animalrescue/UIFader.h"
#include "game/animalrescue/UiManagerRescue.h"
#include "game/traffic/TraficSignManager.h"

namespace {}  // namespace

void DrivePlayerController::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  if (zone.tag == "Finish") {
    zone.setActive(false);
    if (p_rigid) p_rigid->angularDrag = kArrivalAngularDrag;
    if (GameManagerRescue* gm = GameManagerRescue::Instance; gm && gm->driveController)
      gm->driveController->setActive(false);
    // canControl is static, so this shuts off driving for the controller class as a whole, not
    // just for this truck.
    engine::VehicleController::canControl = false;
    arrived_ = true;
    startRoutine(arrive());
  } else if (zone.tag == "Arrow") {
    if (UiManagerRescue* ui = UiManagerRescue::Instance; ui && ui->signManager)
      ui->signManager->signPassed(zone, transform());
  }
}

// The level takes over 1.0 s after the trigger: 0.2 s before the fade starts and 0.8 s for the
// screen to darken. The fade in runs even without a level, so the player is not left in the dark.
engine::Routine DrivePlayerController::arrive() {
  co_await engine::wait(kBeforeFade);
  FadeOut();
  co_await engine::wait(kDark);
  GameManagerRescue* gm = GameManagerRescue::Instance;
  if (TransportLevel* level = gm ? gm->currentTransportLevel.get() : nullptr) level->OnArrivalAtDestination();
  else engine::Log::info("The rescue truck reached the finish, but no transport level is running");
  FadeIn();
}

void DrivePlayerController::FadeIn() { rescue::fadeIn(); }
void DrivePlayerController::FadeOut() { rescue::fadeOut(); }
void DrivePlayerController::FadeInOut() { rescue::fadeInOut(); }

void DrivePlayerController::reflect(engine::Reflector<DrivePlayerController>& r) {
  using T = DrivePlayerController;
  r.field("p_rigid", &T::p_rigid)
      .method("FadeIn", &T::FadeIn)
      .method("FadeOut", &T::FadeOut)
      .method("FadeInOut", &T::FadeInOut);
}
REGISTER_COMPONENT(DrivePlayerController)
