// The quarry's drill, hopper and mounds, the chained levels' hand-overs and the
// container arm, and the machinery's answers to bad scene data, on small
// scenes built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Compiler.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/machinery/ContainerArm.h"
#include "game/machinery/ExcavatorJoints.h"
#include "game/machinery/RescueHandOvers.h"
#include "game/machinery/SandPick.h"
#include "game/machinery/SliderKeys.h"
#include "game/machinery/StoneCrusher.h"
#include "game/machinery/StoneDropping.h"
#include "game/missions/GameManagerzz.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

// Opens a region that the matching END macro closes at the foot of the tests. The two must stay a
// pair, with the string building such as "Rock" + std::to_string(i) between them.
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

namespace {

// Gives back an active object with a trigger box, so bodies pass through it and are only noticed.
// The tag has to be right, because the machinery tells volumes and bodies apart by it. A test that
// adds a component here and must set its fields before it wakes switches the object off first.
GameObject* volume(Runtime& rt, const char* name, const char* tag, glm::vec3 at, glm::vec3 size = glm::vec3(4)) {
  GameObject* v = rt.createObject(name);
  v->tag = tag;
  v->transform().setPosition(at);
  auto* box = v->addComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  return v;
}

// A body that a test moves into and out of volumes.
GameObject* mover(Runtime& rt, const char* name, const char* tag, glm::vec3 at) {
  GameObject* m = rt.createObject(name);
  m->tag = tag;
  m->transform().setPosition(at);
  m->addComponent<BoxCollider>();
  // Kinematic and without gravity, the body stays exactly where setPosition puts it. Otherwise it
  // would fall out of a volume during the frames a test waits.
  auto* rb = m->addComponent<Rigidbody>();
  rb->setKinematic(true);
  rb->useGravity = false;
  return m;
}
}  // namespace

// Follows one boulder from first contact to the next target, with an early release in the middle
// to show that a broken-off hold does not count.
TEST(StoneCrusher, TheBoulderBreaksWhenTheClockComesRoundAndTheNextTargetFollows) {
  Runtime rt;
  GameObject* boulder = rt.createObject("Boulder");
  GameObject* stoneVolume = volume(rt, "BoulderVolume", "stone", {0, 0, 0});
  GameObject* next = rt.createObject("NextTarget");
  GameObject* btn = rt.createObject("DrillingBtn");
  GameObject* drill = mover(rt, "Drill", "Untagged", {0, 0, 20});
  // Kept off while the fields are filled in, so that the crusher first wakes with all its
  // references set. The other tests use the same order.
  drill->setActive(false);
  auto* crusher = drill->addComponent<StoneCrusher>();
  crusher->BreakableStone1 = boulder;
  crusher->BreakableStoneCollider = stoneVolume;
  crusher->StoneDropPoint2 = next;
  crusher->DrillingBtn = btn;
  drill->setActive(true);
  // The test itself never hides the next target or the button, so finding both off shows that the
  // crusher did it when it started.
  rt.runFrames(2, kFrameSeconds);
  EXPECT_FALSE(next->activeSelf());
  EXPECT_FALSE(btn->activeSelf());

  // The drill jumps from 20 units away to the centre of the volume. The three frames give the
  // physics step time to report the contact.
  drill->transform().setPosition({0, 0, 0});
  rt.runFrames(3, kFrameSeconds);
  EXPECT_TRUE(crusher->BreakBool);
  EXPECT_TRUE(btn->activeSelf());
  // Held against the boulder only until a second before the count reaches 24: released, it starts again.
  crusher->DownBtnClick();
  while (crusher->BreakTime != StoneCrusher::kBreakAt - 1) rt.runFrames(1, kFrameSeconds);
  // Let go one count short of the break: the next frame must read 0, so holding time cannot be
  // saved up over several presses.
  crusher->UpBtnClick();
  rt.runFrames(1, kFrameSeconds);
  EXPECT_EQ(crusher->BreakTime, 0);
  rt.runFor(2.2, kFrameSeconds);  // the count passes 24 while the drill is let go
  EXPECT_NE(rt.find("Boulder"), nullptr);
  crusher->DownBtnClick();
  // Time is read from the engine's clock, and the loop on it gives up after 30 simulated seconds,
  // so a boulder that never breaks fails the test instead of hanging it.
  const double held = Time::time();
  while (crusher->Instan_Bool && Time::time() - held < 30) rt.runFrames(1, kFrameSeconds);
  EXPECT_FALSE(crusher->Instan_Bool);
  // Had the first hold been carried over, the break would come about a second after pressing
  // again. More than 20 seconds proves that it was not.
  EXPECT_GT(Time::time() - held, 20.0) << "the next break waits for the count to come round again";
  // Instan_Bool drops first and the boulder is looked up a frame later, so that its removal has
  // had time to take effect.
  rt.runFrames(1, kFrameSeconds);
  EXPECT_EQ(rt.find("Boulder"), nullptr);
  EXPECT_FALSE(stoneVolume->activeSelf());
  EXPECT_FALSE(btn->activeSelf());
  EXPECT_FALSE(crusher->ONBool);
  // Together with the next run this brackets the delay: the target is still hidden after 4.4
  // seconds and shown by 4.6, both counted from the frame after the break.
  rt.runFor(4.4, kFrameSeconds);
  EXPECT_FALSE(next->activeSelf());
  rt.runFor(0.2, kFrameSeconds);
  EXPECT_TRUE(next->activeSelf());
}

