/*
 * Runs the quarry's drilling from the hand-over to the break. The hand-over's trigger shows a
 * button, whose click puts the drill rig at its marker and the drive rig away. On the bit, the
 * trigger and the button handlers only set flags; update reads them each frame, drives the images,
 * sound and effect, and calls the break when the count fits. Instan_Bool ties these together: once
 * the break clears it, neither contact nor drilling starts again.
 */
#include "game/machinery/StoneCrusher.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "game/machinery/RigSwap.h"
#include "game/missions/GameManagerzz.h"

using engine::setActiveIf;
using machinery::placeAt;
using machinery::showAll;

namespace {
constexpr float kNextTargetSeconds = 4.5f;
}

// ---- the drill ---------------------------------------------------------------------------------

void StoneCrusher::start() {
  // The next target starts hidden here and comes on only through ShowNextTarget. ONBool and
  // Instan_Bool are not reset, so they keep the values they were loaded with.
  showAll({&DrillingBtn, &ONImage, &RockDrillingEffect, &Drilling_SoundEffect, &StoneDropPoint2}, false);
  showAll({&OFFImage, &BreakableStoneCollider}, true);
  BreakBool = false;
  BreakTime = 0;
  if (!BreakableStone1) engine::Log::error("The drill has no boulder to break: DRILL will only turn the bit");
}

void StoneCrusher::onTriggerEnter(engine::Collider& other) {
  // After the break Instan_Bool is false, so touching another "stone" neither sets BreakBool nor
  // brings the button back.
  if (!other.compareTag("stone") || !Instan_Bool) return;
  BreakBool = true;
  setActiveIf(DrillingBtn, true);
}

void StoneCrusher::onTriggerExit(engine::Collider& other) {
  if (!other.compareTag("stone")) return;
  BreakBool = false;
  setActiveIf(DrillingBtn, false);
}

void StoneCrusher::update() {
  const float dt = engine::Time::deltaTime();
  // Scaling by the frame time keeps the turn rate independent of the frame rate: a frame of 0.02 s
  // turns the bit 2 degrees.
  if (ONBool) transform().rotate(glm::vec3(0, 0, 1), kTurnRate * dt);
  setActiveIf(ONImage, ONBool);
  setActiveIf(Drilling_SoundEffect, ONBool);
  setActiveIf(OFFImage, !ONBool);
  const bool drilling = ONBool && BreakBool && Instan_Bool;
  if (drilling) {
    setActiveIf(RockDrillingEffect, true);
    // The boulder gives when the clock's count of whole seconds comes round to 24.
    const auto count = static_cast<long long>(std::floor(engine::Time::time() * Speed));
    // The count comes from the game clock, not from the time spent drilling. With Speed 1,
    // drilling begun at 60 s reads 10 and breaks the boulder at 74 s; begun at 74.5 s it reads 24
    // and breaks it in that same frame.
    BreakTime = static_cast<int>(count % kCycle);
    if (BreakTime == kBreakAt) breakBoulder();
  } else {
    setActiveIf(RockDrillingEffect, false);
    BreakTime = 0;
  }
}

void StoneCrusher::breakBoulder() {
  // Cleared first, so update's drilling test fails from the next frame on and the break runs once.
  Instan_Bool = false;
  if (BreakableStone1) engine::destroy(BreakableStone1.get());
  setActiveIf(BreakableStoneCollider, false);
  // The pieces take their pose from the marker, not from the boulder, which has already been given
  // up for destruction.
  if (BreakableStoneBroken && BreakableStone1_Pos)
    engine::instantiate(BreakableStoneBroken, BreakableStone1_Pos->position(), BreakableStone1_Pos->rotation());
  if (auto* source = gameObject().getComponent<engine::AudioSource>(); source && StoneCrushEffect)
    source->PlayOneShot(StoneCrushEffect);
  setActiveIf(DrillingBtn, false);
  // Update switched the effect on just before calling this, so it has to go off again here. The
  // sound and the ON image follow ONBool in the next update.
  setActiveIf(RockDrillingEffect, false);
  ONBool = BreakBool = false;
  BreakTime = 0;
  invoke("ShowNextTarget", kNextTargetSeconds);
}

