/*
 * Two components prepare the crane canvas. CraneTutorialsetting does its work once, at its start,
 * and keeps no state of its own. CraneTutorialScript picks up the mission manager, then on two
 * timers looks for the crane's arms and checks the construction mode. Meanwhile update reads two
 * flags that the pointer operations raise on press and lower on release. Its two steps also need
 * the arms, set in the scene or found by TakeCraneArms, and pass over their work while an arm is
 * missing. Each update finishes in allPressableNoHands, which so has the last word on the buttons'
 * interactable state and on the hands.
 */
#include "game/machinery/CraneTutorialScript.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "game/machinery/CraneGeometry.h"
#include "game/machinery/MobileCraneController.h"
#include "game/missions/GameManagerzz.h"

namespace {
// An unset button is skipped, so a canvas may lack some of the buttons named in the lists below.
void pressable(const engine::Ref<engine::Button>& b, bool on = true) {
  if (b) b->setInteractable(on);
}
}  // namespace

// ---- CraneTutorialsetting -------------------------------------------------------------

void CraneTutorialsetting::start() {
  // The list holds pointers to the members, so the loop works on the references themselves and not
  // on copies.
  for (auto* b : {&StandUp, &StandDown, &StandRight, &StandLeft, &Standforward, &Standback, &RopeUp, &RopeDown})
    pressable(*b);
  for (auto* o : {&StandUpObj, &StandDownObj, &StandRightObj, &StandLeftObj, &StandforwardObj, &StandbackObj,
                  &RopeUpObj, &RopeDownObj})
    engine::setActiveIf(*o, false);
}

void CraneTutorialsetting::reflect(engine::Reflector<CraneTutorialsetting>& r) {
  using T = CraneTutorialsetting;
  r.field("StandUp", &T::StandUp)
      .field("StandDown", &T::StandDown)
      .field("StandRight", &T::StandRight)
      .field("StandLeft", &T::StandLeft)
      .field("Standforward", &T::Standforward)
      .field("Standback", &T::Standback)
      .field("RopeUp", &T::RopeUp)
      .field("RopeDown", &T::RopeDown)
      .field("StandUpObj", &T::StandUpObj)
      .field("StandDownObj", &T::StandDownObj)
      .field("StandRightObj", &T::StandRightObj)
      .field("StandLeftObj", &T::StandLeftObj)
      .field("StandforwardObj", &T::StandforwardObj)
      .field("StandbackObj", &T::StandbackObj)
      .field("RopeUpObj", &T::RopeUpObj)
      .field("RopeDownObj", &T::RopeDownObj);
}
REGISTER_COMPONENT(CraneTutorialsetting)

// ---- CraneTutorialScript ----------------------------------------------------------------

void CraneTutorialScript::start() {
  // A manager set in the scene wins over the static one.
  if (!GMscript) GMscript = GameManagerzz::gm;
  // The two calls are given by name, so renaming either method means changing the string here and
  // its entry in reflect. The arms come first, at 0.3, and the mode check follows at 0.7.
  invoke("TakeCraneArms", kTakeArmsDelay);
  invoke("ConstructionModeCheck", kConstructionCheckDelay);
}

// Without a manager this reads as not in construction mode.
bool CraneTutorialScript::constructionMode() const { return GMscript && GMscript->constructionMode == 1; }

// Looks for the controller below the mission's current crane first, and above this object only
// when that gives none. A crane that is found replaces arms set in the scene; when none is found,
// they stay as they were.
void CraneTutorialScript::TakeCraneArms() {
  MobileCraneController* crane = nullptr;
  if (GMscript && GMscript->CurrentCrane)
    crane = GMscript->CurrentCrane->getComponentInChildren<MobileCraneController>();
  if (!crane) crane = getInParent<MobileCraneController>();
  if (!crane) {
    engine::Log::error("The crane hints of " + gameObject().name + " find no crane on the mission's vehicle");
    return;
  }
  Teleskop_arm1 = crane->arm1;
  Teleskop_arm2 = crane->arm2;
}