TEST(StoneDropping, TheHopperCrushesWhatIsPushedInAndOpensTheFinishWhenTheRocksAreGone) {
  Runtime rt;
  GameObject* rocks = rt.createObject("Rocks");
  GameObject* more = rt.createObject("MoreRocks");
  GameObject* finish = rt.createObject("Finish");
  // Both start hidden, so seeing either one later can only be the hopper's doing.
  for (GameObject* g : {more, finish}) g->setActive(false);
  GameObject* hopper = volume(rt, "Hopper", "Untagged", {0, 0, 0});
  hopper->setActive(false);
  auto* drop = hopper->addComponent<StoneDropping>();
  drop->RockSet = rocks;
  drop->MoreRocksMsg = more;
  drop->LevelClearCollider = finish;
  hopper->setActive(true);
  GameObject* stones[4];
  for (int i = 0; i < 4; ++i) {
    // The rocks wait at z = 30, 33, 36 and 39, well outside the hopper's box, so that each goes in
    // only when the loop moves it.
    stones[i] = mover(rt, ("Rock" + std::to_string(i)).c_str(), "stone", {0, 0, 30.f + 3 * i});
    // Being children of the rock set is what ties these stones to the hopper, which is given only
    // that parent. They are attached before the first frame runs.
    stones[i]->transform().setParent(&rocks->transform());
  }
  rt.runFrames(2, kFrameSeconds);
  EXPECT_EQ(drop->stonesLeft(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    stones[i]->transform().setPosition({0, 0, 0});
    rt.runFrames(3, kFrameSeconds);
    // For i = 0 three stones are left; for i = 2 one is left and the hint is on; for i = 3 none is
    // left, the hint is off again and the finish is open.
    EXPECT_EQ(drop->stonesLeft(), 3 - i);
    EXPECT_EQ(more->activeSelf(), i == 2) << "after three, the hint asks for the rest";
    EXPECT_EQ(finish->activeSelf(), i == 3);
  }
  // The counter runs up while stonesLeft runs down, so the two must add up to the four rocks at
  // the end.
  EXPECT_EQ(drop->counter, 4);
}

TEST(BladeSurfaceStaright, EachMoundTakesThreePassesAndStaysFlat) {
  Runtime rt;
  GameObject* models[3][4];
  GameObject* blade = mover(rt, "Blade", "Untagged", {0, 0, -20});
  blade->setActive(false);
  auto* mounds = blade->addComponent<BladeSurfaceStaright>();
  // Holds the addresses of the twelve reference fields, one row for each mound and the columns in
  // the order static, press, crater, flat. The loop below fills each field with a new object and
  // keeps the same object in models, so both tables must share this order.
  Ref<GameObject>* refs[3][4] = {
      {&mounds->Hole1Static, &mounds->Hole1Press, &mounds->Hole1Crater, &mounds->Hole1Staright},
      {&mounds->Hole2Static, &mounds->Hole2Press, &mounds->Hole2Crater, &mounds->Hole2Staright},
      {&mounds->Hole3Static, &mounds->Hole3Press, &mounds->Hole3Crater, &mounds->Hole3Staright}};
  for (int m = 0; m < 3; ++m)
    for (int k = 0; k < 4; ++k) *refs[m][k] = models[m][k] = rt.createObject("Model");
  GameObject* finish = rt.createObject("Finish");
  finish->setActive(false);
  mounds->LevelClearCollider = finish;
  blade->setActive(true);
  const char* tags[3] = {"Hole1", "Hole2", "Hole3"};
  // The mounds lie at z = 0, 10 and 20 with boxes of size 2, so the blade touches one at a time
  // and touches none from its rest at z = -20.
  for (int m = 0; m < 3; ++m) volume(rt, tags[m], tags[m], {0, 0, 10.f * static_cast<float>(m)}, glm::vec3(2));
  // Static, pressed, crater shown at each count.
  const bool shows[4][3] = {{true, false, true}, {false, true, true}, {false, true, false}, {false, false, false}};
  // One pass more than a mound needs: the fourth proves that a finished mound neither counts on
  // nor changes its models.
  for (int pass = 1; pass <= 4; ++pass) {
    for (int m = 0; m < 3; ++m) {
      blade->transform().setPosition({0, 0, 10.f * static_cast<float>(m)});
      rt.runFrames(3, kFrameSeconds);
      // Leaving the volume after each visit makes the next one a fresh entry. Without it the blade
      // would go straight from mound to mound and never be clear of them between passes.
      blade->transform().setPosition({0, 0, -20});
      rt.runFrames(3, kFrameSeconds);
    }
    // Passes 1, 2 and 3 read their own row of the table, and pass 4 gives min(4, 3) = 3, the flat
    // row again.
    const int state = std::min(pass, 3);
    SCOPED_TRACE(pass);
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(models[m][0]->activeSelf(), shows[state][0]);
      EXPECT_EQ(models[m][1]->activeSelf(), shows[state][1]);
      EXPECT_EQ(models[m][2]->activeSelf(), shows[state][2]);
      // The flat model is shown at every count; the others merely cover it until they are switched
      // off.
      EXPECT_TRUE(models[m][3]->activeSelf());
    }
    EXPECT_EQ(mounds->Hole2counter, state);
    // The check comes after all three mounds have been visited in this pass, so the finish is
    // expected from the end of the third pass on.
    EXPECT_EQ(finish->activeSelf(), pass >= 3);
  }
}

