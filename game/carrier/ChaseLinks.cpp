/*
 * Passes a scene's chase references on to the GameManagerzz and forwards three calls to it.
 * start() copies over only what is set here, and each operation finds the manager afresh, doing
 * nothing when there is none.
 */
#include "game/carrier/ChaseLinks.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/GameManagerzz.h"

// The static instance wins; the search runs only while it is null, and its result isn't kept.
GameManagerzz* ManagerChaseLinks::manager() const {
  if (GameManagerzz::gm) return GameManagerzz::gm;
  return engine::Runtime::current().findObjectOfType<GameManagerzz>();
}

void ManagerChaseLinks::start() {
  GameManagerzz* gm = manager();
  if (!gm) return;
  // An empty list or unset reference leaves the manager's own value standing, so a scene needs to
  // fill in only what differs.
  if (!PoliceCars.empty()) gm->PoliceCars = PoliceCars;
  if (Player) gm->Player = Player;
  if (CarParkPoint2) gm->CarParkPoint2 = CarParkPoint2;
  if (SecondCarMaterial) gm->SecondCarMaterial = SecondCarMaterial;
  if (!secondCarColor.empty()) gm->secondCarColor = secondCarColor;
}

void ManagerChaseLinks::ShowPoliceCars() {
  if (GameManagerzz* gm = manager()) gm->ShowPoliceCars();
}

void ManagerChaseLinks::HidePoliceCars() {
  if (GameManagerzz* gm = manager()) gm->HidePoliceCars();
}

void ManagerChaseLinks::ShowPlayerHealth() {
  if (GameManagerzz* gm = manager()) gm->ShowPlayerHealth();
}

void ManagerChaseLinks::reflect(engine::Reflector<ManagerChaseLinks>& r) {
  using T = ManagerChaseLinks;
  r.field("PoliceCars", &T::PoliceCars)
      .field("Player", &T::Player)
      .field("CarParkPoint2", &T::CarParkPoint2)
      .field("SecondCarMaterial", &T::SecondCarMaterial)
      .field("secondCarColor", &T::secondCarColor)
      .method("ShowPoliceCars", &T::ShowPoliceCars)
      .method("HidePoliceCars", &T::HidePoliceCars)
      .method("ShowPlayerHealth", &T::ShowPlayerHealth);
}
REGISTER_COMPONENT(ManagerChaseLinks)
