// The plane-flight level: the points lit one after another and the ending,
// what counts as a point, the crash and its fail screen (also after the last
// point), "Next" at the end of the list, and the flight itself through the
// physics: points entered and rocks struck by a body flown with the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "game/plane/PlaneController_CustomScript.h"
#include "game/plane/PlaneFlight.h"
#include "game/shell/Keys.h"
#include "tests/game/missions/MissionFixture.h"

using namespace engine;

namespace {

// The object is switched off before the caller adds components, so their fields can be filled in
// before setActive(true) sets them going.
GameObject* off(Runtime& rt, const std::string& name) {
  GameObject* o = rt.createObject(name);
  o->setActive(false);
  return o;
}

// The level script on its own: stars, black screen, rocks, the landing, the
// flight panel, the fire, and `points` flight points (the first one lit).
struct PlaneRig {
  Runtime& rt;
  PlaneController_CustomScript* plane = nullptr;
  GameObject *star, *star2, *black, *rocks, *landing, *planeUi, *fire;
  // Holds the colliders in the same order as plane->PlanePts, so index i in enter() and lit()
  // means the same point as in the script.
  std::vector<BoxCollider*> points;

  PlaneRig(Runtime& runtime, int count) : rt(runtime) {
    // The plane stays off until every reference and the whole point list are in place; the script
    // then starts on a complete set.
    GameObject* p = off(rt, "Plane");
    plane = p->addComponent<PlaneController_CustomScript>();
    star = rt.createObject("Star");
    star2 = off(rt, "Star2");
    black = off(rt, "Black");
    rocks = rt.createObject("Rocks");
    landing = off(rt, "Landing");
    planeUi = rt.createObject("PlaneUI");
    fire = off(rt, "Fire");
    plane->StarPrtcl = star;
    plane->StarPrtcl2 = star2;
    plane->BlackScreen = black;
    plane->Rocks = rocks;
    plane->LandingAnimationTimeLine = landing;
    plane->PlaneUI = planeUi;
    plane->FireExplosion = fire;
    for (int i = 0; i < count; ++i) {
      // Index 0 starts active and the rest start off: a count of 3 gives lit, unlit, unlit. A
      // count of 0 leaves both lists empty.
      GameObject* pt = i == 0 ? rt.createObject("PlanePt") : off(rt, "PlanePt");
      points.push_back(pt->addComponent<BoxCollider>());
      plane->PlanePts.emplace_back(pt);
    }
    p->setActive(true);
    rt.runFrames(1);
  }
  // Calls the trigger handler directly, without physics, so a test can also "enter" a point that
  // is switched off. The index is not checked and must be below the count given to the rig.
  void enter(int i) { plane->onTriggerEnter(*points[i]); }
  // The tag marks the object as a rock. The collider goes straight to the handler, so it needs no
  // position near the plane.
  void hitRock() {
    GameObject* rock = rt.createObject("Rock");
    rock->tag = "Rocks";
    plane->onTriggerEnter(*rock->addComponent<BoxCollider>());
  }
  bool lit(int i) const { return points[i]->gameObject().activeSelf(); }
};

// Follows a three-point flight to its win. The two stars swap at each passed point: star2 replaces
// star after point 0, and star is back after point 1. Point 2 ends the flight, and what follows
// runs on time alone: about one second of black, then about eight of landing, then the unlock.
TEST(PlaneController_CustomScript, PointsLightOneAfterAnotherAndTheLastStartsTheLandingThenTheWin) {
  Prefs::reset();
  Runtime rt;
  // Level and unlock count are both 1, so the win has something to move: the count must still read
  // 1 when the landing begins and 2 once it is over.
  keys::CurrentLevel.set(1);
  keys::UnlockBeginnerLevels.set(1);
  PlaneRig r(rt, 3);

  r.enter(0);
  EXPECT_FALSE(r.lit(0));
  EXPECT_TRUE(r.lit(1));
  EXPECT_TRUE(r.star2->activeSelf());
  EXPECT_FALSE(r.star->activeSelf());
  r.enter(1);
  EXPECT_TRUE(r.star->activeSelf());
  r.enter(2);
  EXPECT_TRUE(r.plane->ended());
  EXPECT_TRUE(r.lit(2)) << "the last point stays until the black screen";
  EXPECT_TRUE(r.black->activeSelf());
  EXPECT_FALSE(r.planeUi->activeSelf());
  rt.runFor(1.05);
  EXPECT_FALSE(r.black->activeSelf());
  EXPECT_FALSE(r.rocks->activeSelf());
  EXPECT_TRUE(r.landing->activeSelf());
  EXPECT_EQ(keys::UnlockBeginnerLevels.get(), 1);
  rt.runFor(8.0);
  EXPECT_FALSE(r.landing->activeSelf());
  EXPECT_EQ(keys::UnlockBeginnerLevels.get(), 2);
}

// Each row enters points in the given order and compares the counter and the lit flags. In {0, 1,
// 0} the first two entries raise the counter to 2 and light point 2; the second visit to point 0
// must change neither.
TEST(PlaneController_CustomScript, OnlyTheLitPointCounts) {
  struct Case {
    const char* what;
    std::vector<int> entered;
    int counter;
    std::vector<bool> lit;
  };
  const Case cases[] = {
      {"the same point twice in one pass", {0, 0}, 1, {false, true, false}},
      {"a point not yet lit", {2}, 0, {true, false, false}},
      {"the passed point again after the next one", {0, 1, 0}, 2, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::reset();
    Runtime rt;
    PlaneRig r(rt, 3);
    for (int i : c.entered) r.enter(i);
    EXPECT_EQ(r.plane->counter, c.counter);
    EXPECT_FALSE(r.plane->ended());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.lit(i), c.lit[i]) << "point " << i;
  }
}

TEST(PlaneController_CustomScript, WithNoListOfPointsTheFirstPointEndsTheFlight) {
  Prefs::reset();
  Runtime rt;
  PlaneRig r(rt, 0);
  // The point is made by hand because r.points is empty here and enter(0) would read past its end.
  GameObject* pt = rt.createObject("PlanePt");
  r.plane->onTriggerEnter(*pt->addComponent<BoxCollider>());
  EXPECT_TRUE(r.plane->ended());
  EXPECT_TRUE(r.black->activeSelf());
  rt.runFor(9.1);
  EXPECT_FALSE(r.landing->activeSelf());
}

TEST(PlaneController_CustomScript, RocksBlowThePlaneUpAndStopTimeHalfASecondLater) {
  Prefs::reset();
  Runtime rt;
  PlaneRig r(rt, 2);
  r.hitRock();
  EXPECT_TRUE(r.fire->activeSelf());
  EXPECT_FALSE(r.planeUi->activeSelf());
  // Point 0 is still lit and would count for an intact plane, so the counter staying at 0 comes
  // from the crash.
  r.enter(0);
  EXPECT_EQ(r.plane->counter, 0) << "a wreck passes no points";
  // The two runs bracket the half second: at 0.45 s time still flows, at 0.55 s it has stopped.
  rt.runFor(0.45);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  rt.runFor(0.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // The time scale is set through a static call and not through this Runtime, so it is put back to
  // 1 rather than left stopped for later tests.
  Time::setTimeScale(1);
}

// ---- with the mission manager's screens ------------------------------------------

using missiontest::kBeginnerRecords;
class PlaneLevel : public missiontest::MissionsFixture {};

// Crashes while the win is already under way. With one point, enter(0) ends the flight; the rock
// comes 0.5 s into the black second, and the fail screen follows about half a second after that.
TEST_F(PlaneLevel, RocksInTheBlackSecondAfterTheLastPointStillFailAndTheWinNeverComes) {
  startMission(0, 3);
  keys::UnlockBeginnerLevels.set(3);
  PlaneRig r(rt, 1);
  r.enter(0);
  ASSERT_TRUE(r.plane->ended());
  play(0.5);
  ASSERT_TRUE(r.black->activeSelf());
  r.hitRock();
  play(1);
  EXPECT_TRUE(active("fail"));
  EXPECT_FALSE(r.black->activeSelf()) << "nothing black over the fail screen";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // Time has to flow again, or a win still waiting would stay hidden. Ten seconds is longer than
  // the roughly nine that black screen and landing take.
  Time::setTimeScale(1);
  play(10);
  EXPECT_FALSE(active("complete")) << "the level ends in one dialogue";
  EXPECT_EQ(keys::UnlockBeginnerLevels.get(), 3);
}

TEST_F(PlaneLevel, TheWinAtTheLastIndexOfTheListHidesNext) {
  // The last two indices stand on either side of the rule: the one before the end still offers
  // "Next", the last does not, though its win raises the unlock count like any other.
  for (int level : {kBeginnerRecords - 2, kBeginnerRecords - 1}) {
    SCOPED_TRACE(level);
    keys::UnlockBeginnerLevels.set(level);
    startMission(0, level);
    PlaneRig r(rt, 1);
    r.enter(0);
    // Covers one second of black and eight of landing, with 0.2 s to spare.
    play(9.2);
    EXPECT_TRUE(active("complete"));
    EXPECT_EQ(active("next"), level < kBeginnerRecords - 1);
    EXPECT_EQ(keys::UnlockBeginnerLevels.get(), level + 1);
  }
}

TEST_F(PlaneLevel, ThePlaneTakesOverFromTheMissionsDrivingControls) {
  startMission(0, 3);
  // Checked first, because the later expectation would prove nothing if the driving controls had
  // been off from the start.
  ASSERT_TRUE(active("driving"));
  GameObject* plane = rt.createObject("Plane");
  plane->addComponent<PlaneFlight>();
  play(0.1);
  EXPECT_FALSE(active("driving")) << "the flight panel stands in their place";
}

// ---- the flight -----------------------------------------------------------------------

// A plane flying along +Z from (0, 20, 0), with a point and a rock placed by the case.
struct FlightRig {
  Runtime rt;
  GameObject* plane;
  PlaneFlight* flight;
  PlaneController_CustomScript* script;
  GameObject* panel;

  // Leaves the plane inactive, so a test can place blocks and fill PlanePts before go() starts the
  // flight.
  FlightRig() {
    panel = rt.createObject("PlaneUI");
    plane = off(rt, "Plane");
    plane->transform().setPosition({0, 20, 0});
    plane->addComponent<BoxCollider>()->size = {6, 1.5f, 5};
    plane->addComponent<Rigidbody>()->mass = 2000;
    flight = plane->addComponent<PlaneFlight>();
    // The script gets this same panel below. It hides the panel when the flight ends or crashes,
    // and the flight holds still when the panel is hidden, so the panel links the two.
    flight->controls = panel;
    script = plane->addComponent<PlaneController_CustomScript>();
    script->PlaneUI = panel;
  }
  // With trigger true the block is a point to fly through; with false it is solid and stops the
  // plane.
  GameObject* block(const char* name, glm::vec3 at, bool trigger) {
    GameObject* o = rt.createObject(name);
    o->transform().setPosition(at);
    auto* c = o->addComponent<BoxCollider>();
    c->size = {12, 12, 2};
    c->isTrigger = trigger;
    return o;
  }
  void go() { plane->setActive(true); }
  glm::vec3 at() const { return plane->transform().position(); }
};

TEST(PlaneFlight, FliesOnAtItsSpeedAndTheKeysClimbDiveAndTurnIt) {
  struct Case {
    const char* what;
    const char* key;
    const char* axis;  // or a gamepad axis pushed to its end
    float dx, dy;      // sign of the sideways and upward travel after 2 s
  };
  const Case cases[] = {{"no key: straight on", nullptr, nullptr, 0, 0},
                        {"W climbs", "w", nullptr, 0, 1},
                        {"S dives", "s", nullptr, 0, -1},
                        {"D turns right", "d", nullptr, 1, 0},
                        {"left arrow turns left", "left", nullptr, -1, 0},
                        {"the left stick pushed right turns right", nullptr, "gamepad lx", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRig f;
    f.go();
    Input::releaseAll();
    if (c.key) Input::setKey(c.key, true);
    if (c.axis) Input::setAxis(c.axis, 1);
    f.rt.runFor(2);
    Input::releaseAll();
    // The stick is put back to rest by hand so that the push does not carry over into whatever
    // runs next.
    if (c.axis) Input::setAxis(c.axis, 0);
    const glm::vec3 d = f.at() - glm::vec3(0, 20, 0);
    // Straight flight covers about 48 m in two seconds; the lower bound of 30 leaves room for rows
    // that spend part of the speed on turning or climbing.
    EXPECT_GT(d.z, 30) << "about 24 m/s forward";
    EXPECT_LT(glm::length(d), 24 * 2 + 1) << "never faster than its speed";
    // Pairs each sideways or upward travel with its wanted sign. A dive of 5 m gives -5 * -1 = 5,
    // which passes the bound of 2; a sign of 0 allows half a metre of drift.
    for (auto [moved, sign] : {std::pair{d.x, c.dx}, std::pair{d.y, c.dy}}) {
      if (sign == 0) EXPECT_NEAR(moved, 0, 0.5f);
      else EXPECT_GT(moved * sign, 2);
    }
  }
}

TEST(PlaneFlight, APointAheadIsEnteredAndARockStopsTheFlightAndFailsTheLevel) {
  FlightRig f;
  GameObject* pt = f.block("PlanePt", {0, 20, 40}, true);
  // The second point is far out of reach. Without it the point at 40 m would be the last one and
  // would end the flight before the rock.
  f.script->PlanePts = {pt, f.block("PlanePt", {0, 20, 500}, true)};
  GameObject* rock = f.block("Crag", {0, 20, 80}, false);
  rock->tag = "Rocks";
  f.go();
  // At 24 m/s this is about 53 m: past the point at 40 and short of the rock at 80.
  f.rt.runFor(2.2);
  EXPECT_EQ(f.script->counter, 1) << "the point 40 m ahead was flown through";
  EXPECT_FALSE(pt->activeSelf());
  // By 3.7 s an unhindered plane would be near 89 m, so a position below 80 shows that the rock
  // held it.
  f.rt.runFor(1.5);
  EXPECT_TRUE(f.flight->crashed());
  EXPECT_FALSE(f.flight->flying());
  EXPECT_TRUE(f.script->crashed());
  EXPECT_LT(f.at().z, 80) << "stopped at the rock";
  f.rt.runFor(0.6);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the fail screen stops time";
  Time::setTimeScale(1);
}

TEST(PlaneFlight, WhenThePanelGoesThePlaneHoldsStill) {
  FlightRig f;
  f.go();
  f.rt.runFor(1);
  f.panel->setActive(false);
  // Gives the flight a few frames to notice the hidden panel before the position is taken as the
  // reference.
  f.rt.runFor(0.1);
  const glm::vec3 held = f.at();
  // A plane still flying would cover some 48 m here, against an allowed 0.01.
  f.rt.runFor(2);
  EXPECT_FALSE(f.flight->flying());
  EXPECT_NEAR(glm::length(f.at() - held), 0, 0.01f);
}

}  // namespace
