/*
 * Counts trigger contacts and turns them into level progress. In both components the trigger
 * handler only records what arrived, by removing a stone or raising a counter, while update looks
 * at the result each frame and switches the messages and the finish volume. Each opens its finish
 * once, guarded by a flag that update itself flips.
 */
#include "game/machinery/StoneDropping.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"

using engine::setActiveIf;

// ---- the crusher's hopper ----------------------------------------------------------------------

namespace {
// Walks the whole tree below go, leaving out go itself. An inactive child is skipped with
// everything under it. Two active stones beside an active group of three, the group having no
// collider of its own, give 5.
int countStones(const engine::GameObject& go) {
  int n = 0;
  for (const auto& child : go.children()) {
    if (!child->activeSelf()) continue;
    if (child->getComponent<engine::Collider>()) ++n;
    n += countStones(*child);
  }
  return n;
}
}  // namespace

// Zero also stands for a missing rock set, so a caller has to test RockSet itself before taking
// zero as emptied, as update does.
int StoneDropping::stonesLeft() const { return RockSet ? countStones(*RockSet) : 0; }

void StoneDropping::start() {
  // Without its stones the hopper could never be emptied and would open the finish at once.
  if (!RockSet) engine::Log::error("The crusher's hopper has no rock set to take: it stays shut");
}

void StoneDropping::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("stone")) return;
  engine::GameObject& stone = other.gameObject();
  if (stone.activeSelf()) {
    // Switching the stone off takes it out of stonesLeft at once, without waiting for the
    // destruction to take effect.
    stone.setActive(false);  // crushed: off at once, so it counts once
    engine::destroy(&stone);
  }
  if (counter <= kMoreRocksAt) ++counter;
}

void StoneDropping::update() {
  // Stepping from 3 to 4 shows the hint once: 4 fails this test and also the trigger's limit, so
  // the counter rests there.
  if (counter == kMoreRocksAt) {
    setActiveIf(MoreRocksMsg, true);
    ++counter;
  }
  // The cheap tests come first, so the tree is no longer walked once the finish is open.
  if (finished_ || !RockSet || stonesLeft() > 0) return;
  finished_ = true;
  setActiveIf(ParkMsg, true);
  setActiveIf(LevelClearCollider, true);
  setActiveIf(ArrowDestination, false);
  setActiveIf(ArrowsBack, true);
  // Has to come after the hint's own step above: if the third stone is also the last, the hint
  // goes on and off again within this one call.
  setActiveIf(MoreRocksMsg, false);
}

void StoneDropping::reflect(engine::Reflector<StoneDropping>& r) {
  using S = StoneDropping;
  r.field("RockSet", &S::RockSet)
      .field("ParkMsg", &S::ParkMsg)
      .field("MoreRocksMsg", &S::MoreRocksMsg)
      .field("LevelClearCollider", &S::LevelClearCollider)
      .field("ArrowDestination", &S::ArrowDestination)
      .field("ArrowsBack", &S::ArrowsBack)
      .field("counter", &S::counter);
}
REGISTER_COMPONENT(StoneDropping)

// ---- the mounds ----------------------------------------------------------------------------------

void BladeSurfaceStaright::onTriggerEnter(engine::Collider& other) {
  // The two arrays are matched by index, so their order must agree. A pass is one entry into the
  // volume: a blade resting inside adds nothing until it leaves and comes back. The counter holds
  // at 3, since a fourth pass gives min(4, 3).
  int* counters[3] = {&Hole1counter, &Hole2counter, &Hole3counter};
  const char* tags[3] = {"Hole1", "Hole2", "Hole3"};
  for (int i = 0; i < 3; ++i)
    if (other.compareTag(tags[i])) *counters[i] = std::min(*counters[i] + 1, kPasses);
}

void BladeSurfaceStaright::update() {
  // Holds a copy of the counter but references to the component's own members, so a Mound is meant
  // to live only within this call.
  struct Mound {
    int counter;
    engine::Ref<engine::GameObject>&staticModel, &press, &crater, &straight;
  };
  const Mound mounds[3] = {{Hole1counter, Hole1Static, Hole1Press, Hole1Crater, Hole1Staright},
                           {Hole2counter, Hole2Static, Hole2Press, Hole2Crater, Hole2Staright},
                           {Hole3counter, Hole3Static, Hole3Press, Hole3Crater, Hole3Staright}};
  bool allFlat = true;
  for (const Mound& m : mounds) {
    // 0: standing with its crater; 1: pressed, crater still there; 2: pressed; 3: flat.
    setActiveIf(m.staticModel, m.counter == 0);
    setActiveIf(m.press, m.counter == 1 || m.counter == 2);
    setActiveIf(m.crater, m.counter <= 1);
    // The flat ground is on at every count; at 3 the other three models are off and it alone
    // remains.
    setActiveIf(m.straight, true);
    allFlat = allFlat && m.counter >= kPasses;
  }
  // ParkMsgBool guards the finish volume as well as the hint. It is a reflected field, and if it
  // is loaded as false neither comes on.
  if (allFlat && ParkMsgBool) {
    ParkMsgBool = false;
    setActiveIf(ParkMsg, true);
    setActiveIf(LevelClearCollider, true);
  }
}

void BladeSurfaceStaright::reflect(engine::Reflector<BladeSurfaceStaright>& r) {
  using B = BladeSurfaceStaright;
  r.field("Hole1counter", &B::Hole1counter)
      .field("Hole2counter", &B::Hole2counter)
      .field("Hole3counter", &B::Hole3counter)
      .field("Hole1Static", &B::Hole1Static)
      .field("Hole1Press", &B::Hole1Press)
      .field("Hole1Crater", &B::Hole1Crater)
      .field("Hole1Staright", &B::Hole1Staright)
      .field("Hole2Static", &B::Hole2Static)
      .field("Hole2Press", &B::Hole2Press)
      .field("Hole2Crater", &B::Hole2Crater)
      .field("Hole2Staright", &B::Hole2Staright)
      .field("Hole3Static", &B::Hole3Static)
      .field("Hole3Press", &B::Hole3Press)
      .field("Hole3Crater", &B::Hole3Crater)
      .field("Hole3Staright", &B::Hole3Staright)
      .field("ParkMsg", &B::ParkMsg)
      .field("ParkMsgBool", &B::ParkMsgBool)
      .field("LevelClearCollider", &B::LevelClearCollider);
}
REGISTER_COMPONENT(BladeSurfaceStaright)
