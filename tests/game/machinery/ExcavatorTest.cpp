// The excavator's joints and the sand level's bucket cycle and hand-overs,
// on small scenes built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Compiler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/machinery/BladeStonePick.h"
#include "game/machinery/EcuvatorButtonsCheck.h"
#include "game/machinery/ExcavatorJoints.h"
#include "game/machinery/SandPick.h"
#include "game/missions/GameManagerzz.h"

using namespace engine;

// Drives the digging joints, the sand bucket, the hand-over point and the stone blade at a fixed
// frame time and compares angles, counters and shown objects. The joint tests share a helper that
// builds one joint and runs its first frame; the sand test uses a rig holding a whole small level.
// Several results sit in static members, such as the blade's flags and the control counter, so
// they outlive a single runtime and the tests set or check them explicitly.
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

namespace {

// For a turn about x alone, the quaternion's x is the sine of half the angle: 60 degrees is stored
// as 0.5, whose arcsine is 30, doubled to 60. The result keeps its sign, but it is wrong as soon
// as another axis is turned too.
float angleX(const Transform& t) { return glm::degrees(2 * std::asin(t.localRotation().x)); }

// Builds one joint and runs its first frame. A caller that passes an array needs room for three
// pointers, filled in the order forward, neutral, reverse; without one the joint runs with no
// indicators.
template <class Joint>
Joint* joint(Runtime& rt, GameObject** images = nullptr) {
  GameObject* go = rt.createObject("Joint");
  auto* j = go->addComponent<Joint>();
  if (images) {
    for (int i = 0; i < 3; ++i) images[i] = rt.createObject("Image" + std::to_string(i));
    j->ForwardImage = images[0];
    j->NeutralImage = images[1];
    j->ReverseImage = images[2];
  }
  // The images are wired before this frame, so the joint already has them when it starts.
  rt.runFrames(1, kFrameSeconds);
  return j;
}
}  // namespace

TEST(TwoButtonJoint, AHeldButtonAcceleratesTheJointTwoDegreesASecondEachFrame) {
  Runtime rt;
  auto* j = joint<ExcuvatorPart1Move>(rt);
  // From -15 there are 15 degrees to one limit and 5 to the other, so the turn of 1.5 degrees
  // measured below meets neither.
  j->transform().setLocalEulerAngles({-15, 0, 0});  // inside its limits (-30 .. -10 degrees)
  const float before = angleX(j->transform());
  j->firstDown();
  // The rates add up to 90, and 90 / 60 is 1.5 degrees. Raising the rate before turning would give
  // 110 / 60, about 1.83, and fail.
  rt.runFrames(10, kFrameSeconds);
  // (0 + 2 + ... + 18) / 60 degrees: each frame turns by the rate from before its increase.
  EXPECT_NEAR(before - angleX(j->transform()), 1.5f, 0.01f);
  // Letting go drops the speed to zero by the next frame, so a new press starts slowly again.
  j->firstUp();
  rt.runFrames(1, kFrameSeconds);
  EXPECT_EQ(j->speed, 0.f);
}

// With both buttons held the first one wins: its speed grows, the second's stays at zero and only
// the forward image shows. The second is then let go and the joint runs against its limit.
TEST(TwoButtonJoint, BothButtonsShowOnlyTheFirstIndicatorAndTheLimitsHold) {
  Runtime rt;
  GameObject* images[3];
  auto* j = joint<ExcuvatorPartMove2>(rt, images);
  // With no button held, the neutral image is the one shown after the first frame.
  EXPECT_TRUE(images[1]->activeSelf());
  EXPECT_FALSE(images[0]->activeSelf());
  j->firstDown();
  j->secondDown();
  rt.runFrames(5, kFrameSeconds);
  EXPECT_TRUE(images[0]->activeSelf());  // the first button's: forward
  EXPECT_FALSE(images[2]->activeSelf());
  EXPECT_FALSE(images[1]->activeSelf());
  EXPECT_GT(j->speed, 0.f);
  EXPECT_EQ(j->speed2, 0.f);
  j->secondUp();
  rt.runFor(20.0, kFrameSeconds);  // far past the lower limit's worth of turning
  EXPECT_LT(j->hinge(), -0.25f);
  EXPECT_GT(j->hinge(), -0.30f);  // stopped there, at most a frame's turn past it
}

