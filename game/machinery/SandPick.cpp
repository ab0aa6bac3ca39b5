/*
 * Plays an excavator's dig-and-drop cycle, three loads in all, and the hand-overs between its
 * driving rig and its work rig. EcuvatorCarFillHandSandCounter is the shared state: from 0 to 5 an
 * even count means a dig is due and an odd one a drop, and 6 means finished. BucketCycle watches
 * the bucket's volume and tilt and calls dropAt(), which SandPick answers by raising sand and
 * StoneDrop by showing rocks. The pile and hole hand-overs bring the work rig on;
 * CarControlsBtnClick() brings the driving rig back and advances the count.
 */
#include "game/machinery/SandPick.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "game/machinery/RigSwap.h"
#include "game/missions/GameManagerzz.h"

using machinery::placeAt;

// ---- the bucket cycle --------------------------------------------------------------------

void BucketCycle::showPile(int size) {
  // A size outside 1 to 3 hides the three piles; pick() passes 0 for the last dig.
  engine::setActiveIf(StaticSandDumb1, size == 1);
  engine::setActiveIf(StaticSandDumb2, size == 2);
  engine::setActiveIf(StaticSandDumb3, size == 3);
}

// Leaves the work rig on and the driving rig off, the reverse of
// ControlChnageExcuvatorCarToSandPick::start(). The load counter is not reset here, so it begins
// at whatever value it was given.
void BucketCycle::start() {
  GameManagerzz::MobileControlCounter = 0;
  SandPick_Bool = SandDrop_Bool = false;
  engine::setActiveIf(EcuvatorSandPickFillHandSand, false);
  showPile(1);
  engine::setActiveIf(ExcuvatorPickControls, true);
  engine::setActiveIf(ExcuvatorCarControls, false);
  engine::setActiveIf(MainCarCamera, false);
  // The button stays hidden until pick() or dropAt() has done its step, so the count does not
  // advance ahead of the work.
  engine::setActiveIf(SwitchToBtn, false);
  for (auto* v :
       {&SandDropCollider, &SandDropCollider2, &SandDropCollider3, &SandDropPoint1AreaCollider, &SandPickCollider})
    engine::setActiveIf(*v, false);
  if (!EcuvatorHandObj) engine::Log::error("The excavator bucket has no bucket joint: it can neither dig nor tip");
  if (!StaticSandDumb1 && !StaticSandDumb2 && !StaticSandDumb3)
    engine::Log::error("The excavator bucket's pile is not set: the pile will not shrink as it is dug");
}

void BucketCycle::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("SandObj")) SandPick_Bool = true;
  if (other.compareTag("SandDropObj")) SandDrop_Bool = true;
}

void BucketCycle::onTriggerExit(engine::Collider& other) {
  if (other.compareTag("SandObj")) SandPick_Bool = false;
  if (other.compareTag("SandDropObj")) SandDrop_Bool = false;
}

// Runs each frame while the bucket is in the sand. Nothing here changes the counter, so repeating
// it shows the same pile again.
void BucketCycle::pick() {
  const float x = EcuvatorHandObj->rotation().x;  // world: the bucket held level
  // x is compared raw, in a narrow band around zero: 0 passes, 0.01 does not.
  if (x < -0.0073754f || x > 0.0041375f) return;
  // Count 0 leaves pile 2, count 2 leaves pile 3 and count 4 leaves none. Odd counts return before
  // the load and button are shown, so a second dig cannot come before the drop.
  const int c = EcuvatorCarFillHandSandCounter;
  if (c == 0) showPile(2);
  else if (c == 2) showPile(3);
  else if (c == 4) showPile(0);
  else return;  // a drop is due: the pile gives nothing
  engine::setActiveIf(EcuvatorSandPickFillHandSand, true);
  engine::setActiveIf(SwitchToBtn, true);
}

void BucketCycle::drop() {
  const float x = EcuvatorHandObj->localRotation().x;  // local: the bucket tipped
  if (x < -0.3647904f || x > -0.0286886f) return;
  const int c = EcuvatorCarFillHandSandCounter;
  // Maps the odd counts to holes: (1 + 1) / 2 = 1, (3 + 1) / 2 = 2, (5 + 1) / 2 = 3. On an even
  // count there is no load to drop.
  if (c == 1 || c == 3 || c == 5) dropAt((c + 1) / 2);
}

