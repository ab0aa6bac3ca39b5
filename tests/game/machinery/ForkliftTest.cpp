// The joystick forklift, the accident-car level and the moving platform on
// small scenes built in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/machinery/ElevatorController.h"
#include "game/machinery/LifterController.h"
#include "game/machinery/Lvl3Controller.h"
#include "game/missions/GameControllers.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionFlags.h"
#include "game/shell/Keys.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using engine::GameObject;

// Tests three machines: a joystick forklift, a level where wrecked cars are lifted onto a trailer,
// and a platform that carries a vehicle. The forklift tests mostly call the stick, step and touch
// methods themselves, so each motion is an exact number of steps; the other two let the runtime's
// clock run. Log lines are part of the checks: this helper counts those holding a text, which
// shows that a message came once and not on each touch. The forklift's fixture clears the shared
// log first to keep the counts its own.
int logCount(const std::string& text) {
  int n = 0;
  for (const auto& l : engine::Log::lines())
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

// A forklift held still (kinematic) with a carriage and two arms that are
// solid parts of its body, as the template builds it.
struct Forklift : ::testing::Test {
  // Declared first, so it is destroyed last and the pointers below stay valid for the whole
  // fixture.
  engine::Runtime rt;
  GameObject* body = nullptr;
  LifterController* lifter = nullptr;
  engine::Transform* carriage = nullptr;
  engine::AudioSource* sound = nullptr;

  Forklift() {
    engine::Log::clear();
    engine::Log::setEcho(false);
    body = rt.createObject("Forklift");
    body->addComponent<engine::Rigidbody>()->setKinematic(true);
    carriage = &rt.createObject("Fork", &body->transform())->transform();
    // 1.487 is the carriage's lower limit, so the forklift starts at the bottom and a test that
    // lowers it must raise the carriage first.
    carriage->setLocalPosition({0, 1.487f, 1.0f});
    GameObject* left = arm("ForkLeftArm", -0.25f);
    GameObject* right = arm("ForkRightArm", 0.25f);
    GameObject* motor = rt.createObject("Motor", &body->transform());
    sound = motor->addComponent<engine::AudioSource>();
    lifter = body->addComponent<LifterController>();
    // All fields are set before any time runs, so the component's first frame already finds its
    // parts.
    lifter->fork = carriage;
    lifter->forkLeftArm = &left->transform();
    lifter->forkRightArm = &right->transform();
    lifter->forkSound = sound;
    // With steps of 0.02 s this gives 0.6 x 0.02 = 0.012 per step, the number the height checks
    // build on.
    lifter->upDownRate = 0.6f;
    lifter->expandCounterAdd = lifter->inwardCounterAdd = 0.004f;
    rt.runFor(0.05);
  }
  // The echo setting is shared by the whole program, so it is switched back on after each test.
  ~Forklift() override { engine::Log::setEcho(true); }

  // Needs the carriage to exist. The arm has a collider but no body of its own, which makes it
  // part of the forklift's. At the start its centre is 1.487 - 1.42 = 0.067 above the body's
  // origin.
  GameObject* arm(const char* name, float x) {
    GameObject* a = rt.createObject(name, carriage);
    a->transform().setLocalPosition({x, -1.42f, 0.62f});
    a->addComponent<engine::BoxCollider>()->size = {0.1f, 0.06f, 1.2f};
    return a;
  }
  // A volume with a tag, for the lifter's trigger rules.
  engine::Collider& volume(const char* tag) {
    // The returned collider belongs to the runtime, not to the caller.
    GameObject* go = rt.createObject(std::string("Volume") + tag);
    go->tag = tag;
    auto* c = go->addComponent<engine::BoxCollider>();
    c->isTrigger = true;
    go->transform().setPosition({0, -50, 0});  // far away: only entered() reaches it
    return *c;
  }
  // A load of `width` lying on the arms (or beside them), tagged as pickable.
  engine::Collider& load(const char* name, glm::vec3 offset = {0, 0, 0}) {
    // Puts the load across the middle: 1.2 wide, it reaches from -0.6 to 0.6 and covers the arms
    // at -0.25 and 0.25. An x offset of 2.5 moves it to 1.9 and beyond, clear of both.
    GameObject* go = rt.createObject(name);
    go->tag = "PickableObj";
    auto* rb = go->addComponent<engine::Rigidbody>();
    rb->setKinematic(true);  // held where it is put
    auto* c = go->addComponent<engine::BoxCollider>();
    c->size = {1.2f, 0.3f, 1.1f};
    // Half the arm's thickness of 0.06 above its centre. The load then gets half its own height,
    // 0.15, and a gap of 0.02 on top. The arm's present height is read, so a load made after
    // raising goes to the raised arms.
    const glm::vec3 armTop = lifter->forkLeftArm->position() + glm::vec3(0, 0.03f, 0);
    go->transform().setPosition(glm::vec3(0, armTop.y + 0.15f + 0.02f, armTop.z) + offset);
    // Lets the physics take in the new body before a test reports it to the lifter.
    rt.runFor(0.02);
    return *c;
  }
  float carriageY() const { return carriage->localPosition().y; }
};

// Checks the four motion flags together for each stick position, so that no two motions run at
// once.
TEST_F(Forklift, TheStickPicksOneMotionInTheTablesOrderAndTheSoundFollows) {
  struct Case {
    float x, y;
    bool lower, raise, spread, narrow;
  };
  // One direction has to lead clearly: 0.9 up with 0.3 aside raises, while the even diagonals 0.7,
  // 0.7 and -0.5, -0.5 choose nothing.
  const Case cases[] = {
      {0, -0.5f, true, false, false, false},      {0.3f, 0.9f, false, true, false, false},
      {-0.6f, 0.2f, false, false, true, false},   {0.5f, -0.4f, false, false, false, true},
      {0.7f, 0.7f, false, false, false, false},   {0, 0, false, false, false, false},
      {-0.5f, -0.5f, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a running motion, so the stick has to clear the old flag and stop the
    // old sound, not merely leave them unset.
    lifter->readJoystick(1, 0);  // narrowing: the motor runs
    lifter->readJoystick(c.x, c.y);
    SCOPED_TRACE("stick at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(lifter->downButtonClicked, c.lower);
    EXPECT_EQ(lifter->upButtonClicked, c.raise);
    EXPECT_EQ(lifter->ExpandBool, c.spread);
    EXPECT_EQ(lifter->InwardBool, c.narrow);
    const bool moving = c.lower || c.raise || c.spread || c.narrow;
    // Lowering at the bottom limit is stopped before it starts: no motor hum.
    EXPECT_EQ(lifter->forksoundRunning, moving && !c.lower);
  }
}

TEST_F(Forklift, KeysAndThePadsRightStickWorkTheForksBesideTheOnScreenStick) {
  struct Case {
    const char* key;
    const char* axis;
    float value;
    // A pointer to the flag itself, so one loop can check a different member for each row.
    bool LifterController::*flag;
  };
  // Each row fills either the key or the axis and leaves the other null, which decides below how
  // the input is sent.
  const Case cases[] = {{"i", nullptr, 0, &LifterController::upButtonClicked},
                        {"k", nullptr, 0, &LifterController::downButtonClicked},
                        {"j", nullptr, 0, &LifterController::ExpandBool},
                        {"l", nullptr, 0, &LifterController::InwardBool},
                        {nullptr, "gamepad ry", -1, &LifterController::upButtonClicked},  // stick pushed away
                        {nullptr, "gamepad rx", -1, &LifterController::ExpandBool}};
  // Well above the lower limit, since at the bottom the "k" row would be stopped before its flag
  // could be seen.
  carriage->setLocalPosition({0, 2, 1});
  for (const Case& c : cases) {
    // Drops the key of the row before, which would otherwise add a second motion.
    engine::Input::releaseAll();
    if (c.key) engine::Input::setKey(c.key, true);
    else engine::Input::setAxis(c.axis, c.value);
    lifter->update();
    EXPECT_TRUE(lifter->*c.flag) << (c.key ? c.key : c.axis);
    // The axis is put back by hand so that the next row begins with the stick at rest.
    if (c.axis) engine::Input::setAxis(c.axis, 0);
  }
  engine::Input::releaseAll();
  lifter->update();
  // With nothing held, one update is enough to end whatever the last row started.
  EXPECT_FALSE(lifter->upButtonClicked || lifter->downButtonClicked || lifter->ExpandBool || lifter->InwardBool);
}

TEST_F(Forklift, TheCarriageStopsOneStepPastItsLimitsWithTheSoundOff) {
  // Just 0.003 above the limit, less than one step of 0.012, so the next step has to cross it.
  carriage->setLocalPosition({0, 1.49f, 1.0f});
  lifter->readJoystick(0, -1);
  // The limit is tested before the move, not after it: 1.49 - 0.012 ends at 1.478, which is below
  // the limit.
  lifter->stepFork(0.02f);  // 1.49 > 1.487: one more step
  EXPECT_NEAR(carriageY(), 1.49f - 0.012f, 1e-5f);
  EXPECT_TRUE(lifter->downButtonClicked);
  // Now 1.478 fails the test, so the height stays and both the flag and the sound go off.
  lifter->stepFork(0.02f);
  EXPECT_NEAR(carriageY(), 1.478f, 1e-5f) << "no further step below the limit";
  EXPECT_FALSE(lifter->downButtonClicked);
  EXPECT_FALSE(lifter->forksoundRunning);

  lifter->readJoystick(0, 1);
  // Enough steps for a lift of 4.8. The carriage halts on its own before that, less than one step
  // above the upper limit.
  for (int i = 0; i < 400; ++i) lifter->stepFork(0.02f);
  EXPECT_GE(carriageY(), lifter->maxUpLimit);
  EXPECT_LT(carriageY(), lifter->maxUpLimit + 0.012f);
  EXPECT_FALSE(lifter->upButtonClicked);
}

TEST_F(Forklift, TheArmsMoveApartAndTogetherAndSetTheCounterAtTheirLimits) {
  lifter->readJoystick(-1, 0);
  // The limit itself clears the flag and ends the loop; the cap only guards against arms that
  // never get there.
  for (int i = 0; i < 200 && lifter->ExpandBool; ++i) lifter->stepFork(0.02f);
  // The counter jumps to one end of its range when the arms are fully apart, and to the negative
  // end when they are together.
  EXPECT_EQ(lifter->counter, lifter->expandCounter);
  EXPECT_GT(lifter->forkRightArm->localPosition().x, lifter->maxExpandLimit);
  // The arms are mirror images: each step moves them by the same amount in opposite directions.
  EXPECT_NEAR(lifter->forkLeftArm->localPosition().x, -lifter->forkRightArm->localPosition().x, 1e-5f);
  lifter->readJoystick(1, 0);
  // Starts with the arms fully apart, a longer way than the first one, hence the higher cap.
  for (int i = 0; i < 400 && lifter->InwardBool; ++i) lifter->stepFork(0.02f);
  EXPECT_EQ(lifter->counter, -lifter->inwardCounter);
  EXPECT_LT(lifter->forkRightArm->localPosition().x, lifter->minContractLimit);
}

TEST_F(Forklift, ALoadingBodyStopsTheLoweringAtOnceAndRaisingFreesIt) {
  // Far from the lower limit, so only the loading body can be the reason for the stop.
  carriage->setLocalPosition({0, 2.5f, 1.0f});
  lifter->readJoystick(0, -1);
  // The touch matters only while lowering: the step after it leaves the height untouched and
  // clears the flag.
  lifter->entered(volume("truckloadingBody"));
  lifter->stepFork(0.02f);
  EXPECT_FLOAT_EQ(carriageY(), 2.5f);
  EXPECT_FALSE(lifter->downButtonClicked);
  lifter->readJoystick(0, 1);
  // Pushing the stick up lifts the block before any step is made, so the fork can always leave the
  // body it rests on.
  EXPECT_TRUE(lifter->forkCanMove);
  lifter->stepFork(0.02f);
  EXPECT_GT(carriageY(), 2.5f);
  // Touching it while raising does not stop the fork.
  lifter->entered(volume("truckloadingBody"));
  EXPECT_TRUE(lifter->forkCanMove);
}

TEST_F(Forklift, ALoadOnBothArmsIsTakenAndOnlyTheFirstShowsAStopAnotherBesideThemIsNot) {
  GameObject* cam = rt.createObject("ForkCam");
  cam->setActive(false);
  lifter->Forkcamera = cam;
  // Moved 2.5 to the side, so it touches the lifter by report only and lies on neither arm.
  engine::Collider& beside = load("Beside", {2.5f, 0, 0});
  lifter->entered(beside);
  EXPECT_FALSE(lifter->CarpickUp);
  EXPECT_FALSE(beside.transform().isChildOf(*carriage));
  // The refused load is reported again, and the line count has to stay at one.
  lifter->entered(beside);
  EXPECT_EQ(logCount("does not lie on both fork arms"), 1) << "one line per load, not one per touch";

  engine::Collider& first = load("First");
  lifter->entered(first);
  EXPECT_TRUE(lifter->CarpickUp);
  // A taken load becomes a child of the carriage. Its body is kinematic, without gravity and with
  // its collider off, so it moves with the carriage alone.
  EXPECT_TRUE(first.transform().isChildOf(*carriage));
  EXPECT_TRUE(first.attachedRigidbody()->isKinematic());
  EXPECT_FALSE(first.attachedRigidbody()->useGravity);
  EXPECT_FALSE(first.enabled());
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_EQ(logCount("No stop marker"), 0) << "without a mission manager no stop is asked for";

  // Raising carries it along.
  const float before = first.transform().position().y;
  lifter->readJoystick(0, 1);
  // 25 steps of 0.012 make the 0.3 expected below.
  for (int i = 0; i < 25; ++i) lifter->stepFork(0.02f);
  EXPECT_NEAR(first.transform().position().y, before + 0.3f, 1e-3f);

  // A second load touched while the first is carried still rides on the carriage.
  lifter->readJoystick(0, 0);
  // Placed on the raised arms, with a gap of 0.04 instead of 0.02.
  engine::Collider& second = load("Second", {0, 0.02f, 0});
  lifter->entered(second);
  EXPECT_TRUE(second.transform().isChildOf(*carriage));
  EXPECT_TRUE(lifter->CarpickUp);
}

TEST_F(Forklift, ALoadThatGoesAwayFreesTheForksWithOneLine) {
  engine::Collider& l = load("Crate");
  lifter->entered(l);
  ASSERT_TRUE(lifter->CarpickUp);
  // Stands for a load that is removed while it is being carried.
  l.gameObject().setActive(false);
  // Several frames pass, so the lifter notices the loss in its own update and the count of one
  // shows that it does not repeat the message.
  rt.runFor(0.1);
  EXPECT_FALSE(lifter->CarpickUp);
  EXPECT_EQ(logCount("is gone: the forks are free again"), 1);
}

TEST_F(Forklift, TheDropPlaceHoldsTheForkliftAndTheVehicleComponentDeliversTheLoad) {
  // Set free first, so that the kinematic state checked after the drop place can only come from
  // the lifter.
  body->getComponent<engine::Rigidbody>()->setKinematic(false);
  auto* controls = body->addComponent<GameControllers>();
  engine::Collider& l = load("Crate");
  lifter->entered(l);
  // At the drop place the forklift is held still and the load gets its collider back, but it still
  // counts as carried.
  lifter->entered(volume("ObjectOn"));
  EXPECT_TRUE(body->getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(l.enabled());
  GameObject* finish = rt.createObject("Finish");
  finish->tag = "ForkFinishLine";
  // The finish line goes to the vehicle's component, not to the lifter: that component ends the
  // carrying and sets the forklift free.
  controls->entered(*finish);
  EXPECT_FALSE(lifter->CarpickUp);
  EXPECT_FALSE(body->getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(LifterController::forkLiftControl);
}

// A load picked up in a mission whose stop counter is past its stop list.
class ForkliftMission : public missiontest::MissionsFixture {};

TEST_F(ForkliftMission, AStopCounterPastTheStopListIsOneLineAndTheLoadIsStillTaken) {
  startMission(0, 1);
  GameObject* body = rt.createObject("Forklift");
  body->addComponent<engine::Rigidbody>()->setKinematic(true);
  GameObject* fork = rt.createObject("Fork", &body->transform());
  GameObject* arm = rt.createObject("Arm", &fork->transform());
  arm->addComponent<engine::BoxCollider>()->size = {0.1f, 0.06f, 1.2f};
  auto* lifter = body->addComponent<LifterController>();
  lifter->fork = &fork->transform();
  // Only the left arm is given, and a load lying on that single arm is accepted.
  lifter->forkLeftArm = &arm->transform();
  GameObject* crate = rt.createObject("Crate");
  // The crate's underside is at 0.2 - 0.15 = 0.05 and the arm's top at 0.03, the same gap of 0.02
  // as in the fixture above.
  crate->transform().setPosition({0, 0.2f, 0});
  crate->addComponent<engine::Rigidbody>()->setKinematic(true);
  auto* box = crate->addComponent<engine::BoxCollider>();
  box->size = {1, 0.3f, 1};
  crate->tag = "PickableObj";
  play(0.1);
  // Set after the mission has started, and past the end of its stop list, so the lookup for this
  // load finds no marker.
  gm().currentbusstop = 5;
  lifter->entered(*box);
  EXPECT_TRUE(lifter->CarpickUp);
  EXPECT_TRUE(crate->transform().isChildOf(fork->transform()));
  EXPECT_EQ(logCount("No stop marker 5 for the load on the forks"), 1);
  // A second load while the first is on: no further stop is asked for.
  GameObject* more = rt.createObject("MoreCrate");
  more->tag = "PickableObj";
  more->transform().setPosition({0, 0.2f, 0});
  more->addComponent<engine::Rigidbody>()->setKinematic(true);
  auto* moreBox = more->addComponent<engine::BoxCollider>();
  moreBox->size = {1, 0.3f, 1};
  // The new crate needs a moment in the physics before its touch is reported.
  play(0.05);
  lifter->entered(*moreBox);
  EXPECT_TRUE(more->transform().isChildOf(fork->transform()));
  // The count stays at one because the first load is still on the forks when the second is taken.
  EXPECT_EQ(logCount("No stop marker"), 1);
  play(0.1);
  EXPECT_FALSE(GameManagerzz::MissionFailed);
}

// ---- the accident-car level -----------------------------------------------------------------

struct AccidentLevel : ::testing::Test {
  // Owns all objects of the level; the lists below only point at them.
  engine::Runtime rt;
  Lvl3Controller* level = nullptr;
  GameObject* forklift = nullptr;
  std::vector<GameObject*> waiting, down;

  AccidentLevel() {
    engine::Log::setEcho(false);
    forklift = rt.createObject("ForkliftPlayer");
    forklift->addComponent<engine::Rigidbody>();
    auto* anim = forklift->addComponent<engine::Animator>();
    // Both parameters are declared here because the up and down buttons work through them and the
    // test reads one back.
    anim->parameters = {{"ForkUp", engine::AnimatorParameterType::Bool, 0},
                        {"ForkDown", engine::AnimatorParameterType::Bool, 0}};
    forklift->addComponent<PlayerController>()->ForkliftTimelineAnim = anim;
    GameObject* lvl = rt.createObject("Lvl3");
    level = lvl->addComponent<Lvl3Controller>();
    level->ForkliftPlayer = forklift;
    // Builds the three lists in step: entry i is the same car waiting on the road, carried on the
    // fork and put down. Only the waiting one is visible at first.
    for (int i = 0; i < 3; ++i) {
      GameObject* w = rt.createObject("AccidentedCarlifter");
      w->addComponent<engine::BoxCollider>()->isTrigger = true;
      waiting.push_back(w);
      level->AccidentalCarsLifter.push_back(w);
      GameObject* carried = rt.createObject("Carried" + std::to_string(i));
      carried->setActive(false);
      level->AccidentalCars.push_back(carried);
      GameObject* d = rt.createObject("Down" + std::to_string(i));
      d->setActive(false);
      down.push_back(d);
      level->AccidentCarDown.push_back(d);
    }
    level->BtnUp = rt.createObject("BtnUp");
    level->BtnDown = rt.createObject("BtnDown");
    rt.runFor(0.05);
  }
  ~AccidentLevel() override { engine::Log::setEcho(true); }
};

TEST_F(AccidentLevel, OnlyTheCurrentCarCanBeReachedAndTheLastCompletesTwoSecondsLater) {
  EXPECT_TRUE(waiting[0]->getComponent<engine::Collider>()->enabled());
  // Only the current car's trigger is on, so the forklift cannot start with one whose turn has not
  // come.
  EXPECT_FALSE(waiting[1]->getComponent<engine::Collider>()->enabled());
  keys::CurrentLevel.set(3);
  // The current level is also the highest one unlocked, so completing it has to unlock the next.
  keys::UnlockBeginnerLevels.set(3);
  for (int i = 0; i < 3; ++i) {
    // Called in place of driving there; it holds the forklift still until the lift is over.
    level->forkliftAtCar();
    EXPECT_TRUE(forklift->getComponent<engine::Rigidbody>()->isKinematic());
    level->BtnUpFunction();
    // The lift is a swap: the waiting car vanishes and its carried double appears in the same
    // call.
    EXPECT_FALSE(waiting[i]->activeSelf());
    EXPECT_TRUE(level->AccidentalCars[i]->activeSelf());
    EXPECT_TRUE(forklift->getComponent<engine::Animator>()->GetBool("ForkUp"));
    // Just over the 3 s for which the forklift is held.
    rt.runFor(3.1);
    EXPECT_FALSE(forklift->getComponent<engine::Rigidbody>()->isKinematic()) << "it drives again after 3 s";
    level->forkliftAtTrailer();
    level->BtnDownFunction();
    // The car on the trailer appears with a delay after the click, and only then does the counter
    // move on.
    rt.runFor(1.8);
    EXPECT_TRUE(down[i]->activeSelf());
    EXPECT_EQ(level->counter, i + 1);
    // The last car has no successor, so there is no trigger to check after it.
    if (i < 2) {
      EXPECT_TRUE(waiting[i + 1]->getComponent<engine::Collider>()->enabled());
    }
  }
  // By now 3.6 s have passed since the last click and the level is still open; at 3.9 s it is
  // done. With the 2 s wait this means that the car was put down later than 1.6 s after the click.
  rt.runFor(1.8);
  EXPECT_FALSE(Lvl3Controller::levelDone) << "not before 2 s";
  rt.runFor(0.3);
  EXPECT_TRUE(Lvl3Controller::levelDone);
  // The unlocked level goes from 3 to 4.
  EXPECT_EQ(keys::UnlockBeginnerLevels.get(), 4);
  // Past the last car the buttons do nothing but say so.
  level->BtnUpFunction();
  EXPECT_EQ(level->counter, 3);
}

// ---- the moving platform -------------------------------------------------------------------------

struct Platform : ::testing::Test {
  engine::Runtime rt;
  ElevatorController* lift = nullptr;
  GameObject* vehicle = nullptr;
  GameObject* barrier = nullptr;
  Platform() {
    GameObject* low = rt.createObject("Low");
    GameObject* high = rt.createObject("High");
    // The end points are 3 apart and the speed is 1, so a full trip takes 3 s.
    high->transform().setPosition({0, 3, 0});
    GameObject* deck = rt.createObject("Deck");
    lift = deck->addComponent<ElevatorController>();
    lift->point1 = &low->transform();
    lift->point2 = &high->transform();
    lift->movingSpeed = 1;
    barrier = rt.createObject("Barrier", &deck->transform());
    lift->colliders = {barrier};
    vehicle = rt.createObject("Vehicle");
    // Everything is frozen at first, which keeps the vehicle in place before the ride and makes
    // the release visible as a change to None.
    vehicle->addComponent<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezeAll;
    rt.runFor(0.05);
  }
};

TEST_F(Platform, ItCarriesTheVehicleUpAndLetsItGoFree) {
  // Makes the vehicle a child of the platform and hides the barrier before the first move.
  lift->setplatform(vehicle->transform());
  EXPECT_EQ(vehicle->transform().parent(), &lift->transform());
  EXPECT_FALSE(barrier->activeSelf());
  rt.runFor(1.5);
  // Half the trip: 1.5 s at speed 1.
  EXPECT_NEAR(vehicle->transform().position().y, 1.5f, 0.05f);
  EXPECT_TRUE(vehicle->getComponent<engine::Rigidbody>()->isKinematic()) << "it rides along";
  // About 90 frames remain; the cap of 200 ends the loop if the platform never arrives.
  for (int i = 0; i < 200 && lift->start; ++i) rt.frame(1.0 / 60);
  EXPECT_FALSE(lift->start);
  EXPECT_EQ(vehicle->transform().parent(), nullptr);
  // The vehicle keeps its height in the world when its parent is taken away.
  EXPECT_NEAR(vehicle->transform().position().y, 3, 1e-3f);
  EXPECT_FALSE(vehicle->getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(vehicle->getComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::None);
}

// With no distance to travel, the arrival still has to be handled, or the vehicle would stay tied
// to a platform that never moves.
TEST_F(Platform, APlatformAtItsGoalReleasesTheVehicleOnItsFirstFrame) {
  lift->up = false;  // point1, where it stands
  lift->setplatform(vehicle->transform());
  rt.frame(1.0 / 60);
  EXPECT_FALSE(lift->start);
  EXPECT_EQ(vehicle->transform().parent(), nullptr);
}

}  // namespace
