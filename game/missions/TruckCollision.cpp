#include "game/missions/TruckCollision.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionRules.h"
#include "game/missions/RewindKeeper.h"

bool TruckCollision::VehicleDropBool = false;
ENGINE_RESET_STATIC(TruckCollision::VehicleDropBool = false);

namespace {
constexpr float kCrashDelay = 3.5f;
}

void TruckCollision::awake() {
  VehicleDropBool = false;
  RewindObjectsTimeKeeper::IndexIcrementBool = false;
  Car2RewindObjectsTimeKeeper::IndexIcrementBool = false;
}

void TruckCollision::touched(std::string_view otherTag) {
  if (GameManagerzz::isPause || GameManagerzz::MissionFailed || GameManagerzz::LevelClear) return;
  if (!RewindObjectsTimeKeeper::IndexIcrementBool && !Car2RewindObjectsTimeKeeper::IndexIcrementBool) return;
  if (VehicleDropBool) return;
  if (!missionrules::registersCrashes(engine::SceneManager::get().activeBuildIndex())) return;
  if (otherTag != "Wall" && otherTag != "Traffic") return;
  setActiveIf(CrashText, true);
  if (!isInvoking("VehicleDrop")) invoke("VehicleDrop", kCrashDelay);
}

void TruckCollision::VehicleDrop() {
  VehicleDropBool = true;
  if (auto* body = getInParent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void TruckCollision::onTriggerEnter(engine::Collider& other) { touched(other.tag()); }
void TruckCollision::onCollisionEnter(const engine::Collision& collision) { touched(collision.gameObject().tag); }

void TruckCollision::reflect(engine::Reflector<TruckCollision>& r) {
  r.field("CrashText", &TruckCollision::CrashText).method("VehicleDrop", &TruckCollision::VehicleDrop);
}
REGISTER_COMPONENT(TruckCollision)
