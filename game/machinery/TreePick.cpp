/*
 * Moves two trees in two rounds, swapping between a drive rig and a work rig. A hand-over's click
 * puts the work rig out at the tree; the bucket's click picks the tree and brings the drive rig
 * back; a drop place's click sets the tree down. The first drop opens the second pick, and the
 * second drop opens the finish. The rounds are told apart by Tree2PickBool, which the first drop
 * place sets and the bucket reads.
 */
#include "game/machinery/TreePick.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/machinery/RigSwap.h"
#include "game/missions/GameManagerzz.h"

namespace {

// The gear buttons belong to the work rig: the hand-over turns them on as that rig comes out, and
// the bucket's click turns them off as it goes.
void showGears(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b,
               const engine::Ref<engine::GameObject>& c, bool on) {
  engine::setActiveIf(a, on);
  engine::setActiveIf(b, on);
  engine::setActiveIf(c, on);
}
}  // namespace

using machinery::placeAt;

// ---- the bucket ------------------------------------------------------------------------------

void TreePick::start() {
  // Sets up the first round: both tree models stand, the carried tree is hidden, and the first
  // drop place stays closed until a tree has been picked.
  GameManagerzz::MobileControlCounter = 0;
  engine::setActiveIf(TreePickBtn, false);
  engine::setActiveIf(TreePick1AreaCollider, true);
  engine::setActiveIf(TreeDropModel, true);
  engine::setActiveIf(TreeDropModel2, true);
  engine::setActiveIf(TreeChildModel, false);
  engine::setActiveIf(TreeDropColloder, false);
}

void TreePick::onTriggerEnter(engine::Collider& other) {
  // Only the flag changes here; update carries it over to the button.
  if (other.compareTag("SandDropObj")) TreepickBool = true;
}
void TreePick::onTriggerExit(engine::Collider& other) {
  if (other.compareTag("SandDropObj")) TreepickBool = false;
}

void TreePick::update() {
  // Comparing first means setActive is called only when the button's state differs from the flag.
  if (TreePickBtn && TreePickBtn->activeSelf() != TreepickBool) TreePickBtn->setActive(TreepickBool);
}

void TreePick::TreePickBtnClick() {
  // The counter goes with the rigs: 1 here as the drive rig returns, 0 when a hand-over puts the
  // work rig out.
  GameManagerzz::MobileControlCounter = 1;
  showGears(GearButton1, GearButton2, GearButton3, false);
  // The drive rig takes over the work rig's pose, so driving goes on from where the picking was
  // done. The test is needed because the transform is reached through the reference.
  if (ExcuvatorPickControls) placeAt(ExcuvatorCarControls, &ExcuvatorPickControls->transform());
  engine::setActiveIf(ExcuvatorCarControls, true);
  engine::setActiveIf(MainCarCamera, true);
  engine::setActiveIf(ExcuvatorPickControls, false);
  engine::setActiveIf(TreePick1AreaCollider, false);
  engine::setActiveIf(TreeDropModel, false);
  // Chooses the round. On the first pick the flag is still false, so the first drop place opens.
  // After the first drop it is true, so the second tree goes, its pick area closes and the second
  // drop place opens. Without a linked DropColiderScript every pick counts as the first.
  if (DropColiderScript && DropColiderScript->Tree2PickBool) {
    engine::setActiveIf(TreeDropModel2, false);
    engine::setActiveIf(TreePick2AreaCollider, false);
    engine::setActiveIf(TreeDrop2Collider, true);
  } else {
    engine::setActiveIf(TreeDropColloder, true);
  }
  engine::setActiveIf(TreeChildModel, true);
  engine::setActiveIf(TreePickBtn, false);
  // If the flag stayed true, the next update would bring the button straight back.
  TreepickBool = false;
}

