#pragma once
// The tree level: the excavator's work rig lifts a felled tree with its
// bucket (TreePick, on the bucket), the drivable excavator carries it to its
// drop place (TreeDropCollider, then TreeDropCollider2 for the second tree),
// and the hand-overs put the work rig out at each tree
// (ControlChnageExcuvatorCarToTreePick, ControlChnageExcuvatorCarToTreePick2).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class TreeDropCollider;

class TreePick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TreePickBtn;
  bool TreepickBool = false;  // the bucket is at a tree
  engine::Ref<engine::GameObject> ExcuvatorCarControls, ExcuvatorPickControls, MainCarCamera;
  engine::Ref<engine::GameObject> TreePick1AreaCollider, TreeDropModel, TreeDropModel2;
  engine::Ref<engine::GameObject> TreePick2AreaCollider, TreeDrop2Collider, TreeChildModel, TreeDropColloder;
  engine::Ref<TreeDropCollider> DropColiderScript;
  engine::Ref<engine::GameObject> GearButton1, GearButton2, GearButton3;

  void TreePickBtnClick();
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<TreePick>& r);
};

// The two drop places: the drivable excavator in the volume shows the drop
// button; its click lays the carried tree down there.
class TreeDropCollider : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TreeDropBtn, TreeChild, TreeDrop, TreePickCollider2, TreePick2AreaCollider2;
  bool Tree2PickBool = false;  // the first tree is delivered
  engine::Ref<engine::GameObject> ArrowPick, ArrowDrop;

  void TreeDropBtnClick();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<TreeDropCollider>& r);
};

class TreeDropCollider2 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TreeDropBtn, TreeChild, TreeDrop, LevelClearCollider, ParkMsg, ArrowPick, ArrowDrop;

  void TreeDropBtnClick();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<TreeDropCollider2>& r);
};

// The hand-overs at the trees, one class each: the first goes once used, the
// second also shows the first tree lying at its drop place and is switched
// off rather than removed.
struct TreeHandOverRow {
  bool second = false;
};
inline constexpr engine::FamilyRow<TreeHandOverRow> kTreeHandOverRows[] = {
    {"ControlChnageExcuvatorCarToTreePick", {.second = false}},
    {"ControlChnageExcuvatorCarToTreePick2", {.second = true}},
};

class TreeHandOver : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TreePickBtn, ExcuvatorCarControls, ExcuvatorPickControls, MainCarCamera;
  engine::Ref<engine::Transform> ExcuvatorPickControlsTempPosition;
  engine::Ref<engine::GameObject> GearButton1, GearButton2, GearButton3, ArrowPick, ArrowDrop;
  engine::Ref<engine::GameObject> TreeDrop, TreeChild;  // the second hand-over's: the dropped and the carried tree

  void TreePickBtnClick();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  explicit TreeHandOver(const TreeHandOverRow& row) : row_(row) {}
  template <class T>
  static void reflectHandOver(engine::Reflector<T>& r, const TreeHandOverRow& row);
  const TreeHandOverRow& row_;
};

template <class Self, int Index>
class TreeHandOverOf : public TreeHandOver {
 public:
  TreeHandOverOf() : TreeHandOver(kTreeHandOverRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectHandOver(r, kTreeHandOverRows[Index].row); }
};

FAMILY_MEMBER(TreeHandOverOf, kTreeHandOverRows, ControlChnageExcuvatorCarToTreePick);
FAMILY_MEMBER(TreeHandOverOf, kTreeHandOverRows, ControlChnageExcuvatorCarToTreePick2);
