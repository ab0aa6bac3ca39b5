#pragma once
// The quarry's drill: StoneCrushPoint1 hands the drivable excavator over to
// its drill rig at the boulder (as the tree hand-over does: gear buttons on,
// arrows swapped, gone once used). StoneCrusher, on the drill bit, turns the
// bit while DRILL is held and, pressed against the boulder ("stone"), breaks
// it when the clock's count of seconds comes round to 24 (of 25); 4.5 s later
// the next target comes on (in the quarry: the drill rig's DRIVE button, whose
// StoneDrop bucket hands back to the drivable excavator).
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class StoneCrusher : public engine::Component {
 public:
  static constexpr int kCycle = 25;        // the clock's count runs 0..24
  static constexpr int kBreakAt = 24;      // the count at which the boulder gives
  static constexpr float kTurnRate = 100;  // degrees per second about the bit's Z

  bool ONBool = false;     // DRILL held
  bool BreakBool = false;  // the bit touches the boulder
  engine::Ref<engine::GameObject> ONImage, OFFImage, DrillingBtn;
  int BreakTime = 0;
  float Speed = 1;
  engine::Ref<engine::GameObject> Drilling_SoundEffect;
  engine::AudioClipPtr StoneCrushEffect;
  engine::Ref<engine::GameObject> BreakableStone1;
  engine::TemplateRef BreakableStoneBroken;  // the broken boulder
  engine::Ref<engine::Transform> BreakableStone1_Pos;
  engine::Ref<engine::GameObject> BreakableStoneCollider;
  bool Instan_Bool = true;  // until the boulder breaks
  engine::Ref<engine::GameObject> RockDrillingEffect, StoneDropPoint2;

  void DownBtnClick() { ONBool = true; }
  void UpBtnClick() { ONBool = false; }
  void ShowNextTarget();  // timed: 4.5 s after the break

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<StoneCrusher>& r);

 private:
  void breakBoulder();
};

class StoneCrushPoint1 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> StoneCrushBtn, ExcuvatorCarControls, ExcuvatorStoneControls;
  engine::Ref<engine::Transform> ExcuvatorStoneControlsTempPosition;
  engine::Ref<engine::GameObject> GearButton1, GearButton2, GearButton3, MainCarCamera, ArrowPick, ArrowDrop;

  void StoneCrushBtnClick();
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<StoneCrushPoint1>& r);
};
