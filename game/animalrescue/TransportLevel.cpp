/*
 * Takes a level from the drive over to the crane and on to the opened cages, mostly by switching
 * objects that GameManagerRescue and UiManagerRescue hold. The methods are reflected by name, look
 * the managers up anew on each call and skip a part that is absent. Arrival runs
 * OnArrivalAtDestination and, through it, DriveToCraneControl; ActivateOpenCageButton binds the
 * button that leads to OpenCage. The flags opened_ and doorBound_ let the opening and the binding
 * happen once per level object.
 */
#include "game/animalrescue/TransportLevel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/animalrescue/GameManagerRescue.h"
#include "game/animalrescue/RescuePose.h"
#include "game/animalrescue/UIFader.h"
#include "game/animalrescue/UiManagerRescue.h"
#include "game/machinery/LineRendererArrow.h"
#include "game/machinery/MobileCraneController.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

namespace {
// Null without a game manager or a drivePlayer, so callers need a single test before they move,
// freeze or hide the truck.
engine::GameObject* truck() {
  return GameManagerRescue::Instance && GameManagerRescue::Instance->drivePlayer
             ? &GameManagerRescue::Instance->drivePlayer->gameObject()
             : nullptr;
}
void showMusicButton(bool on) {
  if (UiManagerRescue::Instance && UiManagerRescue::Instance->musicBtn)
    UiManagerRescue::Instance->musicBtn->gameObject().setActive(on);
}
}  // namespace

void CageData::reflect(engine::Reflector<CageData>& r) {
  r.field("cage", &CageData::cage)
      .field("cage_Trucks_Pos", &CageData::cage_Trucks_Pos)
      .field("cageAnimator", &CageData::cageAnimator);
}

void TransportLevel::start() {
  // The level registers itself before OnstartLevel runs, so listeners can already reach it through
  // currentTransportLevel.
  if (GameManagerRescue::Instance) GameManagerRescue::Instance->currentTransportLevel = this;
  if (keys::Sound.get() > 0) showMusicButton(true);
  if (!OnstartLevel.empty()) OnstartLevel.invoke();
}

void TransportLevel::onDestroy() {
  // Clears the link only while it still points here; if another level has registered since, that
  // registration stays.
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->currentTransportLevel.get() == this)
    GameManagerRescue::Instance->currentTransportLevel = nullptr;
}

void TransportLevel::PlaceAllCagesInTruck() {
  engine::GameObject* t = truck();
  if (!t) return;
  for (const CageData& c : cages) {
    if (!c.cage) continue;
    if (auto* rb = c.cage->getComponent<engine::Rigidbody>()) rb->setKinematic(true);  // rides along
    c.cage->transform().setParent(&t->transform());
    // The marker's pose is applied after the parenting, so the cage ends on its marker whatever
    // the change of parent did to its transform. A cage without a marker is only parented.
    if (c.cage_Trucks_Pos)
      c.cage->transform().setPositionAndRotation(c.cage_Trucks_Pos->transform().position(),
                                                 c.cage_Trucks_Pos->transform().rotation());
  }
}

void TransportLevel::OnArrivalAtDestination() {
  // Listeners run first, while the truck still stands where it arrived; the move to truckPosJungle
  // and the handover to the crane follow. Without a truck or a parking place only the move is
  // dropped.
  if (!OnArival.empty()) OnArival.invoke();
  if (engine::GameObject* t = truck(); t && truckPosJungle) rescue::placeRig(*t, *truckPosJungle);
  DriveToCraneControl();
}

void TransportLevel::DriveToCraneControl() {
  GameManagerRescue* g = GameManagerRescue::Instance;
  if (!g) return;
  // The body goes kinematic and the engine stops before the crane's controls come on, so forces
  // cannot push the truck while the crane works.
  if (engine::GameObject* t = truck())
    if (auto* rb = t->getComponent<engine::Rigidbody>()) rb->setKinematic(true);
  EngineOff();
  if (cranePosJungle) g->SetCranePosition(cranePosJungle.get());
  ActiveDriveControl(false);
  engine::setActiveIf(g->driveCamera, false);
  // Calling back() on an empty vector is undefined behaviour, so a level with no cages gives the
  // arrow an empty target instead. With three cages the target is cages[2].
  if (MobileCraneController* c = g->crane.get(); c && c->rendererArrow)
    c->rendererArrow->objectToPick = cages.empty() ? engine::Ref<engine::GameObject>() : cages.back().cage;
  engine::setActiveIf(g->craneControl, true);
}