// SandPick calls this on each frame that its sand moves, so effects can overlap until each is
// removed after kEffectSeconds; StoneDrop calls it once per hole.
void BucketCycle::fallEffect() const {
  if (!SandFallEffect || !SandDropPosition) return;
  if (engine::GameObject* fx =
          engine::instantiate(SandFallEffect, SandDropPosition->position(), SandDropPosition->rotation()))
    engine::destroy(fx, machinery::kEffectSeconds);
}

void SandPick::dropAt(int hole) {
  engine::Transform* const models[3] = {Sand3dModel.get(), Sand3dModel2.get(), Sand3dModel3.get()};
  engine::Transform* const targets[3] = {SandUpTarget.get(), SandUpTarget2.get(), SandUpTarget3.get()};
  // hole must be 1 to 3, which drop() ensures; the index is not checked here.
  engine::Transform* model = models[hole - 1];
  engine::Transform* target = targets[hole - 1];
  if (!model || !target) return;
  const glm::vec3 to = target->position();
  // One step per frame, made only while the bucket stays tipped inside the drop volume. Progress
  // lives in the model's position, so a bucket that tips back midway can resume later.
  if (model->position() != to) {
    model->setPosition(engine::moveTowards(model->position(), to, SandUpspeed * engine::Time::deltaTime()));
    fallEffect();
  }
  // Tested again after the move, so the frame that lands the sand also empties the bucket and
  // offers the button.
  if (model->position() == to) {
    engine::setActiveIf(EcuvatorSandPickFillHandSand, false);
    engine::setActiveIf(SwitchToBtn, true);
  }
}

void StoneDrop::dropAt(int hole) {
  bool* const due[3] = {&Stone1DropBool, &Stone2DropBool, &Stone3DropBool};
  const engine::Ref<engine::GameObject>* const rocks[3] = {&StaticRockSet1, &StaticRockSet2, &StaticRockSet3};
  if (!*due[hole - 1]) return;  // once per hole, however long the bucket stays tipped
  *due[hole - 1] = false;
  fallEffect();
  engine::setActiveIf(EcuvatorSandPickFillHandSand, false);
  engine::setActiveIf(*rocks[hole - 1], true);
  engine::setActiveIf(SwitchToBtn, true);
}

void BucketCycle::update() {
  // pick() and drop() read EcuvatorHandObj without a check and rely on this one.
  if (!EcuvatorHandObj) return;
  if (SandPick_Bool) pick();
  if (SandDrop_Bool) drop();
}

void BucketCycle::CarControlsBtnClick() {
  GameManagerzz::MobileControlCounter = 1;
  engine::setActiveIf(SandDropPoint1AreaCollider, false);
  engine::setActiveIf(ExcuvatorCarControls, true);
  engine::setActiveIf(MainCarCamera, true);
  // The work rig is about to be switched off, possibly with the bucket still inside a volume, so
  // the flags are cleared here without waiting for an exit.
  SandPick_Bool = SandDrop_Bool = false;
  // before is the step just finished, while the comparisons further down use the raised count. The
  // first press has before = 0 and leaves 1: load dug, hole 1 next.
  const int before = EcuvatorCarFillHandSandCounter++;
  switch (before) {
    case 0:
    case 2:
    case 4:
      // A load was dug: the driving rig shows it, and the pile's volume closes until it has been
      // dropped.
      engine::setActiveIf(EcuvatorCarFillHandSand, true);
      engine::setActiveIf(SandPickCollider, false);
      break;
    case 1:
    case 3:
      // A load was dropped: the driving rig is empty and the pile opens for the next dig.
      engine::setActiveIf(EcuvatorCarFillHandSand, false);
      engine::setActiveIf(SandPickCollider, true);
      if (before == 3) engine::setActiveIf(SandDropPoint2AreaCollider2, false);
      break;
    case 5:
      engine::setActiveIf(FinalParkCollider, true);
      engine::setActiveIf(DisplayMsg, true);
      engine::setActiveIf(EcuvatorCarFillHandSand, false);
      engine::setActiveIf(SandPickCollider, false);
      engine::setActiveIf(SandDropPoint3AreaCollider3, false);
      engine::setActiveIf(ButtonCheckObject, false);
      break;
    default:
      break;
  }
  // The driving rig takes over where the work rig stands, so the excavator does not jump.
  if (ExcuvatorPickControls) placeAt(ExcuvatorCarControls, &ExcuvatorPickControls->transform());
  engine::setActiveIf(ExcuvatorPickControls, false);
  engine::setActiveIf(SandDropCollider, true);
  // Counts 3 and 5 come right after the second and third dig, so each later volume opens when its
  // load is ready.
  if (EcuvatorCarFillHandSandCounter == 3) engine::setActiveIf(SandDropCollider2, true);
  if (EcuvatorCarFillHandSandCounter == 5) engine::setActiveIf(SandDropCollider3, true);
  engine::setActiveIf(SwitchToBtn, false);
}

