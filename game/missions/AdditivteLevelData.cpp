/*
 * Takes a level from its opening to play. start links this object and the mission manager, then
 * either begins the opening dialogue or goes straight to ShowGM_Enviornment, the hand-over. Two
 * pieces of state join the steps: dialogue_ is the running routine, and openingHidControls_ tells
 * the hand-over that camera and controls must come back. The saved level index picks the special
 * cases, and steps that need the manager are skipped without one.
 */
#include "game/missions/AdditivteLevelData.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/OpeningDialogues.h"
#include "game/shell/Keys.h"

namespace {
// Level indices with openings or hand-overs of their own.
constexpr int kAirportIndex = 2;          // the level scene brings the loaded truck and the plane
constexpr int kForkliftIndex = 4;         // the level scene brings its own vehicle
constexpr int kOwnCutSceneIndex = 7;      // the cut-scene itself ends the opening
constexpr int kLatePauseButtonIndex = 8;  // the pause button comes 1 s after the start
}  // namespace

void AdditivteLevelData::start() {
  GameManagerzz* manager =
      GameManagerzz::gm ? GameManagerzz::gm : engine::Runtime::current().findObjectOfType<GameManagerzz>();
  // Linked before the branches below, because the hand-over can run within this same call and
  // relies on gm.
  if (manager) {
    gm = manager;
    manager->AdditiveLevelScript = this;
  }
  const int index = keys::CurrentLevel.get();
  // Without a cut-scene object there is no opening, so the hand-over happens at once. With one,
  // index 7 starts no dialogue here.
  if (!CutSceneTimeline_Show) ShowGM_Enviornment();
  else if (index != kOwnCutSceneIndex) ShowCutScene();
  if (index == kLatePauseButtonIndex) invoke("showPauseBtn", 1);
}

void AdditivteLevelData::ShowCutScene() {
  const OpeningDialogue* d = OpeningDialogues::forIndex(keys::CurrentLevel.get());
  // The id is kept so that stopDialogues can end the routine; an index without a dialogue leaves
  // it unchanged.
  if (d) dialogue_ = startRoutine(OpeningDialogues::play(*this, *d));
}

void AdditivteLevelData::stopDialogues() {
  // An id of 0 means nothing is running, so a repeated call does nothing.
  if (dialogue_) stopRoutine(dialogue_);
  dialogue_ = 0;
}

void AdditivteLevelData::ShowGM_Enviornment() {
  // Comes first, so that a dialogue still running cannot change the scene after the hand-over.
  stopDialogues();
  const int index = keys::CurrentLevel.get();
  // Indices 4 and 2 do not call SetEnivorment, as their scenes bring their own vehicles; the
  // others reach it when there is a manager.
  if (index == kForkliftIndex) {
    engine::Log::info("Work for it");
  } else if (index == kAirportIndex) {
    setActiveIf(MainTruckLoaded, true);
    setActiveIf(C130Anim, false);
    setActiveIf(C130, true);
    setActiveIf(DrivingCanvas, true);
  } else if (gm) {
    // The opening hid the vehicle camera and the driving controls; the level
    // is driven from here on (an on-foot start switches them off again).
    if (openingHidControls_) {
      setActiveIf(gm->VehicleCamera, true);
      setActiveIf(gm->DrivingControls, true);
    }
    // Called after the two switches above, so that whatever it does to the camera and controls
    // stands.
    gm->SetEnivorment();
  }
  if (gm) setActiveIf(gm->DirectionalLight_BeginnerMode, true);
  // This has to follow SetEnivorment and the switches above, or they could turn both back on. The
  // return also leaves the arrows as they were.
  if (index == kOwnCutSceneIndex) {
    if (gm) {
      setActiveIf(gm->DrivingControls, false);
      setActiveIf(gm->VehicleCamera, false);
    }
    return;
  }
  // The arrows stay hidden while ThirdPersonBool is set; with no manager the condition is true and
  // they show.
  setActiveIf(Arrows, !(gm && gm->ThirdPersonBool));
}

void AdditivteLevelData::HideCutSceneTimeline() {
  // Set to 1 whatever it was before, so that play does not go on at a speed left over from the
  // cut-scene.
  engine::Time::setTimeScale(1);
  setActiveIf(CutSceneTimeline_Show, false);
  setActiveIf(Enviornment, true);
}

// Unlike the hand-over, this shows the arrows without looking at ThirdPersonBool.
void AdditivteLevelData::CheckOnArrow() { setActiveIf(Arrows, true); }

void AdditivteLevelData::ShowDrivingControls() {
  if (gm) setActiveIf(gm->DrivingControls, true);
}

void AdditivteLevelData::ShowVehicleCamera() {
  if (gm) setActiveIf(gm->VehicleCamera, true);
}

void AdditivteLevelData::FailMission() {
  if (gm) gm->CancelReward_FailLevel();
}

void AdditivteLevelData::showPauseBtn() {
  if (gm) setActiveIf(gm->PauseBtn, true);
}

void AdditivteLevelData::HidingObjects() {
  if (!gm) return;
  // Tells the hand-over to bring both back. In levels whose opening never came through here, it
  // leaves them as they are.
  openingHidControls_ = true;
  setActiveIf(gm->VehicleCamera, false);
  setActiveIf(gm->DrivingControls, false);
}

void AdditivteLevelData::reflect(engine::Reflector<AdditivteLevelData>& r) {
  r.field("vechileType", &AdditivteLevelData::vechileType)
      .field("Arrows", &AdditivteLevelData::Arrows)
      .field("IdleCarCounter", &AdditivteLevelData::IdleCarCounter)
      .field("Fill", &AdditivteLevelData::Fill)
      .field("TrailerIdleCar", &AdditivteLevelData::TrailerIdleCar)
      .field("Truckstop", &AdditivteLevelData::Truckstop)
      .field("CamChangeBtn", &AdditivteLevelData::CamChangeBtn)
      .field("CutSceneTimeline_Show", &AdditivteLevelData::CutSceneTimeline_Show)
      .field("SkipBtn", &AdditivteLevelData::SkipBtn)
      .field("DrivingCanvas", &AdditivteLevelData::DrivingCanvas)
      .field("MainTruckLoaded", &AdditivteLevelData::MainTruckLoaded)
      .field("C130", &AdditivteLevelData::C130)
      .field("C130Anim", &AdditivteLevelData::C130Anim)
      .field("Enviornment", &AdditivteLevelData::Enviornment)
      .field("TxtCharcterTalking", &AdditivteLevelData::TxtCharcterTalking)
      .method("ShowGM_Enviornment", &AdditivteLevelData::ShowGM_Enviornment)
      .method("HideCutSceneTimeline", &AdditivteLevelData::HideCutSceneTimeline)
      .method("CheckOnArrow", &AdditivteLevelData::CheckOnArrow)
      .method("ShowDrivingControls", &AdditivteLevelData::ShowDrivingControls)
      .method("ShowVehicleCamera", &AdditivteLevelData::ShowVehicleCamera)
      .method("FailMission", &AdditivteLevelData::FailMission)
      .method("showPauseBtn", &AdditivteLevelData::showPauseBtn);
}
REGISTER_COMPONENT(AdditivteLevelData)