void TransportLevel::ChangeTarget(engine::GameObject* target) {
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->crane)
    GameManagerRescue::Instance->crane->ChangeTarget(target);
}

void TransportLevel::ActiveCraneUI(bool on) {
  if (UiManagerRescue::Instance) engine::setActiveIf(UiManagerRescue::Instance->craneCanvas, on);
}

void TransportLevel::SetDrivePlayerPos(engine::GameObject* pose) {
  if (engine::GameObject* t = truck(); t && pose) rescue::placeRig(*t, *pose);
}

void TransportLevel::ActiveDrivePlayer(bool on) {
  if (engine::GameObject* t = truck()) t->setActive(on);
}

void TransportLevel::EngineOff() {
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->drivePlayer)
    GameManagerRescue::Instance->drivePlayer->stopEngine();
}

void TransportLevel::ActiveDriveControl(bool on) {
  if (GameManagerRescue::Instance) engine::setActiveIf(GameManagerRescue::Instance->driveController, on);
  // canControl is static, so it is shared by all VehicleController objects, and it is written even
  // when there is no game manager.
  engine::VehicleController::canControl = on;
}

void TransportLevel::ActiverenderLineObject(bool on) {
  if (GameManagerRescue::Instance && GameManagerRescue::Instance->crane)
    engine::setActiveIf(GameManagerRescue::Instance->crane->arrowLineObject, on);
}

void TransportLevel::ActivateOpenCageButton() {
  UiManagerRescue* ui = UiManagerRescue::Instance;
  if (!ui) return;
  // Repeated calls must add the listener only once, since a second one would run OpenCage twice
  // per press. doorBound_ is set only when a button exists, so a later call can still bind it.
  if (ui->cageDoorOpenBtn && !doorBound_) {
    doorBound_ = true;
    ui->cageDoorOpenBtn->onClick.addListener([this] { OpenCage(); });
  }
  engine::setActiveIf(ui->cageOpenContainer, true);
  showMusicButton(false);
}

void TransportLevel::OpenCage() {
  if (opened_) {
    engine::Log::info("The cages are open already");
    return;
  }
  // Set before the clip, the animations and OnCageOpen, so a listener that calls OpenCage again
  // ends at the check above instead of recursing.
  opened_ = true;
  if (auto* s = game::SoundManager::Instance) s->PlayUiClipByID(kCageOpenClip);
  for (const CageData& c : cages)
    if (c.cageAnimator) c.cageAnimator->Play(kCageOpenState);
  if (UiManagerRescue::Instance) engine::setActiveIf(UiManagerRescue::Instance->cageOpenContainer, false);
  if (!OnCageOpen.empty()) OnCageOpen.invoke();
}

void TransportLevel::ShowInstruction(std::string text) {
  if (UiManagerRescue::Instance) UiManagerRescue::Instance->ShowInstructionPanel(std::move(text));
}

void TransportLevel::FadeIn() { rescue::fadeIn(); }
void TransportLevel::FadeOut() { rescue::fadeOut(); }
void TransportLevel::FadeInOut() { rescue::fadeInOut(); }

void TransportLevel::reflect(engine::Reflector<TransportLevel>& r) {
  using T = TransportLevel;
  r.field("cages", &T::cages)
      .field("truckPosJungle", &T::truckPosJungle)
      .field("cranePosJungle", &T::cranePosJungle)
      .field("OnstartLevel", &T::OnstartLevel)
      .field("OnArival", &T::OnArival)
      .field("OnCageOpen", &T::OnCageOpen)
      .method("OnArrivalAtDestination", &T::OnArrivalAtDestination)
      .method("PlaceAllCagesInTruck", &T::PlaceAllCagesInTruck)
      .method("ChangeTarget", &T::ChangeTarget)
      .method("ActiveCraneUI", &T::ActiveCraneUI)
      .method("SetDrivePlayerPos", &T::SetDrivePlayerPos)
      .method("ActiveDrivePlayer", &T::ActiveDrivePlayer)
      .method("EngineOff", &T::EngineOff)
      .method("ActiveDriveControl", &T::ActiveDriveControl)
      .method("DriveToCraneControl", &T::DriveToCraneControl)
      .method("ActiverenderLineObject", &T::ActiverenderLineObject)
      .method("ActivateOpenCageButton", &T::ActivateOpenCageButton)
      .method("OpenCage", &T::OpenCage)
      .method("ShowInstruction", &T::ShowInstruction)
      .method("FadeIn", &T::FadeIn)
      .method("FadeOut", &T::FadeOut)
      .method("FadeInOut", &T::FadeInOut);
}
REGISTER_COMPONENT(TransportLevel)
