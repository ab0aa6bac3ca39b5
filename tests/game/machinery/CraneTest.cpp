// The mobile crane on a crane built in code: its motions and limits, the
// highlight, the button records, the loads, the reset routine and the rope.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/machinery/CS_Pickable.h"
#include "game/machinery/CraneGeometry.h"
#include "game/machinery/MobileCraneController.h"
#include "game/machinery/RopeControllerSimple.h"
#include "tests/game/machinery/CraneRig.h"

namespace {

using engine::GameObject;

// The empty subclass gives the suite its short name. Each test gets a new runtime and builds its
// own crane with rig(), so positions, tags and button records never carry over from one test to
// the next.
struct Crane : CraneRigTest {};

float boom(const CraneRig& c) { return c.crane->boomAngle(); }
// Heights and extensions are read in the parent's space, so a section's value does not change when
// the section carrying it moves.
float x(const GameObject* go) { return go->transform().localPosition().x; }
float y(const GameObject* go) { return go->transform().localPosition().y; }

TEST_F(Crane, NothingMovesBeforeTheOperationStarts) {
  CraneRig c = rig(false);
  c.crane->startOperating(5);
  steps(c, 10);
  EXPECT_FLOAT_EQ(x(c.arm2), 4.61f);
  // The press made before Inititate is kept: nothing calls startOperating again, yet the next
  // steps extend arm2.
  c.crane->Inititate();
  steps(c, 10);
  EXPECT_GT(x(c.arm2), 4.61f);
}

TEST_F(Crane, BoomStopsOneStepPastItsUpLimitAndNeverBelowItsDownLimit) {
  CraneRig c = rig();
  setBoom(c, 59.9f);
  c.crane->startOperating(3);
  steps(c, 1);
  const float once = boom(c);
  // One step is 6 times the 0.02 that rig() puts in arm4AddForceValue, so 0.12 degrees: 59.9
  // becomes about 60.02. The limit is tested before the move and the result is not clamped to it,
  // which is why the next 20 steps must leave exactly this angle.
  EXPECT_NEAR(once, 59.9f + 6 * 0.02f, 1e-3) << "a boom short of the limit moves a whole step";
  steps(c, 20);
  EXPECT_FLOAT_EQ(boom(c), once) << "and then stops";

  setBoom(c, 6.f);
  c.crane->startOperating(4);
  steps(c, 20);
  EXPECT_NEAR(boom(c), 6.f, 1e-3) << "at the down limit lowering does nothing";
}

TEST_F(Crane, TelescopeSectionsEachRunToTheirOwnLimit) {
  CraneRig c = rig();
  // arm2 starts at its far limit while the other two start at rest, so one press shows a stopped
  // section and moving ones side by side.
  c.arm2->transform().setLocalPosition({11.53f, 0, 0});
  c.crane->startOperating(5);
  // At 0.02 a step arm3 needs 350 steps from 0.66 to 7.66 and arm4 about 325 from 0.51 to 7. Run
  // one after the other they would need some 675, so 400 steps are enough only if the sections
  // move together.
  steps(c, 400);
  EXPECT_FLOAT_EQ(x(c.arm2), 11.53f) << "a section at its limit stays";
  EXPECT_GE(x(c.arm3), 7.66f);
  EXPECT_LT(x(c.arm3), 7.66f + 0.02f + 1e-4f);
  EXPECT_GE(x(c.arm4), 7.f);
  EXPECT_LT(x(c.arm4), 7.f + 0.02f + 1e-4f);
  c.crane->startOperating(6);
  steps(c, 600);
  // The limits for drawing in are the sections' rest positions in rig(). The longest way back is
  // about 350 steps, and each section may pass its limit by at most one step, with 1e-4 allowed
  // for accumulated rounding.
  for (auto [part, back] : {std::pair{c.arm2, 4.61f}, {c.arm3, 0.66f}, {c.arm4, 0.51f}}) {
    EXPECT_LE(x(part), back);
    EXPECT_GT(x(part), back - 0.02f - 1e-4f);
  }
}

TEST_F(Crane, FeetGoUpFastAndDownSlowlyAndRaiseTheirEventsOnRelease) {
  CraneRig c = rig();
  int ups = 0, downs = 0;
  c.crane->onFeetUp.addListener([&] { ++ups; });
  c.crane->onFeetDown.addListener([&] { ++downs; });
  // rig() places the feet at 0.5, so they are lowered to 0.2 first to leave room for the upward
  // steps of 0.1.
  c.feet1->transform().setLocalPosition({0, 0.2f, 0});
  c.feet2->transform().setLocalPosition({0, 0.2f, 0});
  c.crane->startOperating(8);
  steps(c, 1);
  EXPECT_NEAR(y(c.feet1), 0.3f, 1e-5);
  EXPECT_NEAR(y(c.feet2), 0.3f, 1e-5) << "both feet follow the test on feet1";
  c.crane->stopOperating();
  EXPECT_EQ(ups, 0) << "released at 0.3: below 0.4";
  c.crane->startOperating(8);
  steps(c, 5);
  c.crane->stopOperating();
  EXPECT_EQ(ups, 1);
  const float top = y(c.feet1);
  EXPECT_GE(top, 0.5f);
  c.crane->startOperating(7);
  steps(c, 1);
  EXPECT_NEAR(y(c.feet1), top - 0.01f, 1e-5) << "down by 0.01 a step";
  c.crane->stopOperating();
  // Pressed and released without a step in between: the feet have not moved, yet the release still
  // counts.
  c.crane->startOperating(7);
  c.crane->stopOperating();
  EXPECT_EQ(downs, 2) << "every release of feet-down";
}

TEST_F(Crane, ButtonRecordsAndTheHighlight) {
  CraneRig c = rig();
  const engine::Color paint = c.arm1->getComponent<engine::MeshRenderer>()->color;
  for (int v : {3, 4, 3}) {
    c.crane->startOperating(v);
    EXPECT_EQ(c.arm1->getComponent<engine::MeshRenderer>()->color, kHighlight) << "the held part shows the highlight";
    c.crane->stopOperating();
    EXPECT_EQ(c.arm1->getComponent<engine::MeshRenderer>()->color, paint);
  }
  // The presses were 3, 4, 3. A value is recorded once, in the order of its first press, and
  // releasing the button does not remove it.
  EXPECT_EQ(c.crane->CanvasbuttonsPressed, (std::vector<int>{3, 4}));
  c.crane->makingListEmpty();
  EXPECT_TRUE(c.crane->CanvasbuttonsPressed.empty());

  // The rope has no highlight; the body after it is the only part lit.
  c.crane->startOperating(9);
  c.crane->stopOperating();
  c.crane->startOperating(1);
  EXPECT_EQ(c.body->getComponent<engine::MeshRenderer>()->color, kHighlight);
  EXPECT_EQ(c.arm1->getComponent<engine::MeshRenderer>()->color, paint);
  // A second press while one is held switches the motion and the highlight.
  c.crane->startOperating(7);
  // There is no stopOperating before the second press, so startOperating itself has to give the
  // body its own paint back before it lights the feet.
  EXPECT_NE(c.body->getComponent<engine::MeshRenderer>()->color, kHighlight);
  EXPECT_EQ(c.feet2->getComponent<engine::MeshRenderer>()->color, kHighlight);
  EXPECT_EQ(c.crane->canvasButtonValue, 7);
}

TEST_F(Crane, ResetBringsBoomAndSectionsToRestAndLeavesTheFeet) {
  CraneRig c = rig();
  setBoom(c, 40);
  c.arm3->transform().setLocalPosition({3, 0, 0});
  c.feet1->transform().setLocalPosition({0, 0.2f, 0});
  c.crane->resetCrane();
  // The boom has 34 degrees to go, from 40 down to 6, and arm3 only 2.34 units. The two waits
  // require the routine to take more than 2 seconds and at most 10.
  rt.runFor(2);
  EXPECT_TRUE(c.crane->resetRunning()) << "the boom takes longer than the sections";
  rt.runFor(8);
  EXPECT_FALSE(c.crane->resetRunning());
  EXPECT_LE(boom(c), 6.f);
  EXPECT_LE(x(c.arm3), 0.66f);
  EXPECT_FLOAT_EQ(y(c.feet1), 0.2f);
}

// ---- loads -----------------------------------------------------------------------

struct Load {
  GameObject* go;
  CranePickable* pick;
  // Tests add the listeners that raise these counters after load() has returned, because the
  // lambdas hold a reference to the caller's own Load.
  int picks = 0, drops = 0;
};

Load load(CraneRigTest& f) {
  Load l;
  l.go = f.rt.createObject("Crate");
  l.go->addComponent<engine::Rigidbody>();
  l.pick = l.go->addComponent<CranePickable>();
  l.pick->tagOfClaw = "craneHook";
  l.pick->tagOfDestination = "Drop";
  l.pick->pickplacment = {0, -1.2f, 0};
  l.pick->OffsetPlacement = {0, 0.6f, 0};
  return l;
}

TEST_F(Crane, LoadsArePickedByTheHookOnceAndSetDownOnce) {
  CraneRig c = rig();
  Load l = load(*this);
  l.pick->onPickup.addListener([&] { ++l.picks; });
  l.pick->onDrop.addListener([&] { ++l.drops; });
  GameObject* dest = rt.createObject("Trailer");
  dest->tag = "Drop";
  dest->transform().setPosition({5, 1, 0});
  rt.runFrames(1);

  // The crate has no collider, so the test calls triggerEntered itself and decides the exact order
  // of contacts.
  l.pick->triggerEntered(*dest);
  EXPECT_EQ(l.drops, 0) << "a destination before any pick-up does nothing";
  l.pick->isactivated = false;
  l.pick->triggerEntered(*c.hook);
  EXPECT_EQ(l.picks, 0) << "a load that is not activated ignores the hook";
  l.pick->isactivated = true;

  l.pick->triggerEntered(*c.hook);
  EXPECT_EQ(l.picks, 1);
  EXPECT_EQ(l.go->transform().parent(), &c.hook->transform());
  EXPECT_EQ(l.go->transform().localPosition(), glm::vec3(0, -1.2f, 0));
  EXPECT_TRUE(l.go->getComponent<engine::Rigidbody>()->isKinematic()) << "it rides the hook";
  EXPECT_EQ(l.pick->controller.get(), c.crane);

  l.pick->triggerEntered(*dest);
  l.pick->triggerEntered(*dest);
  EXPECT_EQ(l.drops, 1) << "set down once, however often it touches the destination";
  EXPECT_EQ(l.go->transform().parent(), &dest->transform());
  EXPECT_EQ(l.go->transform().localPosition(), glm::vec3(0, 0.6f, 0));

  l.pick->triggerEntered(*c.hook);
  EXPECT_EQ(l.picks, 1) << "picked up and dropped: never picked again";
  // Overwriting the tag makes the check depend on the delayed restore, whatever the tag was after
  // the drop. No time has run since the drop, so 1.1 seconds covers the full second.
  c.hook->tag = "busy";
  rt.runFor(1.1);
  EXPECT_EQ(c.hook->tag, "craneHook") << "the drop puts the hook tag back after a second";
}

TEST_F(Crane, BadLoadsAndRopesLogOnceAndPlayOn) {
  CraneRig c = rig();
  engine::Log::clear();  // the rig's own rope has no joint either
  Load l = load(*this);
  // Cleared before the crate's first frame, so its start-up already sees the empty tag.
  l.pick->tagOfDestination.clear();
  GameObject* ropeObject = rt.createObject("LooseRope");
  auto* rope = ropeObject->addComponent<RopeControllerSimple>();
  rt.runFrames(2);
  EXPECT_TRUE(engine::Log::containsError("has no destination"));
  EXPECT_TRUE(engine::Log::containsError("has no hook joint"));
  rope->ropeLength = 5;
  rope->UpdateSpring();  // no joint: only the length is kept
  EXPECT_FLOAT_EQ(rope->ropeLength, 5);
  c.crane->ActiveCraneControl(true);
  EXPECT_TRUE(engine::Log::contains("No rescue interface"));
}

// ---- the rope on Bullet -------------------------------------------------------------

TEST_F(Crane, RopeTuningFollowsItsLengthWithinItsBounds) {
  GameObject* tip = rt.createObject("Tip");
  tip->addComponent<engine::Rigidbody>()->setKinematic(true);
  GameObject* hook = rt.createObject("Hook");
  hook->addComponent<engine::Rigidbody>();
  auto* joint = hook->addComponent<engine::SpringJoint>();
  joint->connectedBody = tip->getComponent<engine::Rigidbody>();
  auto* rope = tip->addComponent<RopeControllerSimple>();
  rope->joint = joint;
  rope->loadMass = 100;
  struct Case {
    float asked, length;
  };
  // The length is held between 1 and 30, so 0.2 becomes 1 and 99 becomes 30, and the clamped value
  // is written back to ropeLength.
  for (Case k : {Case{6, 6}, Case{0.2f, 1}, Case{99, 30}}) {
    rope->ropeLength = k.asked;
    rope->UpdateSpring();
    EXPECT_FLOAT_EQ(rope->ropeLength, k.length);
    EXPECT_FLOAT_EQ(joint->maxDistance, k.length);
    // The spring is stiff enough for rope and load to stretch it by only 0.01. At length 6 the
    // rope adds 6 * 9.74 = 58.4 to the load of 100, and 158.4 * 9.81 / 0.01 gives about 155,400.
    EXPECT_NEAR(joint->spring, (k.length * 0.0012566f * 7750 + 100) * 9.81f / 0.01f, 1);
    EXPECT_NEAR(joint->damper, 0.8f * joint->spring, 1);
  }
}

TEST_F(Crane, TheHookHangsOnTheRopeAndSwingsWhenTheBoomSlews) {
  CraneRig c = rig();
  addPhysics(c);
  rt.runFor(2);
  const glm::vec3 rest = c.hook->transform().position();
  const glm::vec3 tip = c.tip->position();
  EXPECT_NEAR(rest.x, tip.x, 0.05f) << "it hangs straight under the tip";
  // The joint is anchored 0.45 above the hook's origin, so with the rig's rope of 3 the hook rests
  // about 3.45 below the tip.
  EXPECT_NEAR(tip.y - rest.y, c.rope->ropeLength + 0.45f, 0.1f);

  c.crane->startOperating(9);  // pay out
  rt.runFor(1.5);
  c.crane->stopOperating();
  // Lets the bouncing die down, so that the height compared is that of a hanging hook.
  rt.runFor(2);
  EXPECT_LT(c.hook->transform().position().y, rest.y - 1.5f) << "paying out lowers the hook";

  c.crane->startOperating(2);  // slew: the tip moves off, the hook lags and swings
  rt.runFor(1);
  c.crane->stopOperating();
  // Read straight after the release, while the hook is still moving; a wait here would let the
  // swing fade.
  const glm::vec3 tipNow = c.tip->position();
  const glm::vec3 hookNow = c.hook->transform().position();
  // Only x and z are compared, since the rope always leaves a large vertical gap.
  EXPECT_GT(glm::length(glm::vec2(tipNow.x - hookNow.x, tipNow.z - hookNow.z)), 0.2f) << "not carried rigidly";
  EXPECT_GT(glm::length(c.hook->getComponent<engine::Rigidbody>()->velocity()), 0.1f) << "it is swinging";
}

}  // namespace
