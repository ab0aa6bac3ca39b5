/*
 * Turns trigger volumes on the parking course into short on-screen hints. Entering a tagged volume
 * switches its hint on and destroys the volume; update then notices the active hint and schedules
 * the method that hides it. The hint objects are looked up by name both in awake and in start, so
 * they are normally in place before the first trigger. The hide methods are called by their
 * registered names.
 */
#include "game/parking/ParkingCarCheckpoints.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"

namespace {
constexpr float kDialogueSeconds = 3.5f;
constexpr float kReverseImageSeconds = 3.f;

// A vehicle made from a template cannot point into the scene: it finds the
// scene's dialogues by their names (they wait switched off).
void findIfUnset(engine::Ref<engine::GameObject>& slot, const char* name) {
  // A reference that is already set is kept, so the second search from start fills only what awake
  // did not find.
  if (slot) return;
  engine::GameObject* found = nullptr;
  engine::Runtime::current().forEachObject([&](engine::GameObject& go) {
    // The walk over the objects is not cut short; the test on found makes the first match win when
    // several share the name.
    if (!found && go.name == name) found = &go;
  });
  // With no match the slot stays empty, and the later uses skip it.
  slot = found;
}
}  // namespace

// Found when made: a vehicle spawned inside a note's volume hears of it in
// its first physics step, before its own start.
void ParkingCarCheckpoints::awake() { findDialogues(); }
void ParkingCarCheckpoints::start() { findDialogues(); }

void ParkingCarCheckpoints::findDialogues() {
  findIfUnset(ParkForwardModeDialogue, "ParkForwardModeDialogue");
  findIfUnset(ParkReverseModeDialogue, "ParkReverseModeDialogue");
  findIfUnset(ReverseImage, "ReverseImage");
}

// Tags are tried in order and at most one branch runs; a volume with another tag is left alone.
void ParkingCarCheckpoints::onTriggerEnter(engine::Collider& other) {
  engine::GameObject* zone = &other.gameObject();
  if (other.compareTag("ParkingCheckPoint")) {
    engine::destroy(zone);
  } else if (other.compareTag("ParkForwardMode")) {
    setActiveIf(ParkForwardModeDialogue, true);
    engine::destroy(zone);
  } else if (other.compareTag("ParkReverseMode")) {
    setActiveIf(ParkReverseModeDialogue, true);
    engine::destroy(zone);
  } else if (other.compareTag("ParkReverseModeMsg")) {
    setActiveIf(ReverseImage, true);
    engine::destroy(zone);
  }
}

void ParkingCarCheckpoints::update() {
  // Looks at whether the hint is active, not at who showed it, so one switched on elsewhere is
  // timed as well. The isInvoking test keeps a single hide pending; without it every frame would
  // queue another. Shown at 10 s, a dialogue goes at about 13.5 s.
  auto hideLater = [this](const engine::Ref<engine::GameObject>& shown, const char* hide, float seconds) {
    if (shown && shown->activeSelf() && !isInvoking(hide)) invoke(hide, seconds);
  };
  hideLater(ParkForwardModeDialogue, "HideForwardDialogue", kDialogueSeconds);
  hideLater(ParkReverseModeDialogue, "HideReverseDialogue", kDialogueSeconds);
  hideLater(ReverseImage, "HideReverseImage", kReverseImageSeconds);
}

void ParkingCarCheckpoints::HideForwardDialogue() { setActiveIf(ParkForwardModeDialogue, false); }
void ParkingCarCheckpoints::HideReverseDialogue() { setActiveIf(ParkReverseModeDialogue, false); }
void ParkingCarCheckpoints::HideReverseImage() { setActiveIf(ReverseImage, false); }

void ParkingCarCheckpoints::reflect(engine::Reflector<ParkingCarCheckpoints>& r) {
  // The method names registered here must stay the same as the strings update hands to invoke.
  r.field("ParkForwardModeDialogue", &ParkingCarCheckpoints::ParkForwardModeDialogue)
      .field("ParkReverseModeDialogue", &ParkingCarCheckpoints::ParkReverseModeDialogue)
      .field("ReverseImage", &ParkingCarCheckpoints::ReverseImage)
      .method("HideForwardDialogue", &ParkingCarCheckpoints::HideForwardDialogue)
      .method("HideReverseDialogue", &ParkingCarCheckpoints::HideReverseDialogue)
      .method("HideReverseImage", &ParkingCarCheckpoints::HideReverseImage);
}
REGISTER_COMPONENT(ParkingCarCheckpoints)
