/*
 * Turns gate contacts into a count and the count into traffic changes, with the level differences
 * read from the row given to the constructor. The trigger callbacks filter by direction and tag,
 * passed() counts the gate, and applyStep() acts on the number, called from passed() for one-shot
 * rows and from update() for every-frame rows. Gates carry no number, so the order of driving
 * through them picks the wave, and the array order in the scene picks the vehicle.
 */
#include "game/missions/scripting/TruckStartGates.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"

namespace {
constexpr float kFreezeDelay = 3.5f;
constexpr const char* kGateTag = "TruckStart";

// Entry i of a scene array, or nothing when the scene gives fewer.
template <class T>
T* entry(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
void enable(engine::Component* driver) {
  if (driver) driver->setEnabled(true);
}
}  // namespace

void TruckStartGate::start() {
  if (row_.freezesBodies) invoke("FreezeCars", kFreezeDelay);
}

void TruckStartGate::FreezeCars() {
  for (auto& body : CarsRigibody)
    if (body) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void TruckStartGate::update() {
  if (row_.everyFrame) applyStep(counter);
}

void TruckStartGate::onTriggerEnter(engine::Collider& other) {
  if (row_.advancesOn == GatePass::Enter && other.gameObject().compareTag(kGateTag)) passed(other.gameObject());
}

void TruckStartGate::onTriggerExit(engine::Collider& other) {
  if (row_.advancesOn == GatePass::Leave && other.gameObject().compareTag(kGateTag)) passed(other.gameObject());
}

void TruckStartGate::passed(engine::GameObject& gate) {
  if (row_.allStraightEachPass)
    for (auto& driver : StraightCars) enable(driver.get());
  // Kept gates skip the duplicate check and applyStep(), so the count rises with each reported
  // contact.
  if (row_.keepsGate) {
    ++counter;
    return;
  }
  // A destroyed gate lingers until the end of the frame, and a vehicle with
  // several colliders reports it once per collider: it counts once.
  std::erase_if(counted_, [](const engine::Ref<engine::GameObject>& g) { return !g; });
  if (std::find(counted_.begin(), counted_.end(), &gate) != counted_.end()) return;
  counted_.push_back(&gate);
  ++counter;
  engine::Runtime::current().destroy(&gate);
  if (!row_.everyFrame) applyStep(counter);
}

void TruckStartGate::applyStep(int step) {
  // Steps a row leaves out are 0, so without this return a count of 0 would match them and switch
  // the plane on and the traffic off before the first gate.
  if (step <= 0) return;
  if (step <= row_.driverSteps) {
    enable(entry(AICars, step - 1));
    // Body and driver share one index, so CarsRigibody must be in the same order as AICars.
    if (row_.freezesBodies)
      if (auto* body = entry(CarsRigibody, step - 1)) body->constraints = engine::RigidbodyConstraints::None;
  }
  if (step == row_.groupStep)
    for (int i = 0; i < row_.groupCount; ++i) enable(entry(AICars, row_.groupFirst + i));
  if (step == row_.planeStep) setActiveIf(TrafficPlane, true);
  if (step == row_.trafficOffStep) setActiveIf(TrafficCars, false);
  // In the level 13 row, steps 10, 11 and 12 enable straight drivers 0, 1 and 2; step 10 also
  // switches the traffic off, and from 13 on nothing matches.
  if (row_.straightCount > 0 && step >= row_.straightFirstStep && step < row_.straightFirstStep + row_.straightCount)
    enable(entry(StraightCars, step - row_.straightFirstStep));
}

void TruckStartGate::reflect(engine::Reflector<TruckStartGate>& r) {
  r.field("AICars", &TruckStartGate::AICars)
      .field("StraightCars", &TruckStartGate::StraightCars)
      .field("CarsRigibody", &TruckStartGate::CarsRigibody)
      .field("TrafficPlane", &TruckStartGate::TrafficPlane)
      .field("TrafficCars", &TruckStartGate::TrafficCars)
      .field("counter", &TruckStartGate::counter)
      .method("FreezeCars", &TruckStartGate::FreezeCars);
}

REGISTER_COMPONENT(TruckStart)
REGISTER_COMPONENT(TruckStartLevel8)
REGISTER_COMPONENT(TruckStartLevel11)
REGISTER_COMPONENT(TruckStartLevel13)
REGISTER_COMPONENT(TruckStartLevel15)
REGISTER_COMPONENT(TruckStartLevel17)
REGISTER_COMPONENT(TruckStartLevel18)
REGISTER_COMPONENT(TruckStartLevel19)
REGISTER_COMPONENT(TruckStartLevel25)
