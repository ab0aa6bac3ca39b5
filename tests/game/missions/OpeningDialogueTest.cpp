// The level scene's start-up: openings with their lines, waits, time scales
// and skip button, and the level indices that hand over differently.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Time.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/GameControllers.h"
#include "game/missions/GameManagerzz.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using engine::Time;
using missiontest::MissionsFixture;
using nlohmann::json;

// The openings as the level script writes them: when each line appears, in
// game seconds from the level's start, when the skip button appears and when
// the level is handed to the manager.
struct Line {
  // Compared with game time counted from start, so slow motion stretches the real wait but not
  // these numbers.
  float at;
  const char* text;
};
struct Opening {
  int index;
  std::vector<Line> lines;
  float skipAt;  // < 0: no skip button
  float endsAt;
  bool spawnsTruck;
};

// The times are running totals from the level's start, not gaps between lines. For index 3 the
// silence ends at 9.1 + 15.5 = 24.6, and the skip button follows one second after that line. Index
// 2 has no lines, so its row checks only the 10 s wait and that no truck comes.
const Opening kOpenings[] = {
    {1,
     {{0, ""},
      {7, "Hi Tavin"},
      {9, "how are you."},
      {12, "My showroom is not going well"},
      {14, "I am confuse I don't know what to do."},
      {17, "Anyway I have orderer some cars from other city"},
      {21, "I want you to take truck and go to airport"},
      {24, "A plane will be arriving with cars."},
      {27, "Go get those cars."}},
     9,
     30,
     true},
    {2, {}, -1, 10, false},
    // 9.1 s of slowed accident, 15.5 s of silence, then the call.
    {3,
     {{9.1f, ""},
      {24.6f, "Hello..."},
      {27.6f, "Hi tavin,There was an accident in police car chase."},
      {31.6f, "I want you to, go to that area."},
      {34.6f, "There will be a forklift there."},
      {37.6f, "Put those cars on truck and bring those cars here."},
      {40.6f, "I heard those cars are very good."}},
     25.6f,
     43.6f,
     true},
    {5,
     {{0, ""},
      {10, "Hello..."},
      {11, "Hi Boss"},
      {12, "I have loaded both cars."},
      {14, "I will deliver these to your garage."},
      {16.7f, "Great but I am not at garage."},
      {19.7f, "Pick me up from this container factory area."},
      {22.7f, "I am waiting for you."}},
     16.7f,
     25.7f,
     true},
    {6,
     {{0, ""},
      {3, "Hello Tavin"},
      {4, "I want you to go airport."},
      {6, "A plane will be standing there."},
      {7.5f, "That plane will take cars to other city."},
      {9.5f, "Two customers have ordered cars."},
      {11.5f, "I hope they will buy it."}},
     7.5f,
     12.5f,
     true},
};

class MissionsOpenings : public MissionsFixture {
 protected:
  // The scene has to be provided before startMission, which loads it by name. The clock is read
  // last, so that runTo counts from the started level. A failed ASSERT leaves only this helper,
  // not the calling test, and start then keeps its old value.
  void startWithCutScene(int index) {
    scenes().provideScene("MissionTestLevel", missiontest::levelScene(true));
    startMission(0, index);
    ASSERT_TRUE(gm().AdditiveLevelScript);
    start = Time::time();
  }
  // Turns a moment of the level into the time still to run: with the level at 7.1 s, runTo(9.1)
  // runs 2 s more. Calls must therefore go forward in time.
  void runTo(float t) { rt.runFor(start + t - Time::time()); }
  double start = 0;
};

