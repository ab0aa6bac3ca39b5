#include "game/missions/DrivingHud.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionRules.h"
#include "game/missions/TruckCollision.h"
#include "game/shell/Keys.h"

void EngineStartButton::StartEngine() {
  engine::VehicleController* v = engine::VehicleController::active();
  if (!v) return;  // no vehicle out yet (an opening still plays): the hint stays
  v->startEngine();
  setActiveIf(Hint, false);
}

void EngineStartButton::reflect(engine::Reflector<EngineStartButton>& r) {
  r.field("Hint", &EngineStartButton::Hint).method("StartEngine", &EngineStartButton::StartEngine);
}
REGISTER_COMPONENT(EngineStartButton)

void SteeringWheelView::update() {
  setActiveIf(Wheel, keys::ControlSelect.get() == missionrules::kSteeringScheme);
}

void SteeringWheelView::reflect(engine::Reflector<SteeringWheelView>& r) {
  r.field("Wheel", &SteeringWheelView::Wheel);
}
REGISTER_COMPONENT(SteeringWheelView)

void RewindPanel::update() { setActiveIf(RewindControls, TruckCollision::VehicleDropBool); }

void RewindPanel::Play() {
  if (GameManagerzz::gm) GameManagerzz::gm->DElayPlay();
  if (auto* body = getInParent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::None;
  gameObject().setActive(false);
}

void RewindPanel::Restart() {
  if (GameManagerzz::gm) GameManagerzz::gm->RestartLevel();
}

void RewindPanel::reflect(engine::Reflector<RewindPanel>& r) {
  r.field("RewindControls", &RewindPanel::RewindControls)
      .method("Play", &RewindPanel::Play)
      .method("Restart", &RewindPanel::Restart);
}
REGISTER_COMPONENT(RewindPanel)
