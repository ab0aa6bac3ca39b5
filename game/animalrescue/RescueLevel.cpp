/*
 * Provides the steps that a rescue level's scene events call: placing and switching the rifle,
 * crane and truck, showing instructions, running the shooting tutorial and playing the sleep
 * sequence. The class owns little itself; it works on the rigs of GameManagerRescue and the
 * widgets of UiManagerRescue, and a step whose manager is absent leaves that manager's part out.
 * start() registers the level with the manager, which is how the animals find it. The tutorial is
 * a chain in which each finished hint subscribes to the input that ends the next.
 */
#include "game/animalrescue/RescueLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/animalrescue/GameManagerRescue.h"
#include "game/animalrescue/RescuePose.h"
#include "game/animalrescue/RescueRifle.h"
#include "game/animalrescue/UIFader.h"
#include "game/animalrescue/UiManagerRescue.h"
#include "game/machinery/LineRendererArrow.h"
#include "game/machinery/MobileCraneController.h"
#include "game/shell/Keys.h"

namespace {
MobileCraneController* theCrane() {
  return GameManagerRescue::Instance ? GameManagerRescue::Instance->crane.get() : nullptr;
}
}  // namespace

void RescueLevel::start() {
  // The start event runs before the level registers itself, so its listeners cannot yet find this
  // level through the manager.
  if (!OnstartLevel.empty()) OnstartLevel.invoke();
  if (GameManagerRescue::Instance) GameManagerRescue::Instance->currentRescueLevel = this;
}

void RescueLevel::onDestroy() {
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->currentRescueLevel.get() == this)
    GameManagerRescue::Instance->currentRescueLevel = nullptr;
}

void RescueLevel::SetShooterPosition(engine::GameObject* pose) {
  if (GameManagerRescue::Instance) GameManagerRescue::Instance->SetShooterPosition(pose);
}

void RescueLevel::SetCranePostion(engine::GameObject* pose) {
  if (GameManagerRescue::Instance) GameManagerRescue::Instance->SetCranePosition(pose);
}

void RescueLevel::ActiveShootingControl(bool on) {
  if (GameManagerRescue::Instance) engine::setActiveIf(GameManagerRescue::Instance->shootingControl, on);
}

void RescueLevel::ActiveCraneUI(bool on) {
  if (UiManagerRescue::Instance) engine::setActiveIf(UiManagerRescue::Instance->craneCanvas, on);
}

void RescueLevel::SetDrivePlayerPos(engine::GameObject* pose) {
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->drivePlayer && pose)
    rescue::placeRig(GameManagerRescue::Instance->drivePlayer->gameObject(), *pose);
}

void RescueLevel::ActiveDrivePlayer() {
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->drivePlayer)
    GameManagerRescue::Instance->drivePlayer->gameObject().setActive(true);
}

void RescueLevel::ChangeTarget(engine::GameObject* target) {
  if (auto* c = theCrane()) c->ChangeTarget(target);
}

void RescueLevel::ShootingToCraneSwitch() {
  if (!GameManagerRescue::Instance) return;
  engine::setActiveIf(GameManagerRescue::Instance->shootingControl, false);
  // The guide line gets its target before the crane rig is switched on: the first cage, or nothing
  // when the level lists no cages, which also clears any target set before.
  if (auto* c = theCrane(); c && c->rendererArrow)
    c->rendererArrow->objectToPick = cage.empty() ? engine::Ref<engine::GameObject>() : cage.front();
  engine::setActiveIf(GameManagerRescue::Instance->craneControl, true);
}

void RescueLevel::ActiverenderLineObject(bool on) {
  if (auto* c = theCrane()) engine::setActiveIf(c->arrowLineObject, on);
}

void RescueLevel::ShowInstruction(std::string text) {
  if (!UiManagerRescue::Instance) return;
  UiManagerRescue::Instance->ShowInstructionPanel(std::move(text));
  // The text is shown in any case; only the binding depends on there being actions and a button.
  // actionBound_ is set only when the listener is really added, so a call that finds no button
  // leaves a later one free to bind, and a click does not run the actions twice.
  if (OnInstructionActionClick.empty() || actionBound_ || !UiManagerRescue::Instance->instruction_Action_Btn) return;
  actionBound_ = true;  // once per level, however many instructions it shows
  UiManagerRescue::Instance->instruction_Action_Btn->onClick.addListener([this] { InstructionActionButtonClick(); });
}

void RescueLevel::InstructionActionButtonClick() {
  if (!OnInstructionActionClick.empty()) OnInstructionActionClick.invoke();
}

void RescueLevel::CompleteLevel() {
  if (UiManagerRescue::Instance) UiManagerRescue::Instance->ShowCompleteNotification();
}

// ---- the shooting tutorial -----------------------------------------------------------

void RescueLevel::AssignzoomTutorialtoZoomEvent() {
  // Starts the hint chain: the first zoom leads to ZoomTutorialDone(), the slider's first move to
  // SliderTutorialDone(), and a shot to OnShoot(). A stored value other than 0 means the tutorial
  // was already given.
  if (keys::ShootTutorial.get() != 0) return;
  if (engine::Event<>* zoom = rescue::rifleZoomEvent()) zoom->addListener([this] { ZoomTutorialDone(); });
  ActiveZoomTutorial();
  keys::ShootTutorial.set(1);
}

void RescueLevel::ActiveZoomTutorial() {
  if (!UiManagerRescue::Instance) return;
  engine::setActiveIf(UiManagerRescue::Instance->zoomMsg, true);
  engine::setActiveIf(UiManagerRescue::Instance->zoomhandIndicator, true);
}

