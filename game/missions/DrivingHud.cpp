/*
 * Keeps the driving screen in step with the vehicle in use. The engine hint, steering wheel and
 * speedometer ask for the active vehicle each frame instead of holding one, so a change of vehicle
 * needs no notice, and each has a set display for when there is none. Control flows back through
 * the buttons: StartEngine acts on the vehicle, and RewindPanel on the mission manager and the
 * body above it. DrivingKeyBindings works once, at start.
 */
#include "game/missions/DrivingHud.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionRules.h"
#include "game/missions/TruckCollision.h"
#include "game/shell/DrivingKeys.h"
#include "game/shell/Keys.h"

void EngineStartButton::StartEngine() {
  engine::VehicleController* v = engine::VehicleController::active();
  if (!v) return;  // no vehicle out yet (an opening still plays): the hint stays
  v->startEngine();
  setActiveIf(Hint, false);
}

void EngineStartButton::lateUpdate() {
  // The hint's look (its panel and children) follows whether the player could drive now.
  engine::VehicleController* v = engine::VehicleController::active();
  // All of these must hold: a vehicle is out, it is controllable, control is allowed globally, and
  // its engine is off.
  const bool due = v && v->controllable && engine::VehicleController::canControl && !v->engineRunning();
  // Only the image and the children are switched. The object itself stays active, because it must
  // keep getting lateUpdate to bring the hint back.
  if (auto* panel = gameObject().getComponent<engine::Image>()) panel->setEnabled(due);
  for (auto& child : gameObject().children()) child->setActive(due);
}

void EngineStartButton::reflect(engine::Reflector<EngineStartButton>& r) {
  r.field("Hint", &EngineStartButton::Hint).method("StartEngine", &EngineStartButton::StartEngine);
}
REGISTER_COMPONENT(EngineStartButton)

void SteeringWheelView::update() {
  // Read every frame, so a change of control scheme during play takes effect without a reload.
  setActiveIf(Wheel, keys::ControlSelect.get() == missionrules::kSteeringScheme);
  if (!Wheel) return;
  if (auto* wheel = Wheel->getComponent<engine::SteeringWheel>()) {
    engine::VehicleController* v = engine::VehicleController::active();
    // With no vehicle the wheel is shown centred.
    wheel->showTurn(v ? v->steer() : 0.f);
  }
}

void DrivingKeyBindings::start() {
  drivingkeys::apply();
  // An explicit stack walks this object and all its descendants, so buttons at any depth are
  // reached.
  std::vector<engine::GameObject*> pending{&gameObject()};
  while (!pending.empty()) {
    engine::GameObject* go = pending.back();
    pending.pop_back();
    // Buttons without a key stay without one. The mapped key overwrites the old one, so a second
    // walk would look up the mapped key instead of the one first set.
    if (auto* button = go->getComponent<engine::Button>(); button && !button->key.empty())
      button->key = drivingkeys::keyFor(button->key);
    for (auto& child : go->children()) pending.push_back(child.get());
  }
}

void DrivingKeyBindings::reflect(engine::Reflector<DrivingKeyBindings>&) {}
REGISTER_COMPONENT(DrivingKeyBindings)

const char* Speedometer::driveLetter(int gear, bool engineRunning) {
  // The engine test comes first: gear 3 reads N with the engine off and D with it running, while
  // gear -1 then reads R.
  if (!engineRunning || gear == 0) return "N";
  return gear < 0 ? "R" : "D";
}

void Speedometer::update() {
  engine::VehicleController* v = engine::VehicleController::active();
  // Rounded to the nearest whole number, so 49.6 shows as 50 where a plain cast would give 49; no
  // vehicle shows 0.
  if (SpeedText) SpeedText->setText(std::to_string(v ? static_cast<int>(std::lround(v->speed())) : 0));
  if (GearText) GearText->setText(driveLetter(v ? v->gear() : 0, v && v->engineRunning()));
}

void Speedometer::reflect(engine::Reflector<Speedometer>& r) {
  r.field("SpeedText", &Speedometer::SpeedText).field("GearText", &Speedometer::GearText);
}
REGISTER_COMPONENT(Speedometer)

void SteeringWheelView::reflect(engine::Reflector<SteeringWheelView>& r) {
  r.field("Wheel", &SteeringWheelView::Wheel);
}
REGISTER_COMPONENT(SteeringWheelView)

void RewindPanel::update() { setActiveIf(RewindControls, TruckCollision::VehicleDropBool); }

void RewindPanel::Play() {
  if (GameManagerzz::gm) GameManagerzz::gm->DElayPlay();
  // Lifts all constraints so the body can move again; the search goes up from this panel and may
  // find none.
  if (auto* body = getInParent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::None;
  // Hidden last, once play has resumed and the body is free.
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
