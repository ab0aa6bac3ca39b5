/*
 * Pushes a body for a limited time: AddForce adds a counter, and each physics step applies one
 * impulse per counter, advances it and drops it once it reaches 1.
 */
#include "game/stunt/CustomMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"

void CustomMovement::AddForce() { pushes_.push_back(0.f); }

void CustomMovement::fixedUpdate() {
  if (pushes_.empty()) return;
  const float dt = engine::Time::fixedDeltaTime();
  for (float& counter : pushes_) {
    // A 0.02 s step scales the impulse by 1.2, to (0, 2.4, -9.6).
    if (engine::Rigidbody* rb = car_rigid.get())
      rb->addForce(glm::vec3(0, 2, -8) * (dt * 60.f), engine::ForceMode::Impulse);
    // Advances even without a body, so pushes still run out.
    counter += 2 * dt;
  }
  pushes_.erase(std::remove_if(pushes_.begin(), pushes_.end(), [](float c) { return c >= 1; }), pushes_.end());
}

void CustomMovement::reflect(engine::Reflector<CustomMovement>& r) {
  r.field("car_rigid", &CustomMovement::car_rigid).method("AddForce", &CustomMovement::AddForce);
}
REGISTER_COMPONENT(CustomMovement)