TEST_F(MissionsOpenings, EachOpeningShowsItsLinesForTheirTimesThenHandsTheLevelOver) {
  // All openings run one after another in the same runtime, so each start also has to replace what
  // the opening before it left on the screen.
  for (const Opening& o : kOpenings) {
    SCOPED_TRACE("level index " + std::to_string(o.index));
    startWithCutScene(o.index);
    EXPECT_FALSE(active("vehicleCamera")) << "every opening hides the vehicle camera";
    EXPECT_FALSE(active("driving")) << "and the driving controls";
    for (size_t i = 0; i < o.lines.size(); ++i) {
      // Looks a tenth of a second late, so that the frame which changes the text has certainly
      // passed.
      runTo(o.lines[i].at + 0.1f);
      EXPECT_EQ(text("Talk"), o.lines[i].text) << "at " << o.lines[i].at;
      if (o.skipAt >= 0) {
        // The 0.05 s keeps rounding from deciding the rows where line and button share a time. At
        // index 1 the line at 9 s gives 9.05 >= 9, so the button is due; at index 3 the line at
        // 24.6 s gives 24.65 < 25.6, so it is not.
        EXPECT_EQ(active("Skip"), o.lines[i].at + 0.05f >= o.skipAt) << "at " << o.lines[i].at;
      }
    }
    // The handover is pinned between 0.1 s before and 0.1 s after endsAt, which for index 1 means
    // 29.9 s and 30.1 s.
    runTo(o.endsAt - 0.1f);
    EXPECT_FALSE(gm().CurrentTrucks) << "not before the opening ends";
    EXPECT_TRUE(active("CutScene"));
    runTo(o.endsAt + 0.1f);
    EXPECT_EQ(static_cast<bool>(gm().CurrentTrucks), o.spawnsTruck);
    EXPECT_FALSE(active("CutScene"));
    EXPECT_TRUE(active("sun"));
    EXPECT_EQ(active("driving"), o.spawnsTruck) << "the truck can be driven once the opening ends";
    EXPECT_EQ(active("vehicleCamera"), o.spawnsTruck);
    EXPECT_EQ(Time::timeScale(), 1.f);
  }
}