// Each flag is checked just on both sides of its switch, and both joints rewrite theirs in every
// frame that is run here.
TEST(TwoButtonJoint, TheBladeKeepsItsFlagsUpToDate) {
  Runtime rt;
  auto* lift = joint<CatterpillarBladeMove>(rt);
  auto* tilt = joint<CatterpillarBladeRotation>(rt);
  // The turn is written as a quaternion because the two values tried are very close: x of -0.0049
  // is about -0.56 degrees and -0.0052 about -0.60. The first argument is w, computed so that the
  // length stays 1.
  lift->transform().setLocalRotation(glm::quat(std::sqrt(1 - 0.0049f * 0.0049f), -0.0049f, 0, 0));
  // At -31 degrees the blade counts as tipped, at -10 further down it does not.
  tilt->transform().setLocalEulerAngles({-31, 0, 0});
  rt.runFrames(1, kFrameSeconds);
  EXPECT_TRUE(CatterpillarBladeMove::RotationBladeBool);
  EXPECT_TRUE(CatterpillarBladeRotation::StoneDropBool);
  lift->transform().setLocalRotation(glm::quat(std::sqrt(1 - 0.0052f * 0.0052f), -0.0052f, 0, 0));
  tilt->transform().setLocalEulerAngles({-10, 0, 0});
  rt.runFrames(1, kFrameSeconds);
  EXPECT_FALSE(CatterpillarBladeMove::RotationBladeBool);
  EXPECT_FALSE(CatterpillarBladeRotation::StoneDropBool);
}

TEST(SpringSliderJoint, RatesByBandAndTheSliderSpringsBack) {
  struct Case {
    float value, rate;
  };
  // The rate grows with the distance from the centre, and at 0.5 it equals the 3 passed in. The
  // pair 0.6 and 0.61 pins a band edge: 0.6 still gives 7, just past it the rate is 9.
  for (const Case& c : {Case{0.f, 15}, Case{0.1f, 13}, Case{0.45f, 7}, Case{0.5f, 3}, Case{0.55f, 7}, Case{0.6f, 7},
                        Case{0.61f, 9}, Case{1.f, 15}}) {
    // Names the slider value in the message when a case fails.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SpringSliderJoint::rateFor(c.value, 3), c.rate);
  }
  Runtime rt;
  GameObject* go = rt.createObject("Arm");
  auto* j = go->addComponent<ExcuvatorHand1>();
  auto* slider = rt.createObject("Slider")->addComponent<Slider>();
  j->SliderUPDown = slider;
  rt.runFrames(1, kFrameSeconds);
  // The joint has put the slider in the middle by itself, its resting place.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // The press comes first, since the slider turns the arm only while it is held.
  j->BtnClickDown();
  slider->setValue(0.9f);
  rt.runFrames(30, kFrameSeconds);
  // Taken before letting go, as the reference for the check that the slider's way back from 0.9
  // does not turn the arm.
  const float turned = angleX(go->transform());
  EXPECT_GT(turned, 3.f);
  j->BtnClickUp();
  rt.runFrames(21, kFrameSeconds);
  EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
  EXPECT_NEAR(angleX(go->transform()), turned, 1e-3f);  // no turn once let go
}

// Here the slider's value stands for an angle and not for a rate: 0.45 gives 0 degrees and 0 gives
// 50.
TEST(AngleSliderJoint, TheBucketFollowsItsTable) {
  Runtime rt;
  GameObject* go = rt.createObject("Bucket");
  auto* j = go->addComponent<ExcuvatorHand3>();
  auto* slider = rt.createObject("Slider")->addComponent<Slider>();
  j->SliderUPDown2 = slider;
  rt.runFrames(1, kFrameSeconds);
  j->BtnClickDown();
  slider->setValue(0.45f);
  rt.runFrames(30, kFrameSeconds);
  // Brings the angle to the nearest turn around zero, so that 359.95 reads as -0.05 and passes.
  EXPECT_NEAR(std::remainder(go->transform().localEulerAngles().x, 360.f), 0.f, 0.1f);
  slider->setValue(0.f);
  rt.runFrames(3, kFrameSeconds);
  float x = go->transform().localEulerAngles().x;
  // Folds the upper half of the circle to negative angles: 350 would read as -10.
  EXPECT_NEAR(x > 180 ? x - 360 : x, 50.f, 0.2f);
  // Let go before the slider moves to 1, so a joint that still followed it would leave its 50
  // degrees.
  j->BtnClickUp();
  slider->setValue(1.f);
  rt.runFrames(3, kFrameSeconds);
  x = go->transform().localEulerAngles().x;
  EXPECT_NEAR(x > 180 ? x - 360 : x, 50.f, 0.2f);  // let go, it keeps its angle
}