TEST(RescueHandOver, TheTruckHandsOverToTheExcavatorOnceAndTheBulldozerClearsTheLevel) {
  Runtime rt;
  GameObject* gate = volume(rt, "Gate", "Untagged", {0, 0, 0}, glm::vec3(6));
  gate->setActive(false);
  auto* handOver = gate->addComponent<RescueLevel2Destination>();
  GameObject* btn = rt.createObject("Button");
  GameObject* truck = mover(rt, "Truck", "Untagged", {0, 0, 30});
  GameObject* trailer = mover(rt, "Trailer", "PlayerTruckTrailer", {0, 0, 30});
  GameObject* truckCopy = rt.createObject("TruckCopy");
  GameObject* excavator = rt.createObject("Excavator");
  GameObject* excavatorCopy = rt.createObject("ExcavatorCopy");
  GameObject* destination = rt.createObject("Destination");
  // The excavator starts as its parked copy, which stays on, while the drivable one is off. The
  // truck starts the other way round, and the click has to swap both pairs.
  for (GameObject* g : {truckCopy, excavator, destination}) g->setActive(false);
  excavatorCopy->transform().setPosition({5, 0, 7});
  handOver->Button = btn;
  handOver->DriveRig = truck;
  handOver->StaticCopy = truckCopy;
  handOver->NextDriveRig = excavator;
  handOver->NextStaticCopy = excavatorCopy;
  handOver->ShowOnClick.push_back(destination);
  gate->setActive(true);
  rt.runFrames(2, kFrameSeconds);
  EXPECT_FALSE(btn->activeSelf());
  // Only the trailer moves here while the truck stays at z = 30, so it is the trailer's tag that
  // brings up the button. Leaving hides it again, and a second visit must still work.
  for (int pass = 0; pass < 2; ++pass) {  // in, out and in again before the click
    trailer->transform().setPosition({0, 0, 0});
    rt.runFrames(3, kFrameSeconds);
    EXPECT_TRUE(btn->activeSelf());
    trailer->transform().setPosition({0, 0, 30});
    rt.runFrames(3, kFrameSeconds);
    EXPECT_FALSE(btn->activeSelf());
  }
  trailer->transform().setPosition({0, 0, 0});
  // Truck and trailer stand at different places, so a copy found at z = 2 proves that it took the
  // truck's position and not the trailer's at z = 0.
  truck->transform().setPosition({1, 0, 2});
  rt.runFrames(3, kFrameSeconds);
  handOver->click();
  EXPECT_FALSE(truck->activeSelf());
  EXPECT_TRUE(truckCopy->activeSelf());
  EXPECT_NEAR(truckCopy->transform().position().z, 2.f, 1e-4f);
  EXPECT_TRUE(excavator->activeSelf());
  EXPECT_FALSE(excavatorCopy->activeSelf());
  // The copy was parked at z = 7 and the excavator itself was never moved by the test, so it must
  // have taken over its copy's place.
  EXPECT_NEAR(excavator->transform().position().z, 7.f, 1e-4f);
  EXPECT_TRUE(destination->activeSelf());
  EXPECT_FALSE(btn->activeSelf());
  // After the click the gate removes itself within 0.6 seconds, which is what makes the hand-over
  // happen only once.
  rt.runFor(0.6, kFrameSeconds);
  EXPECT_EQ(rt.find("Gate"), nullptr);

  GameObject* bay = volume(rt, "Bay", "Untagged", {0, 0, 50}, glm::vec3(6));
  auto* park = bay->addComponent<RescueLevel2LevelClear>();
  rt.runFrames(1, kFrameSeconds);
  // LevelClear_ is a static member, shared by the whole class, so it is checked to be false before
  // the click. Otherwise a value left set would let the last line pass by itself.
  EXPECT_FALSE(RescueLevel2LevelClear::LevelClear_);
  park->click();
  EXPECT_TRUE(RescueLevel2LevelClear::LevelClear_);
}

