#include "game/machinery/TreePick.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/missions/GameManagerzz.h"

namespace {
constexpr const char* kExcavatorTag = "ExcuvatorTag";

void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->setActive(on);
}
void showGears(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b,
               const engine::Ref<engine::GameObject>& c, bool on) {
  show(a, on);
  show(b, on);
  show(c, on);
}
void placeAt(const engine::Ref<engine::GameObject>& rig, const engine::Transform* where) {
  if (rig && where) rig->transform().setPositionAndRotation(where->position(), where->rotation());
}
}  // namespace

// ---- the bucket ------------------------------------------------------------------------------

void TreePick::start() {
  GameManagerzz::MobileControlCounter = 0;
  show(TreePickBtn, false);
  show(TreePick1AreaCollider, true);
  show(TreeDropModel, true);
  show(TreeDropModel2, true);
  show(TreeChildModel, false);
  show(TreeDropColloder, false);
}

void TreePick::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("SandDropObj")) TreepickBool = true;
}
void TreePick::onTriggerExit(engine::Collider& other) {
  if (other.compareTag("SandDropObj")) TreepickBool = false;
}

void TreePick::update() {
  if (TreePickBtn && TreePickBtn->activeSelf() != TreepickBool) TreePickBtn->setActive(TreepickBool);
}

void TreePick::TreePickBtnClick() {
  GameManagerzz::MobileControlCounter = 1;
  showGears(GearButton1, GearButton2, GearButton3, false);
  if (ExcuvatorPickControls) placeAt(ExcuvatorCarControls, &ExcuvatorPickControls->transform());
  show(ExcuvatorCarControls, true);
  show(MainCarCamera, true);
  show(ExcuvatorPickControls, false);
  show(TreePick1AreaCollider, false);
  show(TreeDropModel, false);
  if (DropColiderScript && DropColiderScript->Tree2PickBool) {
    show(TreeDropModel2, false);
    show(TreePick2AreaCollider, false);
    show(TreeDrop2Collider, true);
  } else {
    show(TreeDropColloder, true);
  }
  show(TreeChildModel, true);
  show(TreePickBtn, false);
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

void TreeDropCollider::start() { show(TreeDropBtn, false); }
void TreeDropCollider::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(kExcavatorTag)) show(TreeDropBtn, true);
}
void TreeDropCollider::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(kExcavatorTag)) show(TreeDropBtn, false);
}

void TreeDropCollider::TreeDropBtnClick() {
  show(TreeDrop, true);
  show(TreeChild, false);
  show(TreePickCollider2, true);
  show(TreePick2AreaCollider2, true);
  show(ArrowPick, true);
  show(ArrowDrop, false);
  Tree2PickBool = true;
  show(TreeDropBtn, false);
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
  show(TreeDropBtn, false);
  show(LevelClearCollider, false);
  show(ParkMsg, false);
}
void TreeDropCollider2::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(kExcavatorTag)) show(TreeDropBtn, true);
}
void TreeDropCollider2::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(kExcavatorTag)) show(TreeDropBtn, false);
}

void TreeDropCollider2::TreeDropBtnClick() {
  show(TreeDrop, true);
  show(TreeChild, false);
  show(LevelClearCollider, true);
  show(TreeDropBtn, false);
  show(ParkMsg, true);
  show(ArrowPick, false);
  show(ArrowDrop, false);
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
  show(TreePickBtn, false);
  show(ExcuvatorPickControls, false);
  show(ExcuvatorCarControls, true);
  show(MainCarCamera, true);
}
void TreeHandOver::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(kExcavatorTag)) show(TreePickBtn, true);
}
void TreeHandOver::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(kExcavatorTag)) show(TreePickBtn, false);
}

void TreeHandOver::TreePickBtnClick() {
  GameManagerzz::MobileControlCounter = 0;
  showGears(GearButton1, GearButton2, GearButton3, true);
  placeAt(ExcuvatorPickControls, ExcuvatorPickControlsTempPosition.get());
  show(ExcuvatorPickControls, true);
  show(ExcuvatorCarControls, false);
  show(ArrowPick, false);
  show(ArrowDrop, true);
  show(MainCarCamera, false);
  show(TreePickBtn, false);
  if (row_.second) {
    show(TreeDrop, true);
    show(TreeChild, false);
    gameObject().setActive(false);
  } else {
    engine::destroy(&gameObject());
  }
}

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
  if (row.second) r.field("TreeDrop", &H::TreeDrop).field("TreeChild", &H::TreeChild);
  r.method("TreePickBtnClick", &H::TreePickBtnClick);
}
REGISTER_COMPONENT(ControlChnageExcuvatorCarToTreePick)
REGISTER_COMPONENT(ControlChnageExcuvatorCarToTreePick2)