namespace {
// The sand level in small: a work rig whose bucket carries the cycle, a drive
// rig, the pile at three sizes, three holes with their rising sand.
struct SandRig {
  // Owns every object of the rig; the pointers below are borrowed and end with it.
  Runtime rt;
  SandPick* cycle = nullptr;
  GameObject *work = nullptr, *drive = nullptr, *bucket = nullptr, *pile = nullptr, *hole = nullptr;
  GameObject* sizes[3] = {};
  Transform* sand[3] = {};
  Transform* target[3] = {};
  GameObject *switchBtn = nullptr, *finish = nullptr;

  // The order matters: the bucket is made inactive, everything it refers to is built and assigned,
  // and only then is it woken.
  SandRig() {
    work = rt.createObject("WorkRig");
    work->transform().setPosition({100, 0, 0});  // away from the pile and the hole
    drive = rt.createObject("DriveRig");
    bucket = rt.createObject("Bucket", &work->transform());
    bucket->setActive(false);  // its fields are set before it wakes
    bucket->addComponent<BoxCollider>()->size = glm::vec3(1);
    // Kinematic, so it stays where a test puts it and does not fall, while still being a body that
    // can touch the volumes.
    bucket->addComponent<Rigidbody>()->setKinematic(true);
    cycle = bucket->addComponent<SandPick>();
    cycle->EcuvatorHandObj = &bucket->transform();
    for (int i = 0; i < 3; ++i) {
      sizes[i] = rt.createObject("Pile" + std::to_string(i + 1));
      sand[i] = &rt.createObject("Sand" + std::to_string(i + 1))->transform();
      // The three holes lie at x = 20, 40 and 60, each with its sand one unit below its target.
      sand[i]->setPosition({20.f * static_cast<float>(i + 1), -1, 0});
      target[i] = &rt.createObject("Target" + std::to_string(i + 1))->transform();
      target[i]->setPosition({20.f * static_cast<float>(i + 1), 0, 0});
    }
    cycle->StaticSandDumb1 = sizes[0];
    cycle->StaticSandDumb2 = sizes[1];
    cycle->StaticSandDumb3 = sizes[2];
    cycle->Sand3dModel = sand[0];
    cycle->Sand3dModel2 = sand[1];
    cycle->Sand3dModel3 = sand[2];
    cycle->SandUpTarget = target[0];
    cycle->SandUpTarget2 = target[1];
    cycle->SandUpTarget3 = target[2];
    cycle->SandUpspeed = 2;
    switchBtn = rt.createObject("SwitchToBtn");
    finish = rt.createObject("FinalPark");
    finish->setActive(false);
    cycle->SwitchToBtn = switchBtn;
    cycle->FinalParkCollider = finish;
    // The bucket is a child of this rig, so hiding the work rig takes the bucket out of play as
    // well.
    cycle->ExcuvatorPickControls = work;
    cycle->ExcuvatorCarControls = drive;
    // The volumes are 4 wide and their centres 50 apart, so the bucket is in one of them at most.
    pile = volume("SandObj", {0, 0, 0});
    hole = volume("SandDropObj", {0, 0, 50});
    bucket->setActive(true);
    rt.runFrames(2, kFrameSeconds);
  }
  // The tag also serves as the object's name. The box is a trigger, so the bucket enters it and is
  // not pushed away.
  GameObject* volume(const char* tag, glm::vec3 at) {
    GameObject* v = rt.createObject(tag);
    v->tag = tag;
    v->transform().setPosition(at);
    auto* box = v->addComponent<BoxCollider>();
    box->size = glm::vec3(4);
    box->isTrigger = true;
    return v;
  }
  // Sets the bucket's tilt and world position, then runs eight frames so that the contact is
  // noticed and handled.
  void bucketAt(GameObject* where, float tiltDegrees) {
    // The hand-over click hides this rig and the bucket with it; without this line the bucket
    // would stay inactive.
    work->setActive(true);
    bucket->transform().setLocalEulerAngles({tiltDegrees, 0, 0});
    bucket->transform().setPosition(where->transform().position());
    rt.runFrames(8, kFrameSeconds);
  }
};
}  // namespace