void StoneCrusher::ShowNextTarget() { setActiveIf(StoneDropPoint2, true); }

void StoneCrusher::reflect(engine::Reflector<StoneCrusher>& r) {
  using S = StoneCrusher;
  r.field("ONBool", &S::ONBool)
      .field("BreakBool", &S::BreakBool)
      .field("ONImage", &S::ONImage)
      .field("OFFImage", &S::OFFImage)
      .field("DrillingBtn", &S::DrillingBtn)
      .field("BreakTime", &S::BreakTime)
      .field("Speed", &S::Speed)
      .field("Drilling_SoundEffect", &S::Drilling_SoundEffect)
      .field("StoneCrushEffect", &S::StoneCrushEffect)
      .field("BreakableStone1", &S::BreakableStone1)
      .field("BreakableStoneBroken", &S::BreakableStoneBroken)
      .field("BreakableStone1_Pos", &S::BreakableStone1_Pos)
      .field("BreakableStoneCollider", &S::BreakableStoneCollider)
      .field("Instan_Bool", &S::Instan_Bool)
      .field("RockDrillingEffect", &S::RockDrillingEffect)
      .field("StoneDropPoint2", &S::StoneDropPoint2)
      .method("DownBtnClick", &S::DownBtnClick)
      .method("UpBtnClick", &S::UpBtnClick)
      .method("ShowNextTarget", &S::ShowNextTarget);
}
REGISTER_COMPONENT(StoneCrusher)

// ---- the hand-over at the boulder ----------------------------------------------------------------

void StoneCrushPoint1::start() { setActiveIf(StoneCrushBtn, false); }

void StoneCrushPoint1::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("ExcuvatorTag")) setActiveIf(StoneCrushBtn, true);
}
void StoneCrushPoint1::onTriggerExit(engine::Collider& other) {
  if (other.compareTag("ExcuvatorTag")) setActiveIf(StoneCrushBtn, false);
}

void StoneCrushPoint1::StoneCrushBtnClick() {
  // Checked before anything changes; otherwise the drive rig would be switched off with no rig to
  // take its place.
  if (!ExcuvatorStoneControls) {
    engine::Log::error("The boulder's hand-over has no drill rig to hand over to: the excavator keeps driving");
    return;
  }
  GameManagerzz::MobileControlCounter = 0;
  showAll({&GearButton1, &GearButton2, &GearButton3}, true);
  // Placed before it is switched on, so the rig is already at the marker when it appears.
  placeAt(ExcuvatorStoneControls, ExcuvatorStoneControlsTempPosition.get());
  setActiveIf(ExcuvatorStoneControls, true);
  // The button is hidden here because the exit handler that would hide it goes away with this
  // object.
  showAll({&ExcuvatorCarControls, &ArrowPick, &MainCarCamera, &StoneCrushBtn}, false);
  setActiveIf(ArrowDrop, true);
  engine::destroy(&gameObject());  // the boulder is handed over once
}

void StoneCrushPoint1::reflect(engine::Reflector<StoneCrushPoint1>& r) {
  using P = StoneCrushPoint1;
  r.field("StoneCrushBtn", &P::StoneCrushBtn)
      .field("ExcuvatorCarControls", &P::ExcuvatorCarControls)
      .field("ExcuvatorStoneControls", &P::ExcuvatorStoneControls)
      .field("ExcuvatorStoneControlsTempPosition", &P::ExcuvatorStoneControlsTempPosition)
      .field("GearButton1", &P::GearButton1)
      .field("GearButton2", &P::GearButton2)
      .field("GearButton3", &P::GearButton3)
      .field("MainCarCamera", &P::MainCarCamera)
      .field("ArrowPick", &P::ArrowPick)
      .field("ArrowDrop", &P::ArrowDrop)
      .method("StoneCrushBtnClick", &P::StoneCrushBtnClick);
}
REGISTER_COMPONENT(StoneCrushPoint1)
