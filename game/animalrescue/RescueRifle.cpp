/*
 * Gives the tutorial code the current manager's rifle events and laser, looked up afresh at each
 * call so that no pointer to the rig is kept here.
 */
#include "game/animalrescue/RescueRifle.h"

#include "engine/kits/Rifle.h"
#include "engine/kits/RifleLaser.h"
#include "game/animalrescue/GameManagerRescue.h"

namespace rescue {

namespace {
engine::RifleRig* rig() {
  GameManagerRescue* gm = GameManagerRescue::Instance;
  return gm ? gm->fpsInputController.get() : nullptr;
}
}  // namespace

engine::Event<>* rifleZoomEvent() {
  engine::RifleRig* r = rig();
  // Points into the rig, so it must not be used after the rig is gone.
  return r ? &r->onZoom : nullptr;
}

engine::Event<>* rifleShootEvent() {
  engine::RifleRig* r = rig();
  return r ? &r->onShoot : nullptr;
}

void disableLaser() {
  if (GameManagerRescue* gm = GameManagerRescue::Instance; gm && gm->laserpoint) gm->laserpoint->setEnabled(false);
}

}  // namespace rescue
