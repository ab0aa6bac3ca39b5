/*
 * Runs a flight through a chain of checkpoints that ends in a landing or a crash. Touching a
 * checkpoint shows the next one from PlanePts, and the last one starts the landing routine, which
 * updates the unlocked level and opens the completion dialog. Hitting rocks, as a collision or as
 * a trigger, goes to one shared crash path that leads to the fail dialog.
 */
#include "game/animalrescue/PlaneController_CustomScript.h"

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
  // Rocks can report several contacts, through collisions and triggers alike; only the first one
  // sets off the explosion and schedules ShowFail().
  if (crashed_) return;
  crashed_ = true;
  engine::setActiveIf(PlaneUI, false);
  engine::setActiveIf(FireExplosion, true);
  invoke("ShowFail", kFailDelay);
}

void PlaneController_CustomScript::ShowFail() {
  if (GameManagerzz* gm = GameManagerzz::gm) engine::setActiveIf(gm->LevelFailDialogue, true);
  engine::Time::setTimeScale(0);
}

void PlaneController_CustomScript::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == "Rocks") {
    crash();
    return;
  }
  if (other.name() != "PlanePt" || ending_) return;
  // The two star effects take turns: whichever is on goes off and the other comes on. If neither
  // is on, both stay off.
  if (on(StarPrtcl)) {
    engine::setActiveIf(StarPrtcl, false);
    engine::setActiveIf(StarPrtcl2, true);
  } else if (on(StarPrtcl2)) {
    engine::setActiveIf(StarPrtcl, true);
    engine::setActiveIf(StarPrtcl2, false);
  }
  // With three points and a counter starting at 0, the first touch makes it 1, hides that point
  // and shows PlanePts[1]; the third makes it 3, which starts the landing before the list could be
  // indexed past its end.
  ++counter;
  if (counter >= static_cast<int>(PlanePts.size())) {
    ending_ = true;
    startRoutine(ending());
    return;
  }
  other.gameObject().setActive(false);
  engine::setActiveIf(PlanePts[counter], true);
}

engine::Routine PlaneController_CustomScript::ending() {
  engine::setActiveIf(PlaneUI, false);
  engine::setActiveIf(BlackScreen, true);
  co_await engine::wait(kBlackSeconds);
  engine::setActiveIf(BlackScreen, false);
  engine::setActiveIf(Rocks, false);
  engine::setActiveIf(LandingAnimationTimeLine, true);
  co_await engine::wait(kLandingSeconds);
  const int level = keys::CurrentLevel.get();
  // Replaying an older level must not take progress back: with 5 stored, finishing level 2 changes
  // nothing, while finishing level 5 stores 6.
  if (level >= keys::UnlockBeginnerLevels.get()) keys::UnlockBeginnerLevels.set(level + 1);
  engine::setActiveIf(LandingAnimationTimeLine, false);
  if (GameManagerzz* gm = GameManagerzz::gm) engine::setActiveIf(gm->LevelCompleteDialogue, true);
  game::ads::showBottomLeftLargeBanner();
}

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
