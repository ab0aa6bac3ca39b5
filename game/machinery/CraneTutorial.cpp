/*
 * Leads the player through the crane's controls by leaving one button live at a time. start finds
 * the crane, saves its limits and sets the first, shorter reach; update then watches the arm
 * positions and the flags raised by CraneMissionLevel, and calls select to move to the next
 * button. The crane's own limits and torque are written directly, so they are shared state between
 * the two components.
 */
#include "game/machinery/CraneTutorial.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "game/machinery/CraneGeometry.h"
#include "game/machinery/MobileCraneController.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/Keys.h"

CraneTutorial* CraneTutorial::cranetutorial = nullptr;

void CraneTutorial::start() {
  cranetutorial = this;
  if (!craneController) {
    // A crane above this object in the hierarchy wins over one found by searching the scene.
    MobileCraneController* own = getInParent<MobileCraneController>();
    craneController = own ? own : engine::Runtime::current().findObjectOfType<MobileCraneController>();
  }
  if (craneController) {
    // Parts set in the scene are kept; only the unset ones are taken from the crane.
    if (!Crane_TeleSkop_arm1) Crane_TeleSkop_arm1 = craneController->arm1;
    if (!Crane_TeleSkop_arm2) Crane_TeleSkop_arm2 = craneController->arm2;
    if (!Crane_TeleSkop_arm4) Crane_TeleSkop_arm4 = craneController->arm4;
    if (!CraneMainBody) CraneMainBody = craneController->body;
  }
  if (CraneUiButtons.empty()) {
    engine::Log::error("The crane tutorial " + gameObject().name + " has no buttons: the tutorial is off");
    isTutorial = false;
  } else {
    int missing = 0;
    for (const auto& b : CraneUiButtons) missing += b ? 0 : 1;
    if (missing > 0)
      engine::Log::error("The crane tutorial " + gameObject().name + " misses " + std::to_string(missing) +
                         " of its buttons: those steps show no button");
  }
  MakingUiButtons_InteractionFalse();
  if (!craneController) {
    engine::Log::error("The crane tutorial " + gameObject().name + " finds no crane: the tutorial is off");
    isTutorial = false;
    return;
  }
  MobileCraneController& c = *craneController;
  // The crane's own values must be saved before setForwardLimits overwrites them below.
  Original_arm2ForwardLimit = c.arm2ForwardLimit;
  Original_arm3ForwardLimit = c.arm3ForwardLimit;
  Original_arm4ForwardLimit = c.arm4ForwardLimit;
  Original_BodyTorqueValue = c.bodyTorqueValue;
  setForwardLimits(kFirstArm2, kFirstArm3, kFirstArm4);
}

void CraneTutorial::onDestroy() {
  // The pointer is cleared only if it is still this one, so that a tutorial started later keeps
  // its place.
  if (cranetutorial == this) cranetutorial = nullptr;
}

// Brings the whole panel in line with SelectedButtonNu: with 2 selected out of four, button 2 and
// its hand show, while the dummies stand in for 0, 1 and 3. Hands and dummies may be shorter lists
// than the buttons, hence the size tests.
void CraneTutorial::MakingUiButtons_InteractionFalse() {
  for (int i = 0; i < static_cast<int>(CraneUiButtons.size()); ++i) {
    const bool live = i == SelectedButtonNu;
    if (i < static_cast<int>(CraneUIHands.size())) engine::setActiveIf(CraneUIHands[i], live);
    if (i < static_cast<int>(CraneUiButtonsDummy.size())) engine::setActiveIf(CraneUiButtonsDummy[i], !live);
    if (engine::Button* b = CraneUiButtons[i].get()) {
      b->gameObject().setActive(live);
      b->setInteractable(live);
    }
  }
}

void CraneTutorial::select(int button) {
  // A held button that the gating hides can never be released: its motion
  // would run on (the rope paying out to its end), so it stops here.
  if (craneController && craneController->playerNeedsSomething) craneController->stopOperating();
  SelectedButtonNu = button;
  MakingUiButtons_InteractionFalse();
}

void CraneTutorial::setForwardLimits(float arm2, float arm3, float arm4) {
  if (!craneController) return;
  craneController->arm2ForwardLimit = arm2;
  craneController->arm3ForwardLimit = arm3;
  craneController->arm4ForwardLimit = arm4;
}

