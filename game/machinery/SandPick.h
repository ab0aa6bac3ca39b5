#pragma once
// The sand level's bucket cycle, on the excavator work rig's bucket: dig at
// the pile with the bucket held level, drive to a hole, tip the bucket over
// it until the hole's sand has risen, and back, three times; then the finish
// volume opens. The progress counter walks pick, drop, pick, drop, pick,
// drop (0 to 5; 6 when done): even values wait at the pile, odd ones at
// hole 1, 2 or 3.
//
// StoneDrop is the same cycle on the stone level: each hole takes one
// bucket of rocks at once (its rock set shows) instead of rising sand.
//
// The hand-overs between the two rigs: ControlChnageExcuvatorCarToSandPick
// (at the pile) and SandDropsOnHolePoint1..3 (at each hole) put the work rig
// out at their marker; SandPick's own CarControlsBtnClick brings the drive
// rig back where the work rig stands.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class BucketCycle : public engine::Component {
 public:
  bool SandPick_Bool = false, SandDrop_Bool = false;
  engine::Ref<engine::Transform> EcuvatorHandObj;  // the bucket joint
  engine::Ref<engine::GameObject> EcuvatorSandPickFillHandSand, EcuvatorCarFillHandSand;
  int EcuvatorCarFillHandSandCounter = 0;
  engine::Ref<engine::GameObject> StaticSandDumb1, StaticSandDumb2, StaticSandDumb3;
  engine::Ref<engine::GameObject> SwitchToBtn, ExcuvatorCarControls, ExcuvatorPickControls, MainCarCamera;
  engine::Ref<engine::GameObject> SandDropCollider, SandDropCollider2, SandDropCollider3;
  engine::Ref<engine::Transform> SandUpTarget, SandUpTarget2, SandUpTarget3;
  engine::Ref<engine::GameObject> SandDropPoint1AreaCollider, SandDropPoint2AreaCollider2, SandDropPoint3AreaCollider3;
  engine::TemplateRef SandFallEffect;
  engine::Ref<engine::Transform> SandDropPosition;
  engine::Ref<engine::GameObject> SandPickCollider, FinalParkCollider, ButtonCheckObject, DisplayMsg;

  void CarControlsBtnClick();

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  template <class T>
  static void reflectCycle(engine::Reflector<T>& r);
  // The bucket tipped over hole 1, 2 or 3 while its drop is due.
  virtual void dropAt(int hole) = 0;
  void fallEffect() const;  // one sand-fall effect at SandDropPosition, gone after 4.5 s

 private:
  void pick();
  void drop();
  void showPile(int size);  // 1..3, 0 for none
};

class SandPick : public BucketCycle {
 public:
  engine::Ref<engine::Transform> Sand3dModel, Sand3dModel2, Sand3dModel3;
  float SandUpspeed = 0.5f, SandUpspeed2 = 0.5f;

  static void reflect(engine::Reflector<SandPick>& r);

 protected:
  void dropAt(int hole) override;
};

class StoneDrop : public BucketCycle {
 public:
  engine::Ref<engine::GameObject> StaticRockSet1, StaticRockSet2, StaticRockSet3;
  bool Stone1DropBool = true, Stone2DropBool = true, Stone3DropBool = true;  // the hole's rocks are still due

  static void reflect(engine::Reflector<StoneDrop>& r);

 protected:
  void dropAt(int hole) override;
};

// The pile's hand-over: while the drivable excavator ("ExcuvatorTag") is in
// the pile's approach volume, SandPickBtn shows; its click puts the work rig
// out at ExcuvatorPickControlsTempPosition and the drive rig away.
class ControlChnageExcuvatorCarToSandPick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> SandPickBtn, ExcuvatorCarControls, ExcuvatorPickControls, MainCarCamera;
  engine::Ref<engine::Transform> ExcuvatorPickControlsTempPosition;

  void SandPickBtnClick();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<ControlChnageExcuvatorCarToSandPick>& r);
};

// A hole's hand-over, one class a hole: as the pile's, and it opens the
// hole's area volume and goes once used.
struct HolePointRow {
  int hole = 1;
};
inline constexpr engine::FamilyRow<HolePointRow> kHolePointRows[] = {
    {"SandDropsOnHolePoint1", {.hole = 1}},
    {"SandDropsOnHolePoint2", {.hole = 2}},
    {"SandDropsOnHolePoint3", {.hole = 3}},
};

class SandDropsOnHolePoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> SandDropBtn, ExcuvatorCarControls, ExcuvatorPickControls, MainCarCamera;
  engine::Ref<engine::Transform> ExcuvatorPickControlsTempPosition;
  engine::Ref<engine::GameObject> SandDropPoint1AreaCollider;  // this hole's area (the same name at every hole)

  void SandDropBtnClick();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  int hole() const { return row_.hole; }

 protected:
  explicit SandDropsOnHolePoint(const HolePointRow& row) : row_(row) {}
  template <class T>
  static void reflectPoint(engine::Reflector<T>& r);
  const HolePointRow& row_;
};

template <class Self, int Index>
class SandDropsOnHolePointOf : public SandDropsOnHolePoint {
 public:
  SandDropsOnHolePointOf() : SandDropsOnHolePoint(kHolePointRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectPoint(r); }
};

FAMILY_MEMBER(SandDropsOnHolePointOf, kHolePointRows, SandDropsOnHolePoint1);
FAMILY_MEMBER(SandDropsOnHolePointOf, kHolePointRows, SandDropsOnHolePoint2);
FAMILY_MEMBER(SandDropsOnHolePointOf, kHolePointRows, SandDropsOnHolePoint3);
