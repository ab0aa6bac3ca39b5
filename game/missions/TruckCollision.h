#pragma once
// The crash watcher on the truck. Its static VehicleDropBool is the crash
// flag of the whole mission: while it is set the mission timer stands still,
// the rewind keepers stop recording and every car's parking progress stops.
// The mission manager clears it at mission start, restart, failure, the
// time-out no button, the rewind resume and on the way to the menu.
//
// A touch of a "Wall" or "Traffic" object counts as a crash only in gameplay
// scenes at build position 35 and above, while no screen holds the mission,
// once a rewind keeper has filled its buffer (so there is motion to rewind
// to): the crash text comes up and 3.5 s later the flag is set and the truck
// is frozen where it stands. The crash panel says what was hit
// (`CrashReasonText`, when the panel has one): a car of the traffic, or the
// kind of obstacle its name tells.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Text;
}  // namespace engine

class TruckCollision : public engine::Component {
 public:
  static bool VehicleDropBool;
  engine::Ref<engine::GameObject> CrashText;
  engine::Ref<engine::Text> CrashReasonText;

  // What touching an object with this tag (and name) does.
  void touched(std::string_view otherTag, std::string_view otherName = {});
  // The reason line for a crash into that object: "You hit a car".
  static std::string crashReason(std::string_view otherTag, std::string_view otherName);
  // Timed call: the crash is registered.
  void VehicleDrop();

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<TruckCollision>& r);
};
