#pragma once
// The loaded carrier as the player's vehicle. In a delivery level the loading
// rig's truck is scenery: the cars drive onto it while it stands still. When
// the last car is aboard, its hand-over switches on this object: a drivable
// copy of the truck standing where it stands, ramp and deck closed, both cars
// on its decks. The copy puts the standing truck and the loading camera away,
// shows its own vehicle camera and starts its engine; the player then drives
// it to the destination, where the level's parking check waits.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class CarrierDriveAway : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> SwitchOff;  // the standing truck, the loading camera
  engine::Ref<engine::GameObject> DriveCamera;             // the copy's own vehicle camera

  void onEnable() override;
  static void reflect(engine::Reflector<CarrierDriveAway>& r);
};
