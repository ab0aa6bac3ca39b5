// The stunt manager's finish, unlock and buttons; the stunt car's path
// points, respawns and camera triggers; the cart controls; the stored runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/DollyCart.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/LevelDataScriptNew.h"
#include "game/shell/Keys.h"
#include "game/stunt/AIStuntControl.h"
#include "game/stunt/DollyCartController.h"
#include "game/stunt/GameManagerStunt.h"
#include "game/stunt/PlayerScript.h"
#include "game/stunt/StuntGhost.h"

#include "engine/core/Compiler.h"

// The whole file: its names are "text" + std::to_string(n) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;

namespace {

// A stunt scene in code: the manager with `courses` course records, each with
// six path points 20 m apart along +z (turned 90° about y), and a car with
// the stunt car's script standing at the start.
struct StuntRig {
  // Declared first, so it is destroyed after the members below, which point at objects created in
  // it.
  Runtime rt;
  GameManagerStunt* gm = nullptr;
  PlayerScript* car = nullptr;
  Rigidbody* body = nullptr;
  GameObject* vehicleCam = nullptr;
  GameObject* actionCam = nullptr;

  explicit StuntRig(int courses = 3, int storedLevel = 0) {
    // Stored before the manager wakes, because it takes its current course from this key when it
    // is set up.
    keys::CurrentLevelStunt.set(storedLevel);
    GameObject* ground = rt.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, so its top lies at height 0. It reaches 200 m each
    // way along z; tests that put the car further out have no floor.
    ground->addComponent<BoxCollider>()->size = {400, 1, 400};
    GameObject* m = rt.createObject("Manager");
    m->setActive(false);  // its fields are set before it wakes, as a scene file sets them
    std::vector<Ref<LevelDataScriptNew>> records;
    for (int c = 0; c < courses; ++c) {
      GameObject* course = rt.createObject("Course" + std::to_string(c));
      // Courses start switched off, so the one found active later is the one the manager chose.
      course->setActive(false);
      auto* rec = course->addComponent<LevelDataScriptNew>();
      GameObject* points = rt.createObject("Points", &course->transform());
      for (int i = 0; i < 6; ++i) {
        Transform& p = rt.createObject("P" + std::to_string(i), &points->transform())->transform();
        // The points lie at z 0, 20, 40, 60, 80 and 100, so a car's z after a respawn tells which
        // point it was sent to.
        p.setPosition({0, 0.5f, 20.f * static_cast<float>(i)});
        // The car itself starts unturned, so a turn of 90° after a respawn must have come from the
        // point.
        p.setEulerAngles({0, 90, 0});
      }
      rec->checkpoints = &points->transform();
      records.emplace_back(rec);
    }
    // Neither camera is assigned to a field here. They exist just under these names, so renaming
    // one can cut it off from the scripts that switch it.
    vehicleCam = rt.createObject("VehicleCamera");
    actionCam = rt.createObject("ActionCam");
    gm = m->addComponent<GameManagerStunt>();
    gm->CurrentLevlScriptData_Array = records;
    m->setActive(true);
    GameObject* c = rt.createObject("Car");
    c->tag = "Player";
    // 30 m before the first point and well outside the reach of 3 m set below, so the counter is
    // still 0 when the rig is ready.
    c->transform().setPosition({0, 1, -30});
    c->addComponent<BoxCollider>()->size = {1.8f, 1, 4};
    body = c->addComponent<Rigidbody>();
    body->mass = 1000;
    car = c->addComponent<PlayerScript>();
    car->manager = gm;
    car->DstanceFromPoint = 3;
    // Lets the scripts run their start before a test looks at the path or the counter.
    rt.runFrames(2);
  }

  void driveThrough(int points) {
    // The end is included: driveThrough(4) stops at points 0 to 4 and leaves the counter at 5.
    // Each stop is within the reach of 3 m, and the two frames give the script time to notice it.
    for (int i = 0; i <= points; ++i) {
      car->transform().setPosition({0, 1, 20.f * static_cast<float>(i)});
      rt.runFrames(2);
    }
  }
};

// Makes a trigger volume 2 m deep along z, so it reaches 1 m either side of the given place. A
// null tag leaves the object's own default, for zones that are told apart by name.
GameObject* zone(Runtime& rt, const char* name, const char* tag, glm::vec3 at) {
  GameObject* z = rt.createObject(name);
  if (tag) z->tag = tag;
  z->transform().setPosition(at);
  auto* box = z->addComponent<BoxCollider>();
  box->size = {10, 4, 2};
  box->isTrigger = true;
  return z;
}

}  // namespace

