/*
 * Turns contact with walls and traffic into a delayed crash. Trigger and collision events both go
 * through touched, which filters them, shows the reason and schedules VehicleDrop. When that runs,
 * it sets the shared crash flag and freezes the body, and the object keepers stop recording at
 * that moment. The keepers in turn control this class, because no contact counts until one of
 * their buffers has filled.
 */
#include "game/missions/TruckCollision.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionRules.h"
#include "game/missions/RewindKeeper.h"

bool TruckCollision::VehicleDropBool = false;
ENGINE_RESET_STATIC(TruckCollision::VehicleDropBool = false);

namespace {
// The keepers go on recording through this delay, so the samples end with the 3.5 seconds after
// the contact, not at the contact itself.
constexpr float kCrashDelay = 3.5f;
}

void TruckCollision::awake() {
  // The flags are static and outlive a scene, so they are cleared for each new truck; otherwise an
  // earlier crash would stop the recording and block new crashes.
  VehicleDropBool = false;
  RewindObjectsTimeKeeper::IndexIcrementBool = false;
  Car2RewindObjectsTimeKeeper::IndexIcrementBool = false;
}

std::string TruckCollision::crashReason(std::string_view otherTag, std::string_view otherName) {
  // The tag is tested before the name, so a traffic object called "Cone" still reads as a car.
  if (otherTag == "Traffic") return "You hit a car";
  // Obstacles by the word their name starts with; anything else is a wall.
  static constexpr std::pair<std::string_view, std::string_view> kObstacles[] = {{"RoadBlock", "a road block"},
                                                                                 {"Barrier", "a barrier"},
                                                                                 {"Cone", "a traffic cone"},
                                                                                 {"RoadWorks", "the road works"},
                                                                                 {"Block", "a road block"}};
  // The comparison is a case-sensitive prefix match: "Cone (3)" gives "You hit a traffic cone",
  // while "RedCone" falls through to the wall text. Names shorter than the word simply do not
  // match.
  for (const auto& [word, what] : kObstacles)
    if (otherName.substr(0, word.size()) == word) return "You hit " + std::string(what);
  return "You hit a wall";
}

void TruckCollision::touched(std::string_view otherTag, std::string_view otherName) {
  if (GameManagerzz::isPause || GameManagerzz::MissionFailed || GameManagerzz::LevelClear) return;
  // Either keeper's full buffer is enough, so there is a full stretch of motion to rewind through
  // before a crash can happen.
  if (!RewindObjectsTimeKeeper::IndexIcrementBool && !Car2RewindObjectsTimeKeeper::IndexIcrementBool) return;
  if (VehicleDropBool) return;
  if (!missionrules::registersCrashes(engine::SceneManager::get().activeBuildIndex())) return;
  if (otherTag != "Wall" && otherTag != "Traffic") return;
  if (CrashReasonText) CrashReasonText->setText(crashReason(otherTag, otherName));
  setActiveIf(CrashText, true);
  // Further contacts during the delay may change the reason text but do not restart the countdown.
  // The string matches the name registered in reflect, so rename them together.
  if (!isInvoking("VehicleDrop")) invoke("VehicleDrop", kCrashDelay);
}

void TruckCollision::VehicleDrop() {
  VehicleDropBool = true;
  // The body is looked for through the parents, so this component can sit on a child collider of
  // the truck.
  if (auto* body = getInParent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void TruckCollision::onTriggerEnter(engine::Collider& other) { touched(other.tag(), other.gameObject().name); }
void TruckCollision::onCollisionEnter(const engine::Collision& collision) {
  touched(collision.gameObject().tag, collision.gameObject().name);
}

void TruckCollision::reflect(engine::Reflector<TruckCollision>& r) {
  r.field("CrashText", &TruckCollision::CrashText)
      .field("CrashReasonText", &TruckCollision::CrashReasonText)
      .method("VehicleDrop", &TruckCollision::VehicleDrop);
}
REGISTER_COMPONENT(TruckCollision)
