/*
 * Tells whether a sign applies to a vehicle's heading, and exposes the sign's kind to reflection
 * as "traficsign".
 */
#include "game/traffic/SignTriggerObject.h"

#include "engine/reflect/Reflector.h"

bool SignTriggerObject::meantFor(const glm::vec3& vehicleForward) const {
  return glm::dot(transform().forward(), vehicleForward) > 0.f;
}

void SignTriggerObject::reflect(engine::Reflector<SignTriggerObject>& r) {
  r.field("traficsign", &SignTriggerObject::traficsign);
}
REGISTER_COMPONENT(SignTriggerObject)