void RescueLevel::ZoomTutorialDone() {
  if (UiManagerRescue* ui = UiManagerRescue::Instance) {
    engine::setActiveIf(ui->zoomMsg, false);
    engine::setActiveIf(ui->zoomhandIndicator, false);
    engine::setActiveIf(ui->sliderhandIndicator, true);
    engine::setActiveIf(ui->sliderMsg, true);
    // sliderListener_ is 0 before the slider is listened to, holds the listener's handle while
    // waiting, and is -1 once the step is done. Testing for 0 therefore keeps a repeated call from
    // adding a second listener, or a new one after the step is over.
    if (ui->zoomSlider && !sliderListener_)
      sliderListener_ = ui->zoomSlider->onValueChanged.addListener([this](float v) { SliderTutorialDone(v); });
  }
  // This empties the rifle's zoom event altogether, so anything else subscribed to it is dropped
  // along with the tutorial.
  if (engine::Event<>* zoom = rescue::rifleZoomEvent()) zoom->removeAllListeners();
}

// The slider's value is ignored; that it moved is enough.
void RescueLevel::SliderTutorialDone(float) {
  if (UiManagerRescue* ui = UiManagerRescue::Instance) {
    engine::setActiveIf(ui->sliderMsg, false);
    engine::setActiveIf(ui->sliderhandIndicator, false);
    // the tutorial's last hint: fire now
    engine::setActiveIf(ui->shootMsg, true);
    engine::setActiveIf(ui->ShootIndicator, true);
    // The handle is needed to remove the listener, so this has to happen before the field is
    // overwritten below.
    if (ui->zoomSlider && sliderListener_) ui->zoomSlider->onValueChanged.removeListener(sliderListener_);
  }
  sliderListener_ = -1;  // the slider's first move only
  istutorial = true;
  if (engine::Event<>* shoot = rescue::rifleShootEvent(); shoot && !shootListener_)
    shootListener_ = shoot->addListener([this] { OnShoot(); });
}

void RescueLevel::OnShoot() {
  istutorial = false;
  rescue::disableLaser();
  if (UiManagerRescue* ui = UiManagerRescue::Instance) {
    engine::setActiveIf(ui->shootMsg, false);
    engine::setActiveIf(ui->ShootIndicator, false);
  }
}

// ---- all asleep ------------------------------------------------------------------------

void RescueLevel::CallOnSleepEvent() {
  // Without listeners there is no change to hide, so the screen does not fade at all.
  if (onAnimalSleep.empty()) return;
  startRoutine(sleepSequence());
}

// onAnimalSleep runs 0.7 s after the fade out begins and the fade in follows 0.3 s later, 1.0 s in
// all, so what the event switches around changes in the dark.
engine::Routine RescueLevel::sleepSequence() {
  UIFader* fader = UiManagerRescue::Instance ? UiManagerRescue::Instance->fader.get() : nullptr;
  if (fader) fader->FadeOutNow();
  co_await engine::wait(kSleepFadeWait);
  onAnimalSleep.invoke();
  co_await engine::wait(kSleepAfter);
  // Looked up again rather than reused, because the interface may have gone during the waits or
  // while the event ran.
  fader = UiManagerRescue::Instance ? UiManagerRescue::Instance->fader.get() : nullptr;
  if (fader) fader->FadeInNow();
}

void RescueLevel::reflect(engine::Reflector<RescueLevel>& r) {
  using T = RescueLevel;
  // The scene binds its events to these methods by the quoted names, so a changed string, even in
  // a spelling such as SetCranePostion, would no longer match the bindings.
  r.field("animalCount", &T::animalCount)
      .field("max_animalHealth", &T::max_animalHealth)
      .field("cage", &T::cage)
      .field("istutorial", &T::istutorial)
      .field("OnstartLevel", &T::OnstartLevel)
      .field("is_AnimalSleep", &T::is_AnimalSleep)
      .field("onAnimalSleep", &T::onAnimalSleep)
      .field("OnInstructionActionClick", &T::OnInstructionActionClick)
      .method("SetShooterPosition", &T::SetShooterPosition)
      .method("SetCranePostion", &T::SetCranePostion)
      .method("ActiveShootingControl", &T::ActiveShootingControl)
      .method("ActiveCraneUI", &T::ActiveCraneUI)
      .method("SetDrivePlayerPos", &T::SetDrivePlayerPos)
      .method("ActiveDrivePlayer", &T::ActiveDrivePlayer)
      .method("ChangeTarget", &T::ChangeTarget)
      .method("ShootingToCraneSwitch", &T::ShootingToCraneSwitch)
      .method("ActiverenderLineObject", &T::ActiverenderLineObject)
      .method("ShowInstruction", &T::ShowInstruction)
      .method("InstructionActionButtonClick", &T::InstructionActionButtonClick)
      .method("CompleteLevel", &T::CompleteLevel)
      .method("AssignzoomTutorialtoZoomEvent", &T::AssignzoomTutorialtoZoomEvent)
      .method("ActiveZoomTutorial", &T::ActiveZoomTutorial)
      .method("ZoomTutorialDone", &T::ZoomTutorialDone)
      .method("SliderTutorialDone", &T::SliderTutorialDone)
      .method("OnShoot", &T::OnShoot)
      .method("CallOnSleepEvent", &T::CallOnSleepEvent);
}
REGISTER_COMPONENT(RescueLevel)