TEST(GameManagerStunt, FinishingRaisesTheHighestCourseNeverLowersItAndShowsThePanelThreeSecondsLater) {
  struct Case {
    int stored, course, expected;
  };
  // The result is the larger of the stored value and the finished course plus one: max(7, 4) = 7,
  // max(3, 8) = 8 and max(0, 1) = 1.
  for (const Case& c : {Case{7, 3, 7}, Case{3, 7, 8}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.course);
    // Ten courses, so that index 7 is a real course and isn't replaced by the first.
    StuntRig rig(10, c.course);
    keys::CurrentLevelStuntMode.set(c.stored);
    GameObject* panel = rig.rt.createObject("Complete");
    panel->setActive(false);
    rig.gm->LevelComplete = panel;
    EXPECT_EQ(rig.gm->currentLevel, c.course);
    rig.gm->LevelFinished();
    EXPECT_EQ(keys::CurrentLevelStuntMode.get(), c.expected);
    // The panel waits three seconds: still hidden at 2.9 s, shown by 3.1 s.
    rig.rt.runFor(2.9);
    EXPECT_FALSE(panel->activeSelf());
    rig.rt.runFor(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(keys::LvlCompleteAdCallDB.get(), 1);
  }
}

TEST(GameManagerStunt, NextAfterTheLastCourseGoesHomeWithCourseZeroAndOtherwiseStoresTheNextOne) {
  {
    // Index 2 is the last of three courses, so there is no next one and the stored course goes
    // back to 0.
    StuntRig rig(3, 2);
    rig.gm->Next();
    EXPECT_EQ(keys::CurrentLevelStunt.get(), 0);
    EXPECT_EQ(rig.gm->currentLevel, 0);
  }
  {
    StuntRig rig(3, 1);
    rig.gm->Next();
    EXPECT_EQ(keys::CurrentLevelStunt.get(), 2);
  }
}

TEST(GameManagerStunt, AStoredCourseOutsideTheListPlaysTheFirstCourse) {
  // One value below the list, the first one past its end and one far beyond.
  for (int stored : {-1, 3, 99}) {
    SCOPED_TRACE(stored);
    // Cleared before the rig is built, since the message is logged while the manager starts up. It
    // counts courses from one, so index 0 appears as course 1.
    Log::clear();
    StuntRig rig(3, stored);
    EXPECT_EQ(rig.gm->currentLevel, 0);
    EXPECT_TRUE(rig.gm->CurrentLevlScriptData->gameObject().activeSelf());
    EXPECT_TRUE(Log::contains("playing course 1"));
  }
}

TEST(GameManagerStunt, PausingThenLeavingAndComingBackKeepsTimeStopped) {
  StuntRig rig;
  rig.gm->PauseGame();
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(keys::PauseAdCallDB.get(), 1);
  // Coming back from the background must not restart time while the game is paused. After Resume
  // the same call leaves the scale at 1, which is also what later tests need, as the scale is
  // shared.
  rig.gm->onApplicationPause(true);
  rig.gm->onApplicationPause(false);
  EXPECT_EQ(Time::timeScale(), 0.f);
  rig.gm->Resume();
  rig.gm->onApplicationPause(false);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(PlayerScript, AFallPutsTheCarAtTheLastPathPointPassedWithItsTurnAndNoSpeed) {
  StuntRig rig;
  ASSERT_EQ(rig.car->path.size(), 6u);
  rig.driveThrough(4);  // past point 4: counter 5
  EXPECT_EQ(rig.car->counter, 5);
  // Gives the car a speed to lose, so that standing still afterwards proves the respawn stopped
  // it.
  rig.body->setVelocity({0, -5, 12});
  rig.car->respawn();
  // The counter names the next point, so the last one passed is counter - 1 = 4, at z 20 x 4 = 80.
  EXPECT_NEAR(rig.car->transform().position().z, 80.f, 1e-3f);
  EXPECT_NEAR(rig.car->transform().eulerAngles().y, 90.f, 0.01f);
  EXPECT_NEAR(glm::length(rig.body->velocity()), 0.f, 1e-4f);
}

TEST(PlayerScript, ARespawnBeforeTheFirstPointOnlyStopsTheCar) {
  StuntRig rig;
  ASSERT_EQ(rig.car->counter, 0);
  rig.body->setVelocity({3, 0, 3});
  rig.car->respawn();
  // With the counter at 0 there is no passed point to return to, so the car keeps its place at -30
  // and loses just its speed.
  EXPECT_NEAR(rig.car->transform().position().z, -30.f, 1e-3f);
  EXPECT_NEAR(glm::length(rig.body->velocity()), 0.f, 1e-4f);
}

TEST(PlayerScript, TwoWrecksTouchedApartRespawnOnceTwoSecondsAfterTheSecond) {
  StuntRig rig;
  rig.driveThrough(2);
  rig.car->HideWrecked();  // the respawn itself, for reference
  const float home = rig.car->transform().position().z;
  // 10 m from the points at 40 and 60, so the car touches neither and the counter stays where it
  // was.
  rig.car->transform().setPosition({0, 1, 50});
  // Contacts by hand: the script's own reaction to each.
  rig.car->invoke("HideWrecked", 2);
  rig.rt.runFor(1.5);
  // The earlier call has to be dropped before the new one is set. Otherwise it would fire 0.5 s
  // into the second wait and bring the car back too early.
  rig.car->cancelInvoke("HideWrecked");
  rig.car->invoke("HideWrecked", 2);
  rig.rt.runFor(1.9);
  EXPECT_NEAR(rig.car->transform().position().z, 50.f, 0.5f);
  rig.rt.runFor(0.2);
  EXPECT_NEAR(rig.car->transform().position().z, home, 0.5f);
}

TEST(PlayerScript, TheActionCameraSlowsTimeForOneSecondOfGameTime) {
  StuntRig rig;
  // Untagged, so the zone's name is what marks it. At z 200 it is also far from the last path
  // point at 100.
  zone(rig.rt, "ActionCamTrigger", nullptr, {0, 1, 200});
  rig.car->transform().setPosition({0, 1, 200});
  rig.rt.runFrames(6);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  EXPECT_TRUE(rig.actionCam->activeSelf());
  EXPECT_FALSE(rig.vehicleCam->activeSelf());
  // Still slowed just before one second of game time has passed; the next 0.1 s goes beyond it.
  rig.rt.runFor(0.9);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  rig.rt.runFor(0.1);  // game time: about a third of a second of real time
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(rig.actionCam->activeSelf());
  EXPECT_TRUE(rig.vehicleCam->activeSelf());
}

TEST(PlayerScript, TheFinishStopsControlAndAFallZoneRespawns) {
  StuntRig rig;
  rig.driveThrough(3);
  // Both zones lie behind the start, away from the path points, and 40 m apart, so the car touches
  // one at a time.
  zone(rig.rt, "Drop", "collider", {0, 1, -60});
  zone(rig.rt, "Line", "Finish", {0, 1, -100});
  rig.car->transform().setPosition({0, 1, -60});
  rig.rt.runFrames(6);
  // Points 0 to 3 were passed, so the fall leads back to point 3 at z 60.
  EXPECT_NEAR(rig.car->transform().position().z, 60.f, 0.5f);
  rig.car->transform().setPosition({0, 1, -100});
  rig.rt.runFrames(6);
  EXPECT_TRUE(rig.gm->finished());
  EXPECT_FALSE(VehicleController::canControl);
  // The flag is static and would stay off for the tests that run after this one.
  VehicleController::canControl = true;
}

TEST(DollyCartController, StopTakesFiveSecondsFromTenAndSlowNeverStops) {
  Runtime rt;
  GameObject* t = rt.createObject("Track");
  rt.createObject("A", &t->transform());
  // A track 1000 m long, so the cart doesn't reach its end while its speed is being measured.
  rt.createObject("B", &t->transform())->transform().setPosition({0, 0, 1000});
  auto* track = t->addComponent<DollyTrack>();
  auto* cart = rt.createObject("Cart")->addComponent<DollyCart>();
  cart->track = track;
  auto* control = rt.createObject("Control")->addComponent<DollyCartController>();
  control->dollyCart = cart;
  cart->speed = 10;
  control->StopObject();
  rt.runFor(4.9);
  // From 10 to zero in five seconds: still moving at 4.9 s, stopped by 5.05 s.
  EXPECT_GT(cart->speed, 0.f);
  rt.runFor(0.15);
  EXPECT_LE(cart->speed, 0.f);
  cart->speed = 10;
  control->SlowObject();
  rt.runFor(1.0);
  // Slowing takes off a share of the speed and not a fixed amount: after one second about 10 / e =
  // 3.68 is left. That is why it is still above zero 20 s later.
  EXPECT_NEAR(cart->speed, 3.7f, 0.2f);
  rt.runFor(20.0);
  EXPECT_GT(cart->speed, 0.f);
}

TEST(StuntGhost, ARunSurvivesTheStoreAndDamagedRecordsReadAsNone) {
  GhostRun run;
  run.finishStep = 3;
  for (int i = 0; i < 2; ++i) {
    GhostSample s;
    s.throttle = 1;
    // -0.25 has an exact binary form, so the value read back can be compared with ==. The rotation
    // gets a tolerance instead.
    s.steer = -0.25f * static_cast<float>(i);
    s.handbrake = i == 1;
    s.position = {1, 2, static_cast<float>(i)};
    s.rotation = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    run.samples.push_back(s);
  }
  const std::string bytes = ghoststore::encode(run);
  GhostRun back;
  std::string why;
  ASSERT_TRUE(ghoststore::decode(bytes.data(), bytes.size(), back, why)) << why;
  EXPECT_EQ(back.finishStep, 3);
  ASSERT_EQ(back.samples.size(), 2u);
  EXPECT_EQ(back.samples[1].steer, -0.25f);
  EXPECT_TRUE(back.samples[1].handbrake);
  EXPECT_NEAR(back.samples[1].rotation.y, run.samples[1].rotation.y, 1e-4f);

  std::string foreign = bytes;
  foreign[0] = 'X';
  std::string cut = bytes.substr(0, bytes.size() - 1);
  std::string nan = bytes;
  const float bad = std::nanf("");
  // Overwrites the four bytes from offset 12 with a value that is not a number. The offset depends
  // on the layout encode writes, so a change of layout has to be followed here.
  std::memcpy(&nan[12], &bad, sizeof bad);
  for (const std::string* damaged : {&foreign, &cut, &nan}) {
    EXPECT_FALSE(ghoststore::decode(damaged->data(), damaged->size(), back, why));
    // back still held the two good samples before this loop, so a failed decode must empty it and
    // not just return false.
    EXPECT_TRUE(back.samples.empty());
  }
  EXPECT_FALSE(ghoststore::decode(nullptr, 0, back, why));

  Runtime rt;  // a fresh in-memory record database
  EXPECT_FALSE(ghoststore::load(4, back));
  ASSERT_TRUE(ghoststore::save(4, run));
  ASSERT_TRUE(ghoststore::load(4, back));
  EXPECT_EQ(back.samples.size(), 2u);
  ghoststore::forget(4);
  EXPECT_FALSE(ghoststore::load(4, back));
}

TEST(AIStuntControl, ARollingRampTurnsTheCarEvenInItsFirstTwoSecondsAndEndsAfterItsTime) {
  StuntRig rig;
  GameObject* ramp = zone(rig.rt, "ramprotate", nullptr, {0, 1, 300});
  auto* stunt = ramp->addComponent<AIStuntControl>();
  stunt->TimeTable = 0.5f;
  stunt->RotationSpeed = -4;
  // The ramp stands at z 300, past the ground's edge at 200, so with gravity the car would fall
  // away.
  rig.body->useGravity = false;
  rig.car->transform().setPosition({0, 1, 300});
  rig.rt.runFrames(3);  // well inside the ramp's first two seconds
  EXPECT_TRUE(stunt->InAirBool);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(stunt->AiBoatObj.get(), &rig.car->gameObject());
  rig.car->transform().setPosition({0, 1, 330});  // out of the volume: the stunt goes on
  rig.rt.runFor(0.2);
  // A turn about z by an angle a has sin(a / 2) as the z part of its quaternion, so twice the
  // arcsine gives a back: 0.174 means 20°. The absolute value makes the direction of the roll
  // irrelevant.
  const float rolled = glm::degrees(2 * std::asin(std::fabs(rig.car->transform().rotation().z)));
  EXPECT_GT(rolled, 20.f);
  // Together with the 0.2 s above this passes the stunt's 0.5 s, after which the time scale and
  // the drag must be back at their normal values.
  rig.rt.runFor(0.45);
  EXPECT_FALSE(stunt->InAirBool);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(rig.body->drag, 0.05f);
}

TEST(PlayerScript, ACourseWithoutPathPointsSaysSoAndAFallOnlyStopsTheCar) {
  Log::clear();
  StuntRig rig;
  rig.car->path.clear();
  // A counter above zero with an empty path: the respawn must not use it as an index, and just
  // stops the car.
  rig.car->counter = 3;
  rig.body->setVelocity({0, 0, 9});
  rig.car->respawn();
  EXPECT_NEAR(glm::length(rig.body->velocity()), 0.f, 1e-4f);
  Runtime rt;
  GameObject* m = rt.createObject("Manager");
  m->setActive(false);
  auto* gm = m->addComponent<GameManagerStunt>();
  GameObject* course = rt.createObject("Course");
  course->setActive(false);
  // This record gets no checkpoints, so the car's script finds nothing to build a path from and
  // must report it.
  gm->CurrentLevlScriptData_Array = {course->addComponent<LevelDataScriptNew>()};
  m->setActive(true);
  auto* script = rt.createObject("Car")->addComponent<PlayerScript>();
  script->manager = gm;
  rt.runFrames(2);
  EXPECT_TRUE(Log::contains("no path points"));
  EXPECT_TRUE(script->path.empty());
}

TRUCKGAME_GCC12_STRING_APPEND_END