void TreePick::reflect(engine::Reflector<TreePick>& r) {
  using T = TreePick;
  r.field("TreePickBtn", &T::TreePickBtn)
      .field("TreepickBool", &T::TreepickBool)
      .field("ExcuvatorCarControls", &T::ExcuvatorCarControls)
      .field("ExcuvatorPickControls", &T::ExcuvatorPickControls)
      .field("MainCarCamera", &T::MainCarCamera)
      .field("TreePick1AreaCollider", &T::TreePick1AreaCollider)
      .field("TreeDropModel", &T::TreeDropModel)
      .field("TreeDropModel2", &T::TreeDropModel2)
      .field("TreePick2AreaCollider", &T::TreePick2AreaCollider)
      .field("TreeDrop2Collider", &T::TreeDrop2Collider)
      .field("TreeChildModel", &T::TreeChildModel)
      .field("TreeDropColloder", &T::TreeDropColloder)
      .field("DropColiderScript", &T::DropColiderScript)
      .field("GearButton1", &T::GearButton1)
      .field("GearButton2", &T::GearButton2)
      .field("GearButton3", &T::GearButton3)
      .method("TreePickBtnClick", &T::TreePickBtnClick);
}
REGISTER_COMPONENT(TreePick)

// ---- the drop places ---------------------------------------------------------------------------

void TreeDropCollider::start() { engine::setActiveIf(TreeDropBtn, false); }
void TreeDropCollider::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(TreeDropBtn, true);
}
void TreeDropCollider::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(TreeDropBtn, false);
}

void TreeDropCollider::TreeDropBtnClick() {
  // The set-down tree appears as the carried one disappears, and then the second pick's volumes
  // and the arrows towards it come on.
  engine::setActiveIf(TreeDrop, true);
  engine::setActiveIf(TreeChild, false);
  engine::setActiveIf(TreePickCollider2, true);
  engine::setActiveIf(TreePick2AreaCollider2, true);
  engine::setActiveIf(ArrowPick, true);
  engine::setActiveIf(ArrowDrop, false);
  // Has to be set before the bucket's next click, which would otherwise open the first drop place
  // again.
  Tree2PickBool = true;
  engine::setActiveIf(TreeDropBtn, false);
  // Only the component is disabled, not destroyed, because the bucket still reads Tree2PickBool
  // from it in the second round.
  setEnabled(false);
}

void TreeDropCollider::reflect(engine::Reflector<TreeDropCollider>& r) {
  using T = TreeDropCollider;
  r.field("TreeDropBtn", &T::TreeDropBtn)
      .field("TreeChild", &T::TreeChild)
      .field("TreeDrop", &T::TreeDrop)
      .field("TreePickCollider2", &T::TreePickCollider2)
      .field("TreePick2AreaCollider2", &T::TreePick2AreaCollider2)
      .field("Tree2PickBool", &T::Tree2PickBool)
      .field("ArrowPick", &T::ArrowPick)
      .field("ArrowDrop", &T::ArrowDrop)
      .method("TreeDropBtnClick", &T::TreeDropBtnClick);
}
REGISTER_COMPONENT(TreeDropCollider)

void TreeDropCollider2::start() {
  // The finish and its message stay off until the click below, the one place in these classes that
  // turns them on.
  engine::setActiveIf(TreeDropBtn, false);
  engine::setActiveIf(LevelClearCollider, false);
  engine::setActiveIf(ParkMsg, false);
}
void TreeDropCollider2::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(TreeDropBtn, true);
}
void TreeDropCollider2::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(TreeDropBtn, false);
}

void TreeDropCollider2::TreeDropBtnClick() {
  engine::setActiveIf(TreeDrop, true);
  engine::setActiveIf(TreeChild, false);
  engine::setActiveIf(LevelClearCollider, true);
  engine::setActiveIf(TreeDropBtn, false);
  engine::setActiveIf(ParkMsg, true);
  // Both arrow sets go off, as no tree is left to fetch or deliver.
  engine::setActiveIf(ArrowPick, false);
  engine::setActiveIf(ArrowDrop, false);
  setEnabled(false);
}