// Registers the members SandPick and StoneDrop share; each calls it before adding its own.
template <class T>
void BucketCycle::reflectCycle(engine::Reflector<T>& r) {
  using S = BucketCycle;
  r.field("SandPick_Bool", &S::SandPick_Bool)
      .field("SandDrop_Bool", &S::SandDrop_Bool)
      .field("EcuvatorHandObj", &S::EcuvatorHandObj)
      .field("EcuvatorSandPickFillHandSand", &S::EcuvatorSandPickFillHandSand)
      .field("EcuvatorCarFillHandSand", &S::EcuvatorCarFillHandSand)
      .field("EcuvatorCarFillHandSandCounter", &S::EcuvatorCarFillHandSandCounter)
      .field("StaticSandDumb1", &S::StaticSandDumb1)
      .field("StaticSandDumb2", &S::StaticSandDumb2)
      .field("StaticSandDumb3", &S::StaticSandDumb3)
      .field("SwitchToBtn", &S::SwitchToBtn)
      .field("ExcuvatorCarControls", &S::ExcuvatorCarControls)
      .field("ExcuvatorPickControls", &S::ExcuvatorPickControls)
      .field("MainCarCamera", &S::MainCarCamera)
      .field("SandDropCollider", &S::SandDropCollider)
      .field("SandDropCollider2", &S::SandDropCollider2)
      .field("SandDropCollider3", &S::SandDropCollider3)
      .field("SandUpTarget", &S::SandUpTarget)
      .field("SandDropPoint1AreaCollider", &S::SandDropPoint1AreaCollider)
      .field("SandUpTarget2", &S::SandUpTarget2)
      .field("SandDropPoint2AreaCollider2", &S::SandDropPoint2AreaCollider2)
      .field("SandUpTarget3", &S::SandUpTarget3)
      .field("SandDropPoint3AreaCollider3", &S::SandDropPoint3AreaCollider3)
      .field("SandFallEffect", &S::SandFallEffect)
      .field("SandDropPosition", &S::SandDropPosition)
      .field("SandPickCollider", &S::SandPickCollider)
      .field("FinalParkCollider", &S::FinalParkCollider)
      .field("ButtonCheckObject", &S::ButtonCheckObject)
      .field("DisplayMsg", &S::DisplayMsg)
      .method("CarControlsBtnClick", &S::CarControlsBtnClick);
}
void SandPick::reflect(engine::Reflector<SandPick>& r) {
  reflectCycle(r);
  r.field("Sand3dModel", &SandPick::Sand3dModel)
      .field("Sand3dModel2", &SandPick::Sand3dModel2)
      .field("Sand3dModel3", &SandPick::Sand3dModel3)
      .field("SandUpspeed", &SandPick::SandUpspeed)
      .field("SandUpspeed2", &SandPick::SandUpspeed2);
}
REGISTER_COMPONENT(SandPick)

void StoneDrop::reflect(engine::Reflector<StoneDrop>& r) {
  reflectCycle(r);
  r.field("StaticRockSet1", &StoneDrop::StaticRockSet1)
      .field("StaticRockSet2", &StoneDrop::StaticRockSet2)
      .field("StaticRockSet3", &StoneDrop::StaticRockSet3)
      .field("Stone1DropBool", &StoneDrop::Stone1DropBool)
      .field("Stone2DropBool", &StoneDrop::Stone2DropBool)
      .field("Stone3DropBool", &StoneDrop::Stone3DropBool);
}
REGISTER_COMPONENT(StoneDrop)

// ---- the hand-overs ----------------------------------------------------------------------

