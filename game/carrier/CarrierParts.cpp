/*
 * Holds the stateless helpers of the carrier components. Progress lives in the caller's marker
 * flags and in the ring image's own fill amount, which the ring functions read back and change by
 * the frame time.
 */
#include "game/carrier/CarrierParts.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/missions/TruckCollision.h"

namespace carrier {

void markerEntered(std::string_view tag, bool& front, bool& back) {
  if (tag == kFrontMarkerTag) front = true;
  if (tag == kBackMarkerTag) back = true;
}

void markerLeft(std::string_view tag, bool& front, bool& back) {
  if (tag == kFrontMarkerTag) front = false;
  if (tag == kBackMarkerTag) back = false;
}

bool crashed() { return TruckCollision::VehicleDropBool; }

bool fillRing(const engine::Ref<engine::Image>& ring, const engine::Ref<engine::GameObject>& ringObject) {
  ringObject->setActive(true);
  // Progress is time, not frames: from 0, four frames of 0.25 s fill the ring. A ring already at 1
  // returns true again on the next call.
  ring->setFillAmount(ring->fillAmount() + engine::Time::deltaTime());
  if (ring->fillAmount() < 1) return false;
  completeRing(ring, ringObject);
  return true;
}

void drainRing(const engine::Ref<engine::Image>& ring, const engine::Ref<engine::GameObject>& ringObject) {
  ring->setFillAmount(ring->fillAmount() - engine::Time::deltaTime());
  if (ring->fillAmount() <= 0) {
    // Sets an overshoot below zero back to exactly 0, so the next fill starts clean.
    ring->setFillAmount(0);
    ringObject->setActive(false);
  }
}

void completeRing(const engine::Ref<engine::Image>& ring, const engine::Ref<engine::GameObject>& ringObject) {
  ring->setFillAmount(1);
  ringObject->setActive(false);
}

void freezeBody(engine::GameObject& car) {
  // An object without a Rigidbody is left as it is.
  if (auto* body = car.getComponent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

float heading(const engine::Transform& t) { return t.localEulerAngles().y; }

bool passesGate(const HeadingGate& gate, float h) {
  if (gate.map == HeadingMap::None) return true;
  // Lets a window span zero: 350 becomes -10, which lies within -20.9 to 20.2, while 180 itself
  // stays 180.
  if (gate.map == HeadingMap::Wrapped && h > 180) h -= 360;
  return gate.low <= h && h <= gate.high;
}

// A quaternion component, not an angle: 90 degrees about x alone gives about 0.707.
float hingeX(const engine::Ref<engine::GameObject>& part) { return part->transform().localRotation().x; }
float hingeY(const engine::Ref<engine::GameObject>& part) { return part->transform().localRotation().y; }

void turnX(const engine::Ref<engine::GameObject>& part, float degrees) { part->transform().rotate({1, 0, 0}, degrees); }

void setActiveRequired(const engine::Ref<engine::GameObject>& go, bool on) { go->setActive(on); }

}  // namespace carrier