TEST(ContainerArm, EachPartSeenInItsWindowOnceShowsTheButtonAndTheClickHandsBack) {
  Runtime rt;
  GameObject* work = rt.createObject("DropRig");
  GameObject* drive = rt.createObject("DriveRig");
  drive->setActive(false);
  // The driving rig is left at its default place, so finding it at z = 9 after the click shows
  // that it was put where the working rig stood.
  work->transform().setPosition({4, 0, 9});
  Transform* parts[3];
  for (int i = 0; i < 3; ++i)
    parts[i] = &rt.createObject("Part" + std::to_string(i + 1), &work->transform())->transform();
  GameObject* btn = rt.createObject("DropBtn");
  GameObject* bin = rt.createObject("Bin");
  bin->setActive(false);
  auto* arm = work->addComponent<DropController>();
  arm->Part1 = parts[0];
  arm->Part2 = parts[1];
  arm->Part3 = parts[2];
  arm->ContainerPickBtn = btn;
  arm->ExacuvatorContainerPick = work;
  arm->ExacuvatorControls = drive;
  arm->DumbinChild = bin;
  rt.runFrames(1, kFrameSeconds);
  EXPECT_EQ(GameManagerzz::MobileControlCounter, 0);
  EXPECT_FALSE(btn->activeSelf());
  // The three windows (local x): [-0.46, -0.16], [-0.18, -0.08], [-0.15, -0.02], met one after another.
  const float inside[3] = {-25, -15, -10};  // degrees: x = sin(angle / 2) = -0.22, -0.13, -0.09
  // The -15 degree pose gives -0.13, which fits the second and third windows alike. Since each
  // pose is given to one part only, the button must still wait for the third part's own turn.
  for (int i = 0; i < 3; ++i) {
    parts[i]->setLocalEulerAngles({inside[i], 0, 0});
    rt.runFrames(1, kFrameSeconds);
    parts[i]->setLocalEulerAngles({0, 0, 0});  // and out again: seen once is enough
    rt.runFrames(1, kFrameSeconds);
    EXPECT_EQ(btn->activeSelf(), i == 2) << i;
  }
  arm->click();
  EXPECT_TRUE(drive->activeSelf());
  EXPECT_FALSE(work->activeSelf());
  EXPECT_TRUE(bin->activeSelf());
  EXPECT_NEAR(drive->transform().position().z, 9.f, 1e-4f);
  // The counter was 0 before any part moved, so 1 here belongs to this single hand-back.
  EXPECT_EQ(GameManagerzz::MobileControlCounter, 1);
}