void ControlChnageExcuvatorCarToSandPick::start() {
  engine::setActiveIf(SandPickBtn, false);
  engine::setActiveIf(ExcuvatorPickControls, false);
  engine::setActiveIf(ExcuvatorCarControls, true);
  engine::setActiveIf(MainCarCamera, true);
}

void ControlChnageExcuvatorCarToSandPick::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(SandPickBtn, true);
}
void ControlChnageExcuvatorCarToSandPick::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(SandPickBtn, false);
}

// Nothing is changed until the work rig is known to exist, so a failed click leaves the driving
// rig usable. Unlike a hole's hand-over this one is not destroyed, as the pile is dug three times.
void ControlChnageExcuvatorCarToSandPick::SandPickBtnClick() {
  if (!ExcuvatorPickControls) {
    engine::Log::error("The pile's hand-over has no work rig to hand over to: the excavator keeps driving");
    return;
  }
  GameManagerzz::MobileControlCounter = 0;
  placeAt(ExcuvatorPickControls, ExcuvatorPickControlsTempPosition.get());
  engine::setActiveIf(ExcuvatorPickControls, true);
  engine::setActiveIf(ExcuvatorCarControls, false);
  engine::setActiveIf(MainCarCamera, false);
  engine::setActiveIf(SandPickBtn, false);
}

void ControlChnageExcuvatorCarToSandPick::reflect(engine::Reflector<ControlChnageExcuvatorCarToSandPick>& r) {
  using C = ControlChnageExcuvatorCarToSandPick;
  r.field("SandPickBtn", &C::SandPickBtn)
      .field("ExcuvatorCarControls", &C::ExcuvatorCarControls)
      .field("ExcuvatorPickControls", &C::ExcuvatorPickControls)
      .field("ExcuvatorPickControlsTempPosition", &C::ExcuvatorPickControlsTempPosition)
      .field("MainCarCamera", &C::MainCarCamera)
      .method("SandPickBtnClick", &C::SandPickBtnClick);
}
REGISTER_COMPONENT(ControlChnageExcuvatorCarToSandPick)

void SandDropsOnHolePoint::start() { engine::setActiveIf(SandDropBtn, false); }

// No used flag is needed: a successful click destroys this object, so the hole is not offered
// again.
void SandDropsOnHolePoint::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(SandDropBtn, true);
}
void SandDropsOnHolePoint::onTriggerExit(engine::Collider& other) {
  if (other.compareTag(machinery::kExcavatorTag)) engine::setActiveIf(SandDropBtn, false);
}

void SandDropsOnHolePoint::SandDropBtnClick() {
  if (!ExcuvatorPickControls) {
    engine::Log::error("Hole " + std::to_string(hole()) +
                       "'s hand-over has no work rig to hand over to: the excavator keeps driving");
    return;
  }
  GameManagerzz::MobileControlCounter = 0;
  placeAt(ExcuvatorPickControls, ExcuvatorPickControlsTempPosition.get());
  engine::setActiveIf(ExcuvatorPickControls, true);
  engine::setActiveIf(ExcuvatorCarControls, false);
  engine::setActiveIf(MainCarCamera, false);
  engine::setActiveIf(SandDropPoint1AreaCollider, true);
  engine::setActiveIf(SandDropBtn, false);
  engine::destroy(&gameObject());  // each hole is handed over once
}

template <class T>
void SandDropsOnHolePoint::reflectPoint(engine::Reflector<T>& r) {
  using P = SandDropsOnHolePoint;
  r.field("SandDropBtn", &P::SandDropBtn)
      .field("ExcuvatorCarControls", &P::ExcuvatorCarControls)
      .field("ExcuvatorPickControls", &P::ExcuvatorPickControls)
      .field("ExcuvatorPickControlsTempPosition", &P::ExcuvatorPickControlsTempPosition)
      .field("MainCarCamera", &P::MainCarCamera)
      .field("SandDropPoint1AreaCollider", &P::SandDropPoint1AreaCollider)
      .method("SandDropBtnClick", &P::SandDropBtnClick);
}
REGISTER_COMPONENT(SandDropsOnHolePoint1)
REGISTER_COMPONENT(SandDropsOnHolePoint2)
REGISTER_COMPONENT(SandDropsOnHolePoint3)
