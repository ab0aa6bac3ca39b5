/*
 * Counts stones taken up by the blade, shows the load and dumps it at the drop point. Collisions
 * raise counter; update() then refreshes the load display, the hints and cameras, and last tests
 * for a dump and for the finish. The trigger reports the bulldozer through the static
 * DropPointBool, and the blade's own state comes from two other statics. A dump empties counter at
 * once, but FullBool stays set until ClearFull() runs.
 */
#include "game/machinery/BladeStonePick.h"

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/machinery/ExcavatorJoints.h"

bool StoneDropPoint::DropPointBool = false;
// A static outlives the component that sets it, and a leftover true would count as standing in the
// drop point.
ENGINE_RESET_STATIC(StoneDropPoint::DropPointBool = false);

namespace {
constexpr int kFullLoad = 60;
constexpr int kLoadsToFinish = 3;

}  // namespace

void StoneDropPoint::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("CatterpillarTag")) DropPointBool = true;
}
void StoneDropPoint::onTriggerExit(engine::Collider& other) {
  if (other.compareTag("CatterpillarTag")) DropPointBool = false;
}
void StoneDropPoint::reflect(engine::Reflector<StoneDropPoint>&) {}
REGISTER_COMPONENT(StoneDropPoint)

void BladeStonePick::onCollisionEnter(const engine::Collision& collision) {
  engine::GameObject& other = collision.gameObject();
  // FullBool also blocks picking up during the 2.5 s after a dump. It is set in showLoad(), not
  // here, so several stones touched between two updates can carry counter past 60 for a moment.
  if (other.tag != "stone" || FullBool || CatterpillarBladeMove::RotationBladeBool) return;
  ++counter;
  other.setActive(false);  // off the deck at once, so it is counted once
  engine::destroy(&other);
}

// Turns counter into a bar length in steps: 3 stones give 0.2 and 25 give 0.6. From 56 to 59 no
// step applies, so size stays -1 and the bar keeps its last length.
void BladeStonePick::showLoad() {
  float size = -1;  // -1: leave the bar as it is
  if (FullBool) size = 1;
  // This overrides the full bar above: just after a dump FullBool is still true but counter is 0,
  // and the bar has to drop to 0.
  if (counter <= 1) size = 0;
  else if (counter <= 5) size = 0.2f;
  else if (counter <= 10) size = 0.4f;
  else if (counter <= 20) size = 0.5f;
  else if (counter <= 30) size = 0.6f;
  else if (counter <= 40) size = 0.7f;
  else if (counter <= 50) size = 0.8f;
  else if (counter <= 55) size = 0.9f;
  // The models change only in these two ranges and at a full load. In between the last one stays,
  // so 12 stones still show VeryHalf.
  if (counter > 1 && counter <= 5) {
    engine::setActiveIf(VeryHalf, true), engine::setActiveIf(HalfFull, false), engine::setActiveIf(StoneFull, false);
  } else if (counter > 20 && counter <= 30) {
    engine::setActiveIf(VeryHalf, false), engine::setActiveIf(HalfFull, true), engine::setActiveIf(StoneFull, false);
  }
  // The clamp takes back any overshoot, for example 62 to 60.
  if (counter >= kFullLoad) {
    FullBool = true;
    counter = kFullLoad;
    engine::setActiveIf(VeryHalf, false), engine::setActiveIf(HalfFull, false), engine::setActiveIf(StoneFull, true);
    size = 1;
  }
  if (FillFuel && size >= 0) {
    glm::vec3 s = FillFuel->localScale();
    s.x = size;
    FillFuel->setLocalScale(s);
  }
}

void BladeStonePick::showHints() {
  const bool atDrop = StoneDropPoint::DropPointBool;
  const bool raised = CatterpillarBladeMove::RotationBladeBool;
  const bool tipped = CatterpillarBladeRotation::StoneDropBool;
  engine::setActiveIf(StoneDropCollider, FullBool);
  engine::setActiveIf(DropText, atDrop);
  if (MainCam) MainCam->setEnabled(!atDrop);
  if (FrontCam) FrontCam->setEnabled(atDrop);
  // Tests counter rather than FullBool, which stays true for a while after a dump and would bring
  // the text up over an empty blade.
  engine::setActiveIf(NotDropText, !atDrop && tipped && counter >= kFullLoad);
  engine::setActiveIf(RotationBladeButtons, raised);
  engine::setActiveIf(MoveBladeButtons, !tipped);
  // Once the finish is open these two are left alone; otherwise they could reappear after update()
  // hides them.
  if (MissionClearBool) {
    engine::setActiveIf(BladeFullMsg, FullBool && !atDrop);
    engine::setActiveIf(BladeGroundMsg, raised && !FullBool);
  }
}

void BladeStonePick::update() {
  showLoad();
  showHints();
  // The dump: tipped, full, at the drop point.
  if (!dumping_ && CatterpillarBladeRotation::StoneDropBool && counter >= kFullLoad && StoneDropPoint::DropPointBool) {
    dumping_ = true;
    // A missing template or position skips only the dropped stones; the load still counts as
    // delivered.
    if (StoneSet && StoneSetPosition)
      engine::instantiate(StoneSet, StoneSetPosition->position(), StoneSetPosition->rotation());
    engine::setActiveIf(VeryHalf, false), engine::setActiveIf(HalfFull, false), engine::setActiveIf(StoneFull, false);
    counter = 0;
    ++MissionCompletecounter;
    invoke("ClearFull", 2.5f);
  }
  // Comes after the dump, so the third load opens the finish in the same frame. Clearing
  // MissionClearBool makes this run once.
  if (MissionCompletecounter >= kLoadsToFinish && MissionClearBool) {
    MissionClearBool = false;
    engine::setActiveIf(ParkMsg, true);
    engine::setActiveIf(LevelClearCollider, true);
    engine::setActiveIf(BladeFullMsg, false);
    engine::setActiveIf(BladeGroundMsg, false);
  }
}

void BladeStonePick::ClearFull() {
  FullBool = false;
  // The bulldozer counts as outside from here, even if it has not moved, until the trigger reports
  // a new entry.
  StoneDropPoint::DropPointBool = false;
  dumping_ = false;
}

void BladeStonePick::reflect(engine::Reflector<BladeStonePick>& r) {
  using B = BladeStonePick;
  r.field("counter", &B::counter)
      .field("FullBool", &B::FullBool)
      .field("StoneFull", &B::StoneFull)
      .field("HalfFull", &B::HalfFull)
      .field("VeryHalf", &B::VeryHalf)
      .field("StoneDropCollider", &B::StoneDropCollider)
      .field("RotationBladeButtons", &B::RotationBladeButtons)
      .field("MoveBladeButtons", &B::MoveBladeButtons)
      .field("FillFuel", &B::FillFuel)
      .field("StoneSet", &B::StoneSet)
      .field("StoneSetPosition", &B::StoneSetPosition)
      .field("MissionClearBool", &B::MissionClearBool)
      .field("ParkMsg", &B::ParkMsg)
      .field("LevelClearCollider", &B::LevelClearCollider)
      .field("MissionCompletecounter", &B::MissionCompletecounter)
      .field("DropText", &B::DropText)
      .field("NotDropText", &B::NotDropText)
      .field("MainCam", &B::MainCam)
      .field("FrontCam", &B::FrontCam)
      .field("BladeFullMsg", &B::BladeFullMsg)
      .field("BladeGroundMsg", &B::BladeGroundMsg)
      .method("ClearFull", &B::ClearFull);
}
REGISTER_COMPONENT(BladeStonePick)
