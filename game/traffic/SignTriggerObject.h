#pragma once
// A sign beside the road: sits on a trigger volume tagged "Arrow" whose
// forward direction is the direction of travel the sign is meant for.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/traffic/TrafficSign.h"

namespace engine {
template <class T>
class Reflector;
}

class SignTriggerObject : public engine::Component {
 public:
  TrafficSign traficsign = TrafficSign::Right;

  // True when a vehicle heading along `vehicleForward` drives past the sign
  // the way it is meant for (a positive dot product with the trigger's forward).
  bool meantFor(const glm::vec3& vehicleForward) const;

  SignTriggerObject() { skipFrameCalls(); }
  static void reflect(engine::Reflector<SignTriggerObject>& r);
};
