/*
 * Polls in update until a crane turns up, then begin prepares the mission and starts the crane
 * once. From there the loads' events drive the level: LoadPicked turns the guide line to the
 * destination, LoadDelivered marks the load in done_ and turns it to the next one, or completes
 * the task when none waits. The same events raise flags that CraneTutorial consumes in its own
 * update.
 */
#include "game/machinery/CraneMissionLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/machinery/CraneTutorial.h"
#include "game/machinery/CraneTutorialScript.h"
#include "game/machinery/MobileCraneController.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionTime.h"

void CraneMissionLevel::start() {
  // done_ runs parallel to loads and is indexed without a check, so loads must not grow after
  // this.
  done_.assign(loads.size(), false);
  if (loads.empty()) engine::Log::error("The crane level " + gameObject().name + " has no loads: nothing to lift");
  if (destinations.size() != loads.size())
    engine::Log::error("The crane level " + gameObject().name + " has " + std::to_string(loads.size()) + " loads but " +
                       std::to_string(destinations.size()) + " destinations: the guide line skips the missing ones");
}

void CraneMissionLevel::update() {
  if (crane_) return;
  MobileCraneController* found = nullptr;
  // With a mission manager only its CurrentCrane counts, and the search goes on each frame until
  // it is set; the whole scene is searched only when there is no manager.
  if (GameManagerzz* gm = GameManagerzz::gm) {
    if (gm->CurrentCrane) found = gm->CurrentCrane->getComponentInChildren<MobileCraneController>();
  } else {
    found = engine::Runtime::current().findObjectOfType<MobileCraneController>();
  }
  if (found) begin(*found);
}

void CraneMissionLevel::begin(MobileCraneController& crane) {
  // Setting crane_ first is what stops update from searching and beginning again.
  crane_ = &crane;
  if (GameManagerzz* gm = GameManagerzz::gm) {
    // The crane is worked from its own panel, not driven.
    GameManagerzz::MobileControlCounter = 0;
    if (gm->DrivingControls) gm->DrivingControls->setActive(false);
    if (TimeLimit > 0) {
      gm->CarBustedtimer = gm->TotalTime = TimeLimit;
      for (auto& t : gm->TargetTimeText)
        if (t) t->setText(formatMissionTime(TimeLimit));
    }
  }
  if (StartTutorial) {
    if (auto* t = crane.getInChildren<CraneTutorial>(true)) t->setEnabled(true);
    else engine::Log::error("The crane has no tutorial: the level plays without it");
  }
  if (StartHints) {
    if (auto* h = crane.getInChildren<CraneTutorialScript>(true)) h->setEnabled(true);
    else engine::Log::error("The crane has no hints: the level plays without them");
  }
  crane.Inititate(loads.empty() ? nullptr : loads.front().get());
}

int CraneMissionLevel::indexOf(const engine::GameObject* load) const {
  for (size_t i = 0; i < loads.size(); ++i)
    if (loads[i].get() == load) return static_cast<int>(i);
  return -1;
}

// Goes by list order, not delivery order: if the second of three loads is set down first, the
// first load comes next. Unset entries are passed over, so they cannot hold up the end of the
// level.
engine::GameObject* CraneMissionLevel::nextWaiting() const {
  for (size_t i = 0; i < loads.size(); ++i)
    if (!done_[i] && loads[i]) return loads[i].get();
  return nullptr;
}

void CraneMissionLevel::LoadPicked(engine::GameObject* load) {
  const int i = indexOf(load);
  // Without a matching destination the guide line keeps its present target.
  if (crane_ && i >= 0 && i < static_cast<int>(destinations.size()) && destinations[i])
    crane_->ChangeTarget(destinations[i].get());
  if (CraneTutorial* t = CraneTutorial::cranetutorial; t && t->isTutorial) t->CraneMainBody_btnbool = true;
}

void CraneMissionLevel::LoadLifted() {
  if (CraneTutorial* t = CraneTutorial::cranetutorial; t && t->isTutorial) t->CraneMainBody_btnboolRight = true;
}

void CraneMissionLevel::LoadDelivered(engine::GameObject* load) {
  const int i = indexOf(load);
  if (i < 0) {
    engine::Log::error("A load the crane level " + gameObject().name + " does not list was set down");
    return;
  }
  // A load reported twice counts once, so the mission does not advance by an extra stop.
  if (done_[i]) return;
  done_[i] = true;
  ++Delivered;
  if (GameManagerzz* gm = GameManagerzz::gm) gm->NextStop_active();
  if (engine::GameObject* next = nextWaiting()) {
    if (crane_) crane_->ChangeTarget(next);
    return;
  }
  // Reached only when no load is left waiting; the tutorial gets its closing flag before the
  // crane's task completes.
  if (CraneTutorial* t = CraneTutorial::cranetutorial; t && t->isTutorial) t->LevelCompleteBool = true;
  if (crane_) crane_->CompleteTask();
}

void CraneMissionLevel::reflect(engine::Reflector<CraneMissionLevel>& r) {
  using T = CraneMissionLevel;
  r.field("loads", &T::loads)
      .field("destinations", &T::destinations)
      .field("TimeLimit", &T::TimeLimit)
      .field("StartTutorial", &T::StartTutorial)
      .field("StartHints", &T::StartHints)
      .field("Delivered", &T::Delivered)
      .method("LoadPicked", &T::LoadPicked)
      .method("LoadDelivered", &T::LoadDelivered)
      .method("LoadLifted", &T::LoadLifted);
}
REGISTER_COMPONENT(CraneMissionLevel)
