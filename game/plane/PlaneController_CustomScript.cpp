/*
 * Runs the flight level from its first point to one of two endings. Trigger contacts with the lit
 * point advance counter, and passing the last one starts the ending() routine, which plays the
 * landing and shows the complete dialogue. Touching rocks, as a collision or a trigger, goes to
 * crash(), which stops a running ending and brings up the fail dialogue after a delay. The flags
 * ending_ and crashed_ keep later contacts from counting again.
 */
#include "game/plane/PlaneController_CustomScript.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Reflector.h"
#include "game/ads/AdCalls.h"
#include "game/missions/GameManagerzz.h"
#include "game/shell/Keys.h"

namespace {
bool on(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

void PlaneController_CustomScript::start() { game::ads::hideLargeBanner(); }

void PlaneController_CustomScript::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject().tag == "Rocks") crash();
}

void PlaneController_CustomScript::crash() {
  // Several colliders can report the rocks, but only the first contact counts.
  if (crashed_) return;
  crashed_ = true;
  // Non-zero only while ending() is under way, since the routine clears it at its end.
  if (endingRoutine_) {
    stopRoutine(endingRoutine_);
    engine::setActiveIf(BlackScreen, false);  // it would cover the fail screen
  }
  endingRoutine_ = 0;
  engine::setActiveIf(PlaneUI, false);
  engine::setActiveIf(FireExplosion, true);
  invoke("ShowFail", kFailDelay);
}

void PlaneController_CustomScript::ShowFail() {
  if (GameManagerzz* gm = GameManagerzz::gm) engine::setActiveIf(gm->LevelFailDialogue, true);
  // Time stops only here, after the delay, so the explosion has its half second to play.
  engine::Time::setTimeScale(0);
}

void PlaneController_CustomScript::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == "Rocks") {
    crash();
    return;
  }
  // The ending_ and crashed_ tests come before counter is touched, so no point counts once either
  // outcome has begun.
  if (other.name() != "PlanePt" || ending_ || crashed_ || !isLitPoint(other.gameObject())) return;
  // Swaps whichever star effect is on for the other. If neither is on, both stay off.
  if (on(StarPrtcl)) {
    engine::setActiveIf(StarPrtcl, false);
    engine::setActiveIf(StarPrtcl2, true);
  } else if (on(StarPrtcl2)) {
    engine::setActiveIf(StarPrtcl, true);
    engine::setActiveIf(StarPrtcl2, false);
  }
  ++counter;
  // With three points, the third pass makes counter 3 and starts the ending. Returning here also
  // keeps PlanePts[counter] below within the list.
  if (counter >= static_cast<int>(PlanePts.size())) {
    ending_ = true;
    endingRoutine_ = startRoutine(ending());
    return;
  }
  other.gameObject().setActive(false);
  engine::setActiveIf(PlanePts[counter], true);
}

// With no list of points every point counts (the first one ends the flight).
bool PlaneController_CustomScript::isLitPoint(const engine::GameObject& point) const {
  if (PlanePts.empty()) return true;
  // The range is checked first because counter is a registered field and may not start at 0. The
  // point must be the very object in the list, not just share its name.
  return counter >= 0 && counter < static_cast<int>(PlanePts.size()) && PlanePts[counter] == &point;
}

// Each wait is a place where crash() can stop the routine, so the unlock and the dialogue come
// only after both waits have passed.
engine::Routine PlaneController_CustomScript::ending() {
  engine::setActiveIf(PlaneUI, false);
  engine::setActiveIf(BlackScreen, true);
  co_await engine::wait(kBlackSeconds);
  engine::setActiveIf(BlackScreen, false);
  engine::setActiveIf(Rocks, false);
  engine::setActiveIf(LandingAnimationTimeLine, true);
  co_await engine::wait(kLandingSeconds);
  const int level = keys::CurrentLevel.get();
  // Progress only goes up: finishing level 4 with 4 stored writes 5, while replaying level 2
  // leaves 5 alone.
  if (level >= keys::UnlockBeginnerLevels.get()) keys::UnlockBeginnerLevels.set(level + 1);
  engine::setActiveIf(LandingAnimationTimeLine, false);
  if (GameManagerzz* gm = GameManagerzz::gm) {
    engine::setActiveIf(gm->LevelCompleteDialogue, true);
    // The last level of its list leads nowhere: no "Next" on its screen.
    if (!gm->hasNextLevel()) engine::setActiveIf(gm->NextBtn, false);
  }
  // From here crash() has no routine left to stop.
  endingRoutine_ = 0;
  game::ads::showBottomLeftLargeBanner();
}

// ShowFail is registered under the same name that crash() gives to invoke, so the two must change
// together.
void PlaneController_CustomScript::reflect(engine::Reflector<PlaneController_CustomScript>& r) {
  using T = PlaneController_CustomScript;
  r.field("FireExplosion", &T::FireExplosion)
      .field("Explosion", &T::Explosion)
      .field("StarPrtcl", &T::StarPrtcl)
      .field("StarPrtcl2", &T::StarPrtcl2)
      .field("BlackScreen", &T::BlackScreen)
      .field("Rocks", &T::Rocks)
      .field("LandingAnimationTimeLine", &T::LandingAnimationTimeLine)
      .field("PlaneUI", &T::PlaneUI)
      .field("counter", &T::counter)
      .field("PlanePts", &T::PlanePts)
      .method("ShowFail", &T::ShowFail);
}
REGISTER_COMPONENT(PlaneController_CustomScript)