// Each of the three rounds fills the bucket, hands over, tries the pile again in vain, tips over
// the next hole and hands over once more.
TEST(SandPick, ThePileShrinksByTheCounterNotByTimeAndThreeHolesOpenTheFinish) {
  SandRig rig;
  EXPECT_EQ(GameManagerzz::MobileControlCounter, 0);
  EXPECT_TRUE(rig.sizes[0]->activeSelf());
  EXPECT_FALSE(rig.drive->activeSelf());
  EXPECT_FALSE(rig.finish->activeSelf());
  for (int hole = 0; hole < 3; ++hole) {
    SCOPED_TRACE(hole);
    rig.bucketAt(rig.pile, 0);  // level in the pile
    rig.rt.runFor(2.0, kFrameSeconds);
    ASSERT_TRUE(rig.cycle->SandPick_Bool) << "the bucket is in the pile";
    EXPECT_EQ(rig.sizes[0]->activeSelf(), false);
    // The first fill leaves the second size showing, the second fill the third size, and the last
    // fill none at all.
    EXPECT_EQ(rig.sizes[1]->activeSelf(), hole == 0);
    EXPECT_EQ(rig.sizes[2]->activeSelf(), hole == 1);
    EXPECT_TRUE(rig.switchBtn->activeSelf());
    // The first click of a round gives control to the drive rig: the counter becomes 1 and the
    // rigs swap.
    rig.cycle->CarControlsBtnClick();
    EXPECT_EQ(GameManagerzz::MobileControlCounter, 1);
    EXPECT_TRUE(rig.drive->activeSelf());
    EXPECT_FALSE(rig.work->activeSelf());
    rig.bucketAt(rig.pile, 0);  // a drop is due: the pile gives nothing now
    EXPECT_EQ(rig.sizes[1]->activeSelf(), hole == 0);
    rig.bucketAt(rig.hole, -20);  // tipped over the hole
    rig.rt.runFor(1.0, kFrameSeconds);
    // The sand of this round's hole has risen from -1 to its target's height.
    EXPECT_NEAR(rig.sand[hole]->position().y, 0.f, 1e-4f);
    EXPECT_TRUE(rig.switchBtn->activeSelf());
    // Holds in the third round too: the finish opens with the click that follows the last drop,
    // not with the drop.
    EXPECT_FALSE(rig.finish->activeSelf());
    rig.cycle->CarControlsBtnClick();
  }
  EXPECT_TRUE(rig.finish->activeSelf());
  // Each round adds one for the fill and one for the drop: 3 x 2 = 6.
  EXPECT_EQ(rig.cycle->EcuvatorCarFillHandSandCounter, 6);
}

TEST(SandDropsOnHolePoint, TheButtonComesAndGoesWithTheExcavatorAndTheClickHandsOver) {
  Runtime rt;
  GameObject* point = rt.createObject("HolePoint");
  // Inactive until its fields are set, so it starts with the button and rigs it has to switch.
  point->setActive(false);
  auto* box = point->addComponent<BoxCollider>();
  box->size = glm::vec3(6);
  box->isTrigger = true;
  auto* handOver = point->addComponent<SandDropsOnHolePoint2>();
  GameObject* btn = rt.createObject("SandDropBtn");
  GameObject* work = rt.createObject("WorkRig");
  GameObject* drive = rt.createObject("DriveRig");
  GameObject* area = rt.createObject("Area");
  area->setActive(false);
  Transform* marker = &rt.createObject("Marker")->transform();
  marker->setPosition({3, 0, 4});
  handOver->SandDropBtn = btn;
  handOver->ExcuvatorPickControls = work;
  handOver->ExcuvatorCarControls = drive;
  handOver->ExcuvatorPickControlsTempPosition = marker;
  handOver->SandDropPoint1AreaCollider = area;
  point->setActive(true);
  GameObject* excavator = rt.createObject("Excavator");
  excavator->tag = "ExcuvatorTag";
  excavator->transform().setPosition({0, 0, 30});
  excavator->addComponent<BoxCollider>();
  auto* rb = excavator->addComponent<Rigidbody>();
  // Without gravity the excavator stays at the height where the test places it.
  rb->useGravity = false;
  rt.runFrames(3, kFrameSeconds);
  EXPECT_FALSE(btn->activeSelf());
  // Two rounds show that leaving resets the point, so the button can appear again on the next
  // visit.
  for (int pass = 0; pass < 2; ++pass) {  // in, out and in again
    excavator->transform().setPosition({0, 0, 0});
    rt.runFrames(4, kFrameSeconds);
    EXPECT_TRUE(btn->activeSelf());
    excavator->transform().setPosition({0, 0, 30});
    rt.runFrames(4, kFrameSeconds);
    EXPECT_FALSE(btn->activeSelf());
  }
  // The excavator is brought back in and stays there, so the click happens while the button is
  // shown.
  excavator->transform().setPosition({0, 0, 0});
  rt.runFrames(4, kFrameSeconds);
  // Gives control to the work rig, the reverse of the sand rig's first click: the counter is 0,
  // the drive rig goes, and the work rig stands at the marker.
  handOver->SandDropBtnClick();
  EXPECT_EQ(GameManagerzz::MobileControlCounter, 0);
  EXPECT_TRUE(work->activeSelf());
  EXPECT_FALSE(drive->activeSelf());
  EXPECT_TRUE(area->activeSelf());
  EXPECT_NEAR(work->transform().position().z, 4.f, 1e-4f);
  rt.runFrames(1, kFrameSeconds);
  // The point has removed itself, so its component must not be used past this frame.
  EXPECT_EQ(rt.find("HolePoint"), nullptr);  // used once
}