void CraneTutorialScript::ConstructionModeCheck() {
  if (constructionMode()) allPressableNoHands();
}

void CraneTutorialScript::allPressableNoHands() {
  for (auto* b : {&feetDown, &feetUP, &lastARMfrwrd, &bodyLeft, &bodyRight, &lastarmBACK, &ropeupp, &ropedownn})
    pressable(*b);
  engine::setActiveIf(standFRWRDfinger, false);
  engine::setActiveIf(standDownfing, false);
  engine::setActiveIf(rotaterightfinger, false);
}

void CraneTutorialScript::update() {
  if (feetdowncheckTUT) {
    // Both sides go through cranegeo, so the boom's hinge is compared with the 6 degree limit in
    // the same measure.
    if (Teleskop_arm1 && cranegeo::hingeZ(Teleskop_arm1->transform()) < cranegeo::hingeZFor(kBoomDown)) {
      pressable(lastARMfrwrd);
      if (lastARMfrwrd) lastARMfrwrd->gameObject().setActive(true);
      engine::setActiveIf(standDownfing, false);
      if (!constructionMode()) engine::setActiveIf(standFRWRDfinger, true);
      // Lowering the flag makes this step run once per press: it can't run again until
      // OnPointerDown_feetdown raises it. It also lets the branch below have its turn from the
      // next frame on.
      feetdowncheckTUT = false;
    }
  } else if (LastArmfrwrdcheckTUT) {
    // The comparison is strict, so section 2 at exactly 6.6 isn't out yet. This flag is left up,
    // and the step repeats each frame until the button is released.
    if (Teleskop_arm2 && Teleskop_arm2->transform().localPosition().x > kArm2Out) {
      pressable(bodyRight);
      if (bodyRight) bodyRight->gameObject().setActive(true);
      if (!constructionMode()) engine::setActiveIf(rotaterightfinger, true);
      engine::setActiveIf(standFRWRDfinger, false);
    }
  }
  // This touches only the interactable state and the hands. A button object switched on by a step
  // above therefore stays on.
  allPressableNoHands();
}

void CraneTutorialScript::reflect(engine::Reflector<CraneTutorialScript>& r) {
  using T = CraneTutorialScript;
  // Besides the fields, the list carries the pointer operations, which nothing in this file calls,
  // and the two timed methods of start.
  r.field("craneTUTref", &T::craneTUTref)
      .field("feetDown", &T::feetDown)
      .field("feetUP", &T::feetUP)
      .field("lastARMfrwrd", &T::lastARMfrwrd)
      .field("standFRWRDfinger", &T::standFRWRDfinger)
      .field("standDownfing", &T::standDownfing)
      .field("rotaterightfinger", &T::rotaterightfinger)
      .field("bodyLeft", &T::bodyLeft)
      .field("bodyRight", &T::bodyRight)
      .field("lastarmBACK", &T::lastarmBACK)
      .field("ropeupp", &T::ropeupp)
      .field("ropedownn", &T::ropedownn)
      .field("Teleskop_arm1", &T::Teleskop_arm1)
      .field("Teleskop_arm2", &T::Teleskop_arm2)
      .field("GMscript", &T::GMscript)
      .field("feetdowncheckTUT", &T::feetdowncheckTUT)
      .field("LastArmfrwrdcheckTUT", &T::LastArmfrwrdcheckTUT)
      .method("OnPointerDown_feetdown", &T::OnPointerDown_feetdown)
      .method("OnPointerUp_feetdown", &T::OnPointerUp_feetdown)
      .method("OnPointerDown_LastArmfrwrd", &T::OnPointerDown_LastArmfrwrd)
      .method("OnPointerUp_LastArmfrwrd", &T::OnPointerUp_LastArmfrwrd)
      .method("TakeCraneArms", &T::TakeCraneArms)
      .method("ConstructionModeCheck", &T::ConstructionModeCheck);
}
REGISTER_COMPONENT(CraneTutorialScript)
