#pragma once
// What the truck missions need of the forklift's controller: whether a load
// is on the forks (CarpickUp) and the static switch saying a forklift is the
// player's vehicle (forkLiftControl). The fork's joysticks, limits and
// pick-up rules build on this class in the machinery code.
#include "engine/core/Component.h"
#include "engine/reflect/Reflector.h"

class LifterController : public engine::Component {
 public:
  static bool forkLiftControl;  // a forklift is the player's vehicle
  bool CarpickUp = false;       // a load has been picked up

  void awake() override { forkLiftControl = true; }
  static void reflect(engine::Reflector<LifterController>& r);
};