void TreeDropCollider2::reflect(engine::Reflector<TreeDropCollider2>& r) {
  using T = TreeDropCollider2;
  r.field("TreeDropBtn", &T::TreeDropBtn)
      .field("TreeChild", &T::TreeChild)
      .field("TreeDrop", &T::TreeDrop)
      .field("LevelClearCollider", &T::LevelClearCollider)
      .field("ParkMsg", &T::ParkMsg)
      .field("ArrowPick", &T::ArrowPick)
      .field("ArrowDrop", &T::ArrowDrop)
      .method("TreeDropBtnClick", &T::TreeDropBtnClick);
}
REGISTER_COMPONENT(TreeDropCollider2)

// ---- the hand-overs at the trees -----------------------------------------------------------

void TreeHandOver::start() {
  // Starts from driving: work rig away, drive rig and its camera on. Each hand-over does this, so
  // one that starts later must do so while the drive rig is in use, or it would switch the work
  // rig off in the middle of a pick.
  engine::setActiveIf(TreePickBtn, false);
  engine::setActiveIf(ExcuvatorPickControls, false);
  engine::setActiveIf(ExcuvatorCarControls, true);
  engine::setActiveIf(MainCarCamera, true);
}
void TreeHandOver::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(TreePickBtn, true);
}
void TreeHandOver::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(TreePickBtn, false);
}

void TreeHandOver::TreePickBtnClick() {
  GameManagerzz::MobileControlCounter = 0;
  showGears(GearButton1, GearButton2, GearButton3, true);
  // The work rig is moved to the marker while still hidden, then shown, and only then is the drive
  // rig switched off.
  placeAt(ExcuvatorPickControls, ExcuvatorPickControlsTempPosition.get());
  engine::setActiveIf(ExcuvatorPickControls, true);
  engine::setActiveIf(ExcuvatorCarControls, false);
  engine::setActiveIf(ArrowPick, false);
  engine::setActiveIf(ArrowDrop, true);
  engine::setActiveIf(MainCarCamera, false);
  engine::setActiveIf(TreePickBtn, false);
  // The second hand-over also swaps TreeChild for TreeDrop, and its object is merely switched off.
  // The first is destroyed, so it cannot be used again.
  if (row_.second) {
    engine::setActiveIf(TreeDrop, true);
    engine::setActiveIf(TreeChild, false);
    gameObject().setActive(false);
  } else {
    engine::destroy(&gameObject());
  }
}

// The template's body is in this source file, so the classes that use it have to be instantiated
// from here.
template <class T>
void TreeHandOver::reflectHandOver(engine::Reflector<T>& r, const TreeHandOverRow& row) {
  using H = TreeHandOver;
  r.field("TreePickBtn", &H::TreePickBtn)
      .field("ExcuvatorCarControls", &H::ExcuvatorCarControls)
      .field("ExcuvatorPickControls", &H::ExcuvatorPickControls)
      .field("ExcuvatorPickControlsTempPosition", &H::ExcuvatorPickControlsTempPosition)
      .field("MainCarCamera", &H::MainCarCamera)
      .field("GearButton1", &H::GearButton1)
      .field("GearButton2", &H::GearButton2)
      .field("GearButton3", &H::GearButton3)
      .field("ArrowPick", &H::ArrowPick)
      .field("ArrowDrop", &H::ArrowDrop);
  // Registered only for the second hand-over, matching the click, which touches these two fields
  // only when row_.second is set.
  if (row.second) r.field("TreeDrop", &H::TreeDrop).field("TreeChild", &H::TreeChild);
  r.method("TreePickBtnClick", &H::TreePickBtnClick);
}
REGISTER_COMPONENT(ControlChnageExcuvatorCarToTreePick)
REGISTER_COMPONENT(ControlChnageExcuvatorCarToTreePick2)