TEST_F(MissionsOpenings, TheAccidentPlaysInSlowMotionAndASkipThereRestoresNormalTime) {
  struct Slow {
    float at;
    float scale;
  };
  // Each moment lies between two changes of scale, not on one, so a frame more or less does not
  // matter. The last one, 9.5 s, comes after the accident has ended at 9.1 s.
  const Slow slow[] = {{0.5f, 0.7f}, {2.2f, 0.3f}, {3.5f, 1},    {4.8f, 0.3f},
                       {5.3f, 0.7f}, {7, 1},       {8.6f, 0.5f}, {9.5f, 1}};
  startWithCutScene(3);
  for (const auto& s : slow) {
    runTo(s.at);
    EXPECT_EQ(Time::timeScale(), s.scale) << "at " << s.at;
  }

  // Starts the same level afresh, because the run above has already gone past the slow part.
  startWithCutScene(3);
  runTo(2.2f);
  ASSERT_EQ(Time::timeScale(), 0.3f);
  gm().AdditiveLevelScript->ShowGM_Enviornment();  // the skip button's two calls
  gm().AdditiveLevelScript->HideCutSceneTimeline();
  // No frame runs between the two calls and this check, so the calls themselves must restore the
  // scale.
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(gm().CurrentTrucks);
  // Reaches about 32 s of level time, past the lines due at 24.6, 27.6 and 31.6 s and past every
  // later change of scale, so an opening that was still running would show itself.
  rt.runFor(30);
  EXPECT_EQ(text("Talk"), "") << "no line of the stopped opening is shown";
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(MissionsOpenings, ASkipStopsTheDialogueAndSpawnsTheTruckOnce) {
  startWithCutScene(1);
  // Ten seconds falls between the line at 9 s and the one at 12 s, so the text left standing is
  // known.
  runTo(10);
  ASSERT_EQ(text("Talk"), "how are you.");
  gm().AdditiveLevelScript->ShowGM_Enviornment();
  gm().AdditiveLevelScript->HideCutSceneTimeline();
  // Kept as a plain pointer to compare identity later: a second spawn would put another object in
  // CurrentTrucks.
  engine::GameObject* truck = gm().CurrentTrucks.get();
  ASSERT_TRUE(truck);
  // Runs beyond 30 s, when the opening would have handed the level over by itself. The single
  // GameControllers found below shows that no second truck was added beside the first.
  runTo(40);
  EXPECT_EQ(text("Talk"), "how are you.");
  EXPECT_EQ(gm().CurrentTrucks.get(), truck);
  EXPECT_EQ(rt.findObjectsOfType<GameControllers>().size(), 1u);
}

TEST_F(MissionsOpenings, ALevelWithoutACutSceneHandsOverAtOnceEvenAtADialogueIndex) {
  // These are the indices that have dialogue in the table. They are started through startMission
  // alone, without the cut-scene level, and one frame must be enough for the truck to appear.
  for (int index : {1, 3, 5, 6}) {
    SCOPED_TRACE(index);
    startMission(0, index);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(gm().CurrentTrucks);
    EXPECT_TRUE(active("Arrows")) << "the arrows come on when the level starts in the truck";
  }
}

TEST_F(MissionsOpenings, IndicesTwoAndFourSpawnNothingAndSevenWaitsForItsCutScene) {
  // Index 4 has no opening in the table; its start leaves a log line and no truck.
  startMission(0, 4);
  rt.runFor(1);
  EXPECT_FALSE(gm().CurrentTrucks);
  EXPECT_TRUE(engine::Log::contains("Work for it"));

  startMission(0, 2);
  rt.runFor(1);
  EXPECT_FALSE(gm().CurrentTrucks);
  EXPECT_TRUE(active("LoadedTruck")) << "the level's own loaded truck";
  EXPECT_TRUE(active("C130"));
  EXPECT_FALSE(active("C130Anim"));

  startWithCutScene(7);
  // Sixty seconds is longer than the longest timed opening, 43.6 s, so no timer can be what ends
  // this one.
  rt.runFor(60);
  EXPECT_FALSE(gm().CurrentTrucks) << "nothing until the cut-scene ends";
  EXPECT_EQ(text("Talk"), "");
  // Only this one of the skip button's two calls is made. It spawns the truck but leaves the
  // driving controls and the vehicle camera off, unlike the end of a timed opening that spawns
  // one.
  gm().AdditiveLevelScript->ShowGM_Enviornment();  // the cut-scene's end
  EXPECT_TRUE(gm().CurrentTrucks);
  EXPECT_FALSE(active("driving"));
  EXPECT_FALSE(active("vehicleCamera"));
}

TEST_F(MissionsOpenings, TheTruckStandsAtTheSpawnPointWithTheTrailersIdleCarsInTheirSlots) {
  json level = missiontest::levelScene(false);
  level["objects"].push_back(missiontest::object("IdleCar0", "idle0", false));
  level["objects"].push_back(missiontest::object("IdleCar1", "idle1", false));
  // Finds the level data by object name, so its place in the list does not matter, and patches its
  // first component. The counter has to agree with the two references, which point at the ids
  // given to the cars above.
  for (auto& o : level["objects"])
    if (o["name"] == "LevelData") {
      o["components"][0]["IdleCarCounter"] = 2;
      o["components"][0]["TrailerIdleCar"] = {"#idle0", "#idle1"};
    }
  scenes().provideScene("MissionTestLevel", level);
  startMission(0, 1);
  ASSERT_TRUE(gm().CurrentTrucks);
  EXPECT_EQ(gm().CurrentTrucks->transform().position(), glm::vec3(0, 0, 10));
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* car = obj("IdleCar" + std::to_string(i));
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->activeInHierarchy());
    // Order matters: entry i of TrailerIdleCar goes to the slot numbered i.
    EXPECT_EQ(car->parent()->name, "Slot" + std::to_string(i));
    // A zero local position means that the car sits exactly on its slot and follows it, instead of
    // keeping the place it had in the scene.
    EXPECT_EQ(car->transform().localPosition(), glm::vec3(0));
  }
  EXPECT_FALSE(engine::Log::contains("I Value")) << "no stray debug line after the start";
  EXPECT_EQ(gm().CurrentTrucks->getComponent<GameControllers>()->GameManager_Script.get(), &gm());
}

}  // namespace