TEST(StoneDrop, AHoleTakesItsRocksOnceHoweverLongTheBucketStaysTipped) {
  Runtime rt;
  GameObject* bucket = mover(rt, "Bucket", "Untagged", {0, 0, 30});
  bucket->setActive(false);
  auto* cycle = bucket->addComponent<StoneDrop>();
  // The bucket serves as its own hand, so tilting the one object both tips it and carries it into
  // the hole.
  cycle->EcuvatorHandObj = &bucket->transform();
  GameObject* rocks = rt.createObject("RockSet1");
  GameObject* back = rt.createObject("SwitchToBtn");
  rocks->setActive(false);
  cycle->StaticRockSet1 = rocks;
  cycle->SwitchToBtn = back;
  cycle->EcuvatorCarFillHandSandCounter = 1;  // the first load is in the bucket
  bucket->setActive(true);
  volume(rt, "Hole", "SandDropObj", {0, 0, 0});
  rt.runFrames(1, kFrameSeconds);
  // Tipped before it is moved, so the bucket already has its pouring angle when it first meets the
  // hole.
  bucket->transform().setLocalEulerAngles({-20, 0, 0});  // tipped
  bucket->transform().setPosition({0, 0, 0});
  rt.runFrames(3, kFrameSeconds);
  EXPECT_TRUE(rocks->activeSelf());
  EXPECT_TRUE(back->activeSelf());
  EXPECT_FALSE(cycle->Stone1DropBool);
  // Hidden by hand while the bucket stays tipped in the hole. If the drop could fire again in the
  // next two seconds, it would show the rocks once more.
  rocks->setActive(false);
  rt.runFor(2.0, kFrameSeconds);
  EXPECT_FALSE(rocks->activeSelf()) << "the rocks came again";
}

TEST(SliderKeys, APadButtonHoldsTheSliderLikeAFingerAndLettingGoSpringsItBack) {
  uitest::UiScene s;
  GameObject* stick = s.rt.createObject("Stick");
  auto* joint = stick->addComponent<ExcuvatorHand1>();
  GameObject* go = s.box("StickSlider", {0, 0}, {400, 100});
  auto* slider = go->addComponent<Slider>();
  // Press and release go to the joint through the slider's own pointer events, as for a finger.
  // The keys must raise the same events, or the joint would never learn that it is held.
  slider->onPointerDown.addListener([joint] { joint->BtnClickDown(); });
  slider->onPointerUp.addListener([joint] { joint->BtnClickUp(); });
  auto* keys = go->addComponent<SliderKeys>();
  // Either name in a list is enough to hold that end of the slider; the test uses the pad button
  // and leaves the keyboard key alone.
  keys->lowKeys = {"j", "gamepad x"};
  keys->highKeys = {"l", "gamepad b"};
  joint->SliderUPDown = slider;
  s.rt.runFrames(2, kFrameSeconds);
  // This is the x part of a quaternion, not an angle, but for small turns about x it falls and
  // rises with the angle, so comparing it shows the direction.
  const float before = stick->transform().localRotation().x;
  Input::setKey("gamepad x", true);
  s.rt.runFrames(30, kFrameSeconds);
  EXPECT_TRUE(keys->holding());
  // While held, sliderUpdate is false and the spring leaves the slider alone. Letting go turns it
  // true, and the slider returns to its middle at 0.5.
  EXPECT_FALSE(joint->sliderUpdate);
  EXPECT_NEAR(slider->value(), keys->lowValue, 0.01f);
  EXPECT_LT(stick->transform().localRotation().x, before) << "the low end turns the stick the negative way";
  Input::setKey("gamepad x", false);
  s.rt.runFrames(30, kFrameSeconds);
  EXPECT_FALSE(keys->holding());
  EXPECT_TRUE(joint->sliderUpdate);
  EXPECT_NEAR(slider->value(), 0.5f, 0.01f) << "let go, it springs back";
}