// Takes at most one step a frame, the first branch that holds. Flags stay set until their own
// branch clears them, so an event that arrives together with another step waits for a later frame
// and is not lost.
void CraneTutorial::update() {
  if (!isTutorial || !craneController) return;
  MobileCraneController& c = *craneController;
  // start gave the crane this same value as arm2's forward limit, so the step ends when the arm is
  // fully out to that limit.
  if (Crane_TeleSkop_arm2btn_bool && Crane_TeleSkop_arm2 &&
      Crane_TeleSkop_arm2->transform().localPosition().x >= kFirstArm2) {
    select(1);
    Crane_TeleSkop_arm2btn_bool = false;
    // The boom test is armed only now, so lowering the boom earlier does not skip the extension
    // step.
    Crane_TeleSkop_arm1btn_bool = true;
  } else if (Crane_TeleSkop_arm1btn_bool && Crane_TeleSkop_arm1 &&
             cranegeo::hingeZ(Crane_TeleSkop_arm1->transform()) < cranegeo::hingeZFor(kBoomDown)) {
    select(2);
    Crane_TeleSkop_arm1btn_bool = false;
    Crane_TeleSkop_arm2btn_bool = false;
  } else if (CraneMainBody_btnbool) {
    // Raised by LoadPicked: the load hangs on the hook and button 3 takes over.
    select(3);
    CraneMainBody_btnbool = false;
    c.bodyTorqueValue = 0;
  } else if (CraneMainBody_btnboolRight) {
    // Raised by LoadLifted: button 0 returns with the second set of limits. They are set before
    // the arm4 test is armed, as that test waits for arm4 to reach kSecondArm4.
    select(0);
    CraneMainBody_btnboolRight = false;
    c.bodyTorqueValue = 0;
    setForwardLimits(kSecondArm2, kSecondArm3, kSecondArm4);
    Crane_TeleSkop_arm4btn_bool = true;
  } else if (Crane_TeleSkop_arm4btn_bool && Crane_TeleSkop_arm4 &&
             Crane_TeleSkop_arm4->transform().localPosition().x >= kSecondArm4) {
    select(2);
    Crane_TeleSkop_arm4btn_bool = false;
  } else if (LevelCompleteBool) {
    game::CustomAnalytics::eventMessage("Start_OilTanker_Level" + std::to_string(keys::CurrentLevel.get()));
    engine::setActiveIf(CraneUI, false);
    c.bodyTorqueValue = 0;
    isTutorial = false;
  }
}

void CraneTutorial::reflect(engine::Reflector<CraneTutorial>& r) {
  using T = CraneTutorial;
  r.field("CraneUiButtons", &T::CraneUiButtons)
      .field("CraneUiButtonsDummy", &T::CraneUiButtonsDummy)
      .field("CraneUIHands", &T::CraneUIHands)
      .field("CraneMainBody", &T::CraneMainBody)
      .field("Crane_TeleSkop_arm1", &T::Crane_TeleSkop_arm1)
      .field("Crane_TeleSkop_arm2", &T::Crane_TeleSkop_arm2)
      .field("Crane_TeleSkop_arm4", &T::Crane_TeleSkop_arm4)
      .field("Crane_TeleSkop_arm2btn_bool", &T::Crane_TeleSkop_arm2btn_bool)
      .field("Crane_TeleSkop_arm1btn_bool", &T::Crane_TeleSkop_arm1btn_bool)
      .field("MoveRightBool", &T::MoveRightBool)
      .field("SelectedButtonNu", &T::SelectedButtonNu)
      .field("Original_arm2ForwardLimit", &T::Original_arm2ForwardLimit)
      .field("Original_arm3ForwardLimit", &T::Original_arm3ForwardLimit)
      .field("Original_arm4ForwardLimit", &T::Original_arm4ForwardLimit)
      .field("Original_BodyTorqueValue", &T::Original_BodyTorqueValue)
      .field("craneController", &T::craneController)
      .field("isTutorial", &T::isTutorial)
      .field("CraneMainBody_btnbool", &T::CraneMainBody_btnbool)
      .field("CraneMainBody_btnboolRight", &T::CraneMainBody_btnboolRight)
      .field("Crane_TeleSkop_arm4btn_bool", &T::Crane_TeleSkop_arm4btn_bool)
      .field("LevelCompleteBool", &T::LevelCompleteBool)
      .field("CraneUI", &T::CraneUI)
      .method("MakingUiButtons_InteractionFalse", &T::MakingUiButtons_InteractionFalse);
}
REGISTER_COMPONENT(CraneTutorial)
