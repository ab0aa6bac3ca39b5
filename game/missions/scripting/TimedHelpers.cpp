/*
 * Timers and trigger contacts drive these components, which mostly work by switching scene objects
 * on or off. Hide timers are queued while the object is on and cancelled when it goes off, so each
 * showing has its own countdown. The light flashers keep no phase of their own: they read the
 * lights' active state back at each tick, so an outside change carries into the next one. Shared
 * bases hold the behaviour, and the small registered types on top of them supply the fixed
 * durations.
 */
#include "game/missions/scripting/TimedHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"

namespace {
constexpr float kHidingDelay = 5;
constexpr float kSirenEvery = 0.2f;
constexpr float kLightsEvery = 0.1f;

bool on(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
}  // namespace

// ---- messages -------------------------------------------------------------------------

void DisplayMsg::start() { setActiveIf(Msg, false); }

void DisplayMsg::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("PlayerTruck")) return;
  setActiveIf(Msg, true);
  // Destroys this component only, not its object, so later entries no longer show the message.
  engine::Runtime::current().destroy(this);
}

void DisplayMsg::reflect(engine::Reflector<DisplayMsg>& r) { r.field("Msg", &DisplayMsg::Msg); }

// Queues one more call each frame; the earliest one fires first and its SwitchOff() leads to
// onDisable(), which drops the rest. CrashMsgDisable, with 35 tenths, therefore hides 3.5 s after
// its first update.
void SwitchOffWhileActive::update() { invoke("SwitchOff", seconds_); }
void SwitchOffWhileActive::onDisable() { cancelInvoke("SwitchOff"); }
void SwitchOffWhileActive::SwitchOff() { gameObject().setActive(false); }
void SwitchOffWhileActive::reflect(engine::Reflector<SwitchOffWhileActive>& r) {
  r.method("SwitchOff", &SwitchOffWhileActive::SwitchOff);
}

void HideObjectsWithTime::onEnable() { invoke("Hide", Timetohide); }
void HideObjectsWithTime::onDisable() { cancelInvoke("Hide"); }
void HideObjectsWithTime::Hide() { gameObject().setActive(false); }
void HideObjectsWithTime::reflect(engine::Reflector<HideObjectsWithTime>& r) {
  r.field("Timetohide", &HideObjectsWithTime::Timetohide).method("Hide", &HideObjectsWithTime::Hide);
}

void HidingObjects::onEnable() { invoke("Hide", kHidingDelay); }
// Without the cancel an old call would cut a new showing short: shown at 0 s, hidden at 2 s and
// shown again at 4 s, the object would go at 5 s instead of 9 s.
void HidingObjects::onDisable() { cancelInvoke("Hide"); }
void HidingObjects::Hide() { gameObject().setActive(false); }
void HidingObjects::reflect(engine::Reflector<HidingObjects>& r) { r.method("Hide", &HidingObjects::Hide); }

void DestroyAfterStart::start() { engine::Runtime::current().destroy(&gameObject(), seconds_); }
void DestroyAfterStart::reflect(engine::Reflector<DestroyAfterStart>&) {}

// ---- police lights -----------------------------------------------------------------------

void PoliceLightSirens::start() { invokeRepeating("Flash", kSirenEvery, kSirenEvery); }
// One light has to be on for the flashing to run: with both off, neither branch is taken. With
// both on, blue is tested first, so red stays.
void PoliceLightSirens::Flash() {
  if (on(BlueLight)) {
    setActiveIf(RedLight, true);
    setActiveIf(BlueLight, false);
  } else if (on(RedLight)) {
    setActiveIf(RedLight, false);
    setActiveIf(BlueLight, true);
  }
}
void PoliceLightSirens::reflect(engine::Reflector<PoliceLightSirens>& r) {
  r.field("RedLight", &PoliceLightSirens::RedLight)
      .field("BlueLight", &PoliceLightSirens::BlueLight)
      .method("Flash", &PoliceLightSirens::Flash);
}

void ControllingPoliceLights::start() { invokeRepeating("Flash", kLightsEvery, kLightsEvery); }
void ControllingPoliceLights::Flash() {
  // Read before either light changes, because both new states depend on the old one. With both
  // lights off this gives red, so the flashing starts by itself.
  const bool red = on(RedLight);
  setActiveIf(RedLight, !red);
  setActiveIf(BlueLight, red);
}
void ControllingPoliceLights::reflect(engine::Reflector<ControllingPoliceLights>& r) {
  r.field("RedLight", &ControllingPoliceLights::RedLight)
      .field("BlueLight", &ControllingPoliceLights::BlueLight)
      .method("Flash", &ControllingPoliceLights::Flash);
}

// ---- level end -------------------------------------------------------------------------------

void LevelEndTrigger::onTriggerEnter(engine::Collider& other) {
  // Matches the object's exact name, not a tag, so renaming it in the scene stops the level end
  // from coming.
  if (other.gameObject().name != "Anim Enable") return;
  setActiveIf(LevelEnd, true);
  setActiveIf(OilTanker, false);
  setActiveIf(VehicleCamera, false);
  setActiveIf(DrivingCanvas, false);
  setActiveIf(Ring, false);
}
void LevelEndTrigger::reflect(engine::Reflector<LevelEndTrigger>& r) {
  r.field("LevelEnd", &LevelEndTrigger::LevelEnd)
      .field("OilTanker", &LevelEndTrigger::OilTanker)
      .field("VehicleCamera", &LevelEndTrigger::VehicleCamera)
      .field("DrivingCanvas", &LevelEndTrigger::DrivingCanvas)
      .field("Ring", &LevelEndTrigger::Ring);
}

REGISTER_COMPONENT(DisplayMsg)
REGISTER_COMPONENT(CrashMsgDisable)
REGISTER_COMPONENT(DisableExtremeInfo)
REGISTER_COMPONENT(HeadLightDisable)
REGISTER_COMPONENT(HideObjectsWithTime)
REGISTER_COMPONENT(HidingObjects)
REGISTER_COMPONENT(DestroyObject)
REGISTER_COMPONENT(SelfDestroyScript)
REGISTER_COMPONENT(PoliceLightSirens)
REGISTER_COMPONENT(ControllingPoliceLights)
REGISTER_COMPONENT(Levelender)
REGISTER_COMPONENT(Lvlend)