// Scene data that would leave the player stuck: each is one clear error line, no crash, and the game goes on.
TEST(MachineryBadInput, EachFaultIsOneErrorLineAndTheGameGoesOn) {
  // Each case has a sentence for the trace, a function that builds and plays the scene, and a
  // piece of the error text that must appear in the log.
  struct Case {
    const char* what;
    std::function<void(Runtime&)> run;
    const char* line;
  };
  const Case cases[] = {
      {"a hopper without its rock set does not open the finish",
       [](Runtime& rt) {
         GameObject* finish = rt.createObject("Finish");
         finish->setActive(false);
         auto* drop = volume(rt, "Hopper", "Untagged", {0, 0, 0})->addComponent<StoneDropping>();
         drop->LevelClearCollider = finish;
         // With no rock set there are no stones to count, which must not be taken for "all stones
         // gone" and open the finish.
         rt.runFrames(5, kFrameSeconds);
         EXPECT_FALSE(finish->activeSelf());
       },
       "no rock set"},
      {"a bucket without its pile still works the cycle",
       [](Runtime& rt) {
         GameObject* bucket = rt.createObject("Bucket");
         bucket->setActive(false);
         auto* cycle = bucket->addComponent<StoneDrop>();
         // The hand is set so that the missing pile is the only fault reported; a second error
         // line would fail the count below.
         cycle->EcuvatorHandObj = &bucket->transform();
         bucket->setActive(true);
         rt.runFrames(3, kFrameSeconds);
       },
       "pile is not set"},
      {"a hole's hand-over without its work rig keeps the excavator driving",
       [](Runtime& rt) {
         GameObject* drive = rt.createObject("Drive");
         auto* point = rt.createObject("HolePoint")->addComponent<SandDropsOnHolePoint1>();
         point->ExcuvatorCarControls = drive;
         rt.runFrames(1, kFrameSeconds);
         point->SandDropBtnClick();
         // The driving rig may only be switched off when there is another to take over, otherwise
         // the player is left without a machine.
         EXPECT_TRUE(drive->activeSelf());
       },
       "no work rig"},
      {"a truck-to-excavator hand-over without the excavator keeps the truck",
       [](Runtime& rt) {
         GameObject* truck = rt.createObject("Truck");
         auto* gate = rt.createObject("Gate")->addComponent<RescueLevel2ChangetoCatterpillar>();
         gate->DriveRig = truck;
         rt.runFrames(1, kFrameSeconds);
         gate->click();
         EXPECT_TRUE(truck->activeSelf());
         rt.runFor(1.0, kFrameSeconds);
         EXPECT_NE(rt.find("Gate"), nullptr) << "still there to be used once the scene is mended";
       },
       "machine to take over is not set"},
      {"the boulder's hand-over without the drill rig",
       [](Runtime& rt) {
         auto* point = rt.createObject("CrushPoint")->addComponent<StoneCrushPoint1>();
         rt.runFrames(1, kFrameSeconds);
         point->StoneCrushBtnClick();
         rt.runFrames(1, kFrameSeconds);
         EXPECT_NE(rt.find("CrushPoint"), nullptr);
       },
       "no drill rig"},
      {"a spring slider set to 0..10 at 7 turns the joint at the top rate",
       [](Runtime& rt) {
         auto* j = rt.createObject("Stick")->addComponent<ExcuvatorHand1>();
         auto* slider = rt.createObject("Slider")->addComponent<Slider>();
         slider->maxValue = 10;
         j->SliderUPDown = slider;
         rt.runFrames(1, kFrameSeconds);
         // Pressed first, because a joint that is not held springs its slider back to the middle
         // and the 7 would be lost before it is read.
         j->BtnClickDown();
         slider->setValue(7);
         rt.runFrames(3, kFrameSeconds);
         EXPECT_EQ(j->speed, 15.f);
       },
       "outside 0..1"},
      {"an angle slider that is not a number reads as its rest",
       [](Runtime& rt) {
         auto* j = rt.createObject("Bucket")->addComponent<ExcuvatorHand2>();
         auto* slider = rt.createObject("Slider")->addComponent<Slider>();
         j->SliderUPDown2 = slider;
         rt.runFrames(1, kFrameSeconds);
         j->BtnClickDown();
         // Puts the value in without calling listeners, so the joint meets it only when it reads
         // the slider in its own update.
         slider->setValueWithoutNotify(std::numeric_limits<float>::quiet_NaN());
         rt.runFrames(3, kFrameSeconds);
         EXPECT_FALSE(std::isnan(j->UpDownValue2));
       },
       "outside 0..1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    // The log outlives each Runtime, so it is emptied before every case; otherwise errors of an
    // earlier case would be counted here.
    Log::clear();
    c.run(rt);
    EXPECT_TRUE(Log::containsError(c.line));
    int errors = 0;
    // The comparison adds 1 for an error line and 0 for any other. Exactly one is allowed even
    // though the cases run several frames, so a fault must be reported once and not on every
    // update.
    for (const auto& l : Log::lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
  }
}

TRUCKGAME_GCC12_STRING_APPEND_END