TEST(BladeStonePick, TheLoadBarTheFullBladeAndWhereALoadMayBeDumped) {
  Runtime rt;
  GameObject* blade = rt.createObject("Blade");
  blade->setActive(false);
  auto* pick = blade->addComponent<BladeStonePick>();
  Transform* bar = &rt.createObject("Bar")->transform();
  GameObject* full = rt.createObject("Full");
  GameObject* notHere = rt.createObject("NotDropText");
  GameObject* park = rt.createObject("ParkMsg");
  GameObject* finish = rt.createObject("Finish");
  // All start hidden, so whatever shows later was switched on by the blade.
  for (GameObject* g : {full, notHere, park, finish}) g->setActive(false);
  pick->FillFuel = bar;
  pick->StoneFull = full;
  pick->NotDropText = notHere;
  pick->ParkMsg = park;
  pick->LevelClearCollider = finish;
  blade->setActive(true);
  rt.runFrames(1, kFrameSeconds);

  // The test writes the counter itself, in place of stones picked up one by one.
  pick->counter = 55;
  rt.runFrames(1, kFrameSeconds);
  pick->counter = 58;  // 56 to 59 leave the bar where 55 put it
  rt.runFrames(1, kFrameSeconds);
  EXPECT_FLOAT_EQ(bar->localScale().x, 0.9f);
  EXPECT_FALSE(pick->FullBool);
  // One past the full load: the counter is cut back to 60, the full sign comes on and the bar
  // reaches its whole length.
  pick->counter = 61;
  rt.runFrames(1, kFrameSeconds);
  EXPECT_TRUE(pick->FullBool);
  EXPECT_EQ(pick->counter, 60);
  EXPECT_TRUE(full->activeSelf());
  EXPECT_FLOAT_EQ(bar->localScale().x, 1.f);

  // Tipped away from the drop point: a hint, and nothing delivered.
  CatterpillarBladeRotation::StoneDropBool = true;
  // Both flags are static and written by hand. No joint in this scene rewrites the tilt flag, so
  // the blade stays tipped for the rest of the test.
  StoneDropPoint::DropPointBool = false;
  rt.runFrames(2, kFrameSeconds);
  EXPECT_TRUE(notHere->activeSelf());
  EXPECT_EQ(pick->MissionCompletecounter, 0);

  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE(load);
    pick->counter = 60;
    // Has to be set again for each load, because the dump clears it. Two frames are enough for the
    // full blade to be noticed and emptied.
    StoneDropPoint::DropPointBool = true;
    rt.runFrames(2, kFrameSeconds);
    EXPECT_EQ(pick->MissionCompletecounter, load);
    EXPECT_EQ(pick->counter, 0);
    // The first two loads only raise the count; the third shows the message and opens the finish.
    EXPECT_EQ(park->activeSelf(), load == 3);
    EXPECT_EQ(finish->activeSelf(), load == 3);
    rt.runFor(2.6, kFrameSeconds);  // the blade is free again 2.5 s after the dump
    EXPECT_FALSE(pick->FullBool);
    EXPECT_FALSE(StoneDropPoint::DropPointBool);
  }
}

// Closes the block opened by the BEGIN macro near the top; the two have to stay a pair around the
// tests.
TRUCKGAME_GCC12_STRING_APPEND_END
