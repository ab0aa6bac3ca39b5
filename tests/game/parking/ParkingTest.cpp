// The parking and forklift mode: the manager's level start, bad input, stops,
// unlock rule, crashes and buttons; the parking truck's hits, arrows, platform
// and fork hand-off; the direction dialogues. Small scenes are written as
// JSON (the manager, a few records, the real parking truck template) and
// loaded through the scene manager as "TruckPark01".
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceFacts.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machinery/ElevatorController.h"
#include "game/machinery/LifterController.h"
#include "game/parking/IconData.h"
#include "game/parking/LevelData.h"
#include "game/parking/ParkingCarCheckpoints.h"
#include "game/parking/ParkingGameManager.h"
#include "game/parking/ParkingTrailer.h"
#include "game/parking/ParkingVehicle.h"
#include "game/shell/Keys.h"

using namespace engine;
using nlohmann::json;

namespace {

// Builds whole parking scenes as JSON, loads them into a runtime and then drives the game by
// calling its handlers directly. obj makes one object whose id equals its name, so that "#name"
// references resolve; record makes a level, and parkingScene joins the levels with the manager,
// panels and ground. The fixture stores the level number, loads the scene and finds the new
// manager. Tests then report contacts, trigger volumes and button taps by hand and read the
// outcome from the objects, the stored keys and the log. The level number must be stored before
// the load, because the manager reads it when it starts.
json obj(const std::string& name, json extra = json::object()) {
  json o = {{"name", name}, {"id", name}};
  o.update(extra);
  return o;
}

// A record: level `n`, vehicle `type`, with or without its spawn point.
json record(int n, int type = 0, bool spawn = true, bool parking = true, bool forklift = false) {
  // The level's id prefixes the names of its children, as in "L2Fx" or "L2A0", so several records
  // can share a scene without their references clashing.
  const std::string id = "L" + std::to_string(n);
  json data = {{"type", "LevelData"},
               {"NextUnlockLevel", n + 1},
               {"Unlocklevels", parking},
               {"ForkliftMode", forklift},
               {"vechileType", type},
               {"Objective_Message", "Park " + std::to_string(n)},
               {"FinishEffect", "#" + id + "Fx"},
               {"Arrows", {"#" + id + "A0", "#" + id + "A1"}}};
  // The first arrow starts on and the second off, the state from which the truck's arrow volumes
  // step through them.
  json kids = {obj(id + "Fx", {{"active", false}}), obj(id + "A0"), obj(id + "A1", {{"active", false}})};
  if (spawn) {
    // Without a spawn point the key is left out altogether, not set to null, and the child object
    // is not made either.
    data["Spawnpoint"] = "#" + id + "Spawn";
    kids.push_back(obj(id + "Spawn", {{"position", {0, 0.6, 0}}}));
  }
  // A record starts inactive, so an active one after loading shows that the manager chose it.
  return obj(id, {{"active", false}, {"components", {data}}, {"children", kids}});
}

// The manager with `records` (entry 0 empty, as the menu counts from 1), its
// panels and the texts, on a road-tagged ground.
json parkingScene(const std::vector<json>& records) {
  // The leading null puts level n at index n: with two records the list is null, L1, L2, and a
  // stored 2 selects L2.
  json refs = json::array({nullptr});
  for (const auto& r : records) refs.push_back("#" + r["id"].get<std::string>() + "/LevelData");
  json manager = {{"type", "ParkingGameManager"},
                  {"LevelScript", refs},
                  {"trucks", {"@ParkingTruck"}},
                  {"LoadingPanel", "#Loading"},
                  {"MissionCompletePanel", "#Complete"},
                  {"missionFail_Panel", "#Fail"},
                  {"NextBtn", "#Next"},
                  {"HitsText", "#Hits/Text"},
                  {"ObjMsgPanel", "#Objective"},
                  {"ObjectiveMsgs", "#ObjText/Text"},
                  {"ShowCurrentLevel", "#LevelNo/Text"},
                  {"CrashIcon", "@CrashIcon"},
                  {"MainCamera1", "#Cam/Camera"},
                  {"GroundPlane", "#Ground/MeshRenderer"},
                  {"GroundSprite", "#GroundSprite"},
                  {"LeftBtn", "#Left"},
                  {"RightBtn", "#Right"}};
  // Loading and Next start on, while the result panels and dialogues start off. A good start has
  // to hide Loading, and the win of the last level has to hide Next, so both checks see a real
  // change.
  json objects = {
      obj("GM", {{"components", {manager}}}),
      obj("Cam", {{"components", {{{"type", "Camera"}}, {{"type", "VehicleCamera"}}}}}),
      obj("Ground", {{"tag", "road"},
                     {"position", {0, -0.5, 0}},
                     {"scale", {200, 1, 200}},
                     {"components", {{{"type", "MeshRenderer"}}, {{"type", "BoxCollider"}}}}}),
      obj("GroundSprite", {{"active", false}}),
      obj("Loading"),
      obj("Complete", {{"active", false}}),
      obj("Fail", {{"active", false}}),
      obj("Next"),
      obj("Objective", {{"active", false}}),
      obj("Hits", {{"components", {{{"type", "Text"}, {"text", "5"}}}}}),
      obj("ObjText", {{"components", {{{"type", "Text"}}}}}),
      obj("LevelNo", {{"components", {{{"type", "Text"}}}}}),
      obj("ParkForwardModeDialogue", {{"active", false}}),
      obj("ParkReverseModeDialogue", {{"active", false}}),
      obj("ReverseImage", {{"active", false}}),
      obj("Left"),
      obj("Right"),
  };
  for (const auto& r : records) objects.push_back(r);
  return {{"objects", objects}};
}

// Keeps one runtime for the whole test, in which a scene may be loaded several times. After every
// load through start(), gm points at the new manager; pointers to objects of the scene before must
// not be used again.
class ParkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    // Levels, unlocks and coins are stored keys, so they are cleared before and after each test to
    // keep one test's progress out of the next.
    Prefs::reset();
  }
  void TearDown() override { Prefs::reset(); }

  // Loads `doc` as the parking scene with "CurrentLevel" = level and runs a few frames.
  void play(const json& doc, int level, int frames = 3) {
    keys::CurrentLevel.set(level);
    start(doc, frames);
  }
  // Loads without touching the stored level, so that a test can first write a string or a float
  // under that key. play() is the usual way in.
  void start(const json& doc, int frames = 3) {
    auto& scenes = rt.system<SceneManager>();
    scenes.setBuildList({"Startup", "MenuLoader", "TruckPark01"});
    // The menu scene holds a single object. It exists so that a rejected level and the home button
    // have a scene to load, whose name the tests then check.
    scenes.provideScene("MenuLoader", json{{"objects", json::array({obj("InMenu")})}});
    scenes.provideScene("TruckPark01", doc);
    ASSERT_NE(scenes.loadSceneNow("TruckPark01"), nullptr) << logText();
    gm = rt.findObjectOfType<ParkingGameManager>();
    ASSERT_NE(gm, nullptr);
    rt.runFrames(frames);
  }
  static std::string logText() {
    std::string s;
    for (const auto& l : Log::lines()) s += l.text + "\n";
    return s;
  }
  // Searches all lines since the last Log::clear(), so a test that expects a line to be absent has
  // to clear the log first.
  static bool logged(const std::string& text) { return logText().find(text) != std::string::npos; }
  // By name, inactive objects included; null when there is none.
  GameObject* find(const std::string& name) {
    // Keeps the first match and ignores later ones, so names should be unique in a scene. As
    // inactive objects are visited too, null means that the object is gone, not merely switched
    // off.
    GameObject* found = nullptr;
    rt.forEachObject([&](GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }
  // Null when the manager put no vehicle in the scene, as after a rejected level. bump() uses the
  // result unchecked and therefore needs a level that has started.
  ParkingPlayerController* truck() {
    return gm->CurrentTruck ? gm->CurrentTruck->getComponent<ParkingPlayerController>() : nullptr;
  }
  std::string activeScene() { return rt.activeScene() ? rt.activeScene()->name : ""; }
  // A contact of the parking truck with `other`, as the physics step reports it.
  void bump(GameObject& other) {
    // Only the other side's collider and body are filled in. The handler is called directly, so no
    // overlap is needed and the number of hits is exactly the number of calls.
    Collision c;
    c.collider = other.getComponent<Collider>();
    c.rigidbody = other.getComponent<Rigidbody>();
    truck()->onCollisionEnter(c);
  }
  GameObject* obstacle(const std::string& name, const std::string& tag = "", bool marker = false) {
    GameObject* o = rt.createObject(name);
    o->tag = tag;
    // Well away from the spawn point near the origin, so the physics step adds no contacts of its
    // own to those a test reports.
    o->transform().setPosition({30, 1, 30});
    o->addComponent<BoxCollider>();
    if (marker) {
      // Made first, so it is child 0 of the obstacle, where the crash test later counts the
      // markers.
      rt.createObject("Top", &o->transform());
      o->addComponent<IconData>();
    }
    return o;
  }

  Runtime rt;
  ParkingGameManager* gm = nullptr;
};

// ---- level start and bad input ----------------------------------------------------------

TEST_F(ParkingTest, StartsTheStoredLevelWithItsVehicleObjectiveAndNumber) {
  // Level 2 of two, so that the test would notice a manager that fell back to the first record.
  play(parkingScene({record(1), record(2)}), 2);
  ASSERT_TRUE(gm->levelRunning()) << logText();
  EXPECT_TRUE(find("L2")->activeSelf());
  EXPECT_FALSE(find("L1")->activeSelf());
  ASSERT_NE(truck(), nullptr);
  EXPECT_EQ(truck()->GameManager_Script.get(), gm);
  EXPECT_EQ(truck()->LevelDataScript.get(), find("L2")->getComponent<LevelData>());
  EXPECT_EQ(find("ObjText")->getComponent<Text>()->text, "Park 2");
  EXPECT_EQ(find("LevelNo")->getComponent<Text>()->text, "2");
  EXPECT_TRUE(find("Objective")->activeSelf());
  EXPECT_FALSE(find("Loading")->activeSelf());
  EXPECT_TRUE(logged("Analytics: parking2_start"));
  rt.runFor(2.1);
  EXPECT_FALSE(find("Objective")->activeSelf());  // the objective goes after 2 s
}

TEST_F(ParkingTest, BadInputIsOneLogLineAndTheWayBackToTheMenu) {
  // Records 1 fine, 2 without a spawn point, 3 and 4 vehicle types outside
  // 0..6, 5 a special truck the scene has no template for.
  const json doc = parkingScene({record(1), record(2, 0, false), record(3, 7), record(4, -1), record(5, 2)});
  // With five records the list has six entries, 0 to 5. So 6 is the first index past the end,
  // while 0 exists but holds null and must be refused as well.
  struct Case {
    const char* what;
    json stored;  // "CurrentLevel" as written to the store
    const char* line;
  } cases[] = {
      {"past the list", 6, "no level 6"},         {"negative", -1, "no level -1"},
      {"zero, no tile", 0, "no level 0"},         {"a string", "two", "not a level number"},
      {"a float", 1.5, "not a level number"},     {"no spawn point", 2, "has no spawn point"},
      {"vehicle type 7", 3, "vehicle type 7"},    {"vehicle type -1", 4, "vehicle type -1"},
      {"no template", 5, "no vehicle of type 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The loop reuses one runtime and one store. The log is cleared so that a line from the row
    // before cannot match, and the store so that a value of another type does not linger under the
    // same key.
    Log::clear();
    Prefs::reset();
    // The key's own setter takes a whole number, so the string and the float are written through
    // the store under the same name to get a value of the wrong type.
    if (c.stored.is_string()) Prefs::setString(keys::CurrentLevel.name, c.stored.get<std::string>());
    else if (c.stored.is_number_float()) Prefs::setFloat(keys::CurrentLevel.name, c.stored.get<float>());
    else keys::CurrentLevel.set(c.stored.get<int>());
    // A single frame, because the way back to the menu is already under way: the manager's state
    // and the loading panel have to be read before the scene is replaced. The five frames below
    // let that change finish.
    start(doc, 1);
    EXPECT_FALSE(gm->levelRunning());
    EXPECT_FALSE(gm->CurrentTruck);
    EXPECT_TRUE(find("Loading")->activeSelf());  // never an empty scene
    EXPECT_TRUE(logged(c.line)) << logText();
    rt.runFrames(5);
    EXPECT_EQ(activeScene(), "MenuLoader");
  }
}

TEST_F(ParkingTest, SmallDevicesGetLighterScenery) {
  struct Case {
    int memoryMb;
    bool shortFarPlane, flatGround;
  } cases[] = {{1000, true, true}, {2000, false, true}, {4000, false, false}};
  // Memory is set before the load because the manager picks the scenery at its start. The three
  // sizes cover both cuts, the short view distance alone dropping out between 1000 and 2000 and
  // the flat ground between 2000 and 4000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memoryMb);
    DeviceFacts::setMemoryMb(c.memoryMb);
    play(parkingScene({record(1)}), 1);
    // Comparing with the flag checks both directions: the far plane must be 100 in the first row
    // and must not be 100 in the others.
    EXPECT_EQ(find("Cam")->getComponent<Camera>()->farClipPlane == 100, c.shortFarPlane);
    EXPECT_EQ(!find("Ground")->getComponent<MeshRenderer>()->enabled(), c.flatGround);
    EXPECT_EQ(find("GroundSprite")->activeSelf(), c.flatGround);
  }
}

// ---- the win, the unlock rule and the buttons ----------------------------------------------

TEST_F(ParkingTest, CompletingRaisesTheModesUnlockKeyButNeverLowersIt) {
  struct Case {
    const char* what;
    bool parking, forklift;
    int storedPark, storedFork;
    int park, fork;  // the keys after the win of level 3 (NextUnlockLevel 4)
    bool events;
  } cases[] = {
      {"parking, below", true, false, 2, 0, 4, 0, true},
      {"parking, stored 6 stays", true, false, 6, 0, 6, 0, true},
      {"forklift", false, true, 2, 3, 2, 4, true},
      {"neither flag", false, false, 2, 2, 2, 2, false},
  };
  // Level 3 offers 4. A stored 2 rises to 4, a stored 6 stays, and the forklift row moves its own
  // key from 3 to 4 while the parking key keeps its 2. With neither flag both keys stay and no
  // events are logged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::clear();
    Prefs::reset();
    keys::UnlockParkLevels.set(c.storedPark);
    keys::UnlockForkliftLevels.set(c.storedFork);
    play(parkingScene({record(1), record(2), record(3, 0, true, c.parking, c.forklift)}), 3);
    gm->NextStop_active();  // a level without stops is complete at its first finish
    EXPECT_TRUE(gm->Mission_Completed);
    EXPECT_TRUE(find("L3Fx")->activeSelf());
    EXPECT_TRUE(gm->CurrentTruck->getComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(keys::UnlockParkLevels.get(), c.park);
    EXPECT_EQ(keys::UnlockForkliftLevels.get(), c.fork);
    EXPECT_EQ(logged("_complete"), c.events);
    EXPECT_EQ(logged("_start"), c.events);
    EXPECT_FALSE(find("Complete")->activeSelf());
    // The panel follows the win after about a second, which is why it is still off in the check
    // above.
    rt.runFor(1.05);
    EXPECT_TRUE(find("Complete")->activeSelf());
    EXPECT_FALSE(find("Next")->activeSelf());  // level 3 is the last one
    // Clears the "_complete" line of the real win, so that the check below can only find one from
    // the repeated report.
    Log::clear();
    gm->NextStop_active();  // reported again: no second win
    EXPECT_FALSE(logged("_complete"));
  }
}

TEST_F(ParkingTest, NextRecordsTheLevelJustPlayedAndLoadsTheOneAfter) {
  play(parkingScene({record(1), record(2)}), 1);
  gm->NextStop_active();
  rt.runFor(1.1);
  EXPECT_TRUE(find("Next")->activeSelf());
  // The event names level 1, the one just played, although the stored level is already 2 when the
  // call returns.
  gm->NextLevelBtn();
  EXPECT_TRUE(logged("Analytics: parking1_next"));
  EXPECT_EQ(keys::CurrentLevel.get(), 2);
  rt.runFrames(3);
  // The next level is a fresh load of the scene with a new manager, so the old pointer has to be
  // replaced before it is read.
  gm = rt.findObjectOfType<ParkingGameManager>();
  EXPECT_EQ(gm->Current_Level, 2);
  EXPECT_TRUE(find("L2")->activeSelf());
}

TEST_F(ParkingTest, PauseResumeControlsAndHome) {
  play(parkingScene({record(1)}), 1);
  gm->PauseBtn();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(logged("Analytics: parking1_pause"));
  gm->ResumeBtn();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(logged("Analytics: parking1_resume"));
  // The steering arrows only with the touch buttons: the wheel and tilt need none.
  gm->SetSteeringControls();
  EXPECT_EQ(keys::ControlSelect.get(), 1);
  EXPECT_FALSE(find("Left")->activeSelf());
  gm->SetTiltControls();
  EXPECT_FALSE(find("Right")->activeSelf());
  gm->SetTouchControls();
  EXPECT_TRUE(find("Left")->activeSelf());
  EXPECT_TRUE(find("Right")->activeSelf());
  gm->HomeBtn();
  rt.runFrames(5);
  EXPECT_EQ(activeScene(), "MenuLoader");
}

// ---- crashes -------------------------------------------------------------------------------

TEST_F(ParkingTest, TheTrucksFifthBumpFailsAndTheRoadNeverCounts) {
  play(parkingScene({record(1)}), 1);
  GameObject* wall = obstacle("Wall", "", true);
  GameObject* road = obstacle("Kerb", "road");
  // The truck's Hits counts down from 5. Three road contacts leave it at 5, four wall contacts
  // bring it to 1, and the fifth one below fails the level.
  for (int i = 0; i < 3; ++i) bump(*road);
  EXPECT_EQ(truck()->Hits, 5);
  for (int i = 0; i < 4; ++i) bump(*wall);
  EXPECT_EQ(truck()->Hits, 1);
  EXPECT_EQ(find("Hits")->getComponent<Text>()->text, "1");  // the truck's own count stays on show
  // The manager keeps a separate count that also goes down, from 2: four contacts with the same
  // wall cost it one, leaving 1.
  EXPECT_EQ(gm->Hits, 1);                                    // one distinct obstacle for the manager
  EXPECT_EQ(wall->transform().child(0)->childCount(), 4u);   // but a crash marker for every hit
  EXPECT_TRUE(wall->getComponent<IconData>()->blinking());
  EXPECT_FALSE(find("Fail")->activeSelf());
  bump(*wall);
  EXPECT_TRUE(find("Fail")->activeSelf());
  EXPECT_TRUE(gm->CurrentTruck->getComponent<Rigidbody>()->isKinematic());
}

TEST_F(ParkingTest, BumpsCountOnlyInTheParkingSceneAndNotAfterTheFinish) {
  json doc = parkingScene({record(1)});
  keys::CurrentLevel.set(1);
  auto& scenes = rt.system<SceneManager>();
  // Loads by hand because start() always uses "TruckPark01". The document is the same, so the
  // scene's name is the only thing that can keep the bumps from counting.
  scenes.setBuildList({"Startup", "MenuLoader", "ForkLift"});
  scenes.provideScene("ForkLift", doc);
  ASSERT_NE(scenes.loadSceneNow("ForkLift"), nullptr);
  gm = rt.findObjectOfType<ParkingGameManager>();
  rt.runFrames(3);
  GameObject* wall = obstacle("Wall");
  // Six contacts are one more than the five that would fail the level in the parking scene.
  for (int i = 0; i < 6; ++i) bump(*wall);
  EXPECT_EQ(truck()->Hits, 5);
  EXPECT_FALSE(find("Fail")->activeSelf());

  play(parkingScene({record(1)}), 1);
  wall = obstacle("Wall2");
  // Sets the finished state directly, without the win's panel and events, so that the contacts
  // below meet nothing but this flag.
  gm->Mission_Completed = true;
  for (int i = 0; i < 6; ++i) bump(*wall);
  EXPECT_EQ(gm->Hits, 2);                                    // the manager ignores contacts after the finish
  EXPECT_FALSE(find("Fail")->activeSelf());                  // and a win is not turned into a loss
  EXPECT_EQ(find("Hits")->getComponent<Text>()->text, "5");  // the display holds the hits it was won with
}

TEST_F(ParkingTest, ALevelsTrailerHooksOnAndItsSwingIsNoCrash) {
  // The trailer is added as a child of the record, so it becomes active together with the level.
  // It stands 4.1 behind the spawn point, in place to be hooked on at the start.
  json rec = record(1);
  rec["children"].push_back(
      obj("Trailer", {{"position", {0, 0.9, -4.1}},
                      {"components",
                       {{{"type", "Rigidbody"}, {"mass", 1800}},
                        {{"type", "BoxCollider"}, {"size", {2.4, 2.4, 6}}, {"center", {0, 1.7, -4.2}}},
                        {{"type", "ParkingTrailer"}}}}}));
  play(parkingScene({rec}), 1);
  GameObject* trailer = find("Trailer");
  ASSERT_TRUE(trailer->getComponent<ParkingTrailer>()->hooked()) << logText();
  auto* vehicle = gm->CurrentTruck->getComponent<VehicleController>();
  EXPECT_EQ(vehicle->trailer(), trailer->getComponent<Rigidbody>());
  // The trailer swings against the truck while driving, so a contact with it must leave Hits at
  // its starting 5.
  bump(*trailer);
  EXPECT_EQ(truck()->Hits, 5);
}

// ---- the truck's volumes -------------------------------------------------------------------

TEST_F(ParkingTest, ArrowsComeOneAtATimeAndTheLastOnlyGoes) {
  play(parkingScene({record(1)}), 1);
  GameObject* a0 = find("L1A0");
  GameObject* a1 = find("L1A1");
  // The record's arrows are bare objects; the tag and the trigger box that the truck's handler
  // needs are added here.
  a0->tag = a1->tag = "Arrow";
  a0->addComponent<BoxCollider>()->isTrigger = true;
  a1->addComponent<BoxCollider>()->isTrigger = true;
  truck()->onTriggerEnter(*a0->getComponent<Collider>());
  EXPECT_FALSE(a0->activeSelf());
  EXPECT_TRUE(a1->activeSelf());
  truck()->onTriggerEnter(*a1->getComponent<Collider>());
  EXPECT_FALSE(a1->activeSelf());
  // Arrowcount is an index into the two arrows: the first volume moves it from 0 to 1, and the
  // second only hides its arrow, so the index stays on the last entry.
  EXPECT_EQ(find("L1")->getComponent<LevelData>()->Arrowcount, 1);
}

TEST_F(ParkingTest, ThePlatformTakesTheTruckOnlyOutsideEveryWrongZone) {
  play(parkingScene({record(1)}), 1);
  GameObject* lift = rt.createObject("Lift");
  auto* elevator = lift->addComponent<ElevatorController>();
  elevator->point2 = &rt.createObject("High")->transform();
  elevator->point2->setPosition({0, 5, 0});
  // The boarding zone is a child of the lift, and it is the lift, not the zone, that becomes the
  // truck's parent at the end.
  GameObject* zone = rt.createObject("Board", &lift->transform());
  zone->tag = "platform";
  auto* board = zone->addComponent<BoxCollider>();
  board->isTrigger = true;
  GameObject* wrong = rt.createObject("Wrong");
  wrong->tag = "wrong";
  auto* wrongZone = wrong->addComponent<BoxCollider>();
  wrongZone->isTrigger = true;

  truck()->onTriggerEnter(*wrongZone);
  // A vehicle with several colliders can report the same zone more than once. Listed twice, it
  // would need two exits, and the single exit below would leave the platform blocked.
  truck()->onTriggerEnter(*wrongZone);  // listed once
  EXPECT_EQ(truck()->TriggeringObjects.size(), 1u);
  truck()->onTriggerStay(*board);
  EXPECT_FALSE(elevator->start);
  truck()->onTriggerExit(*wrongZone);
  // The platform is tried on every stay report, not just on entering, so a truck that is already
  // on it is taken as soon as it has left the wrong zone.
  truck()->onTriggerStay(*board);
  EXPECT_TRUE(elevator->start);
  EXPECT_EQ(gm->CurrentTruck->transform().parent(), &lift->transform());
}

TEST_F(ParkingTest, AForkDeliveryCountsOnlyWithACarOnTheForks) {
  json rec = record(1, 0, true, false, true);
  // Car, dummy and stop with the same index belong to one delivery: the car disappears from the
  // forks and its dummy appears in its place. The objects are added to the record's children below
  // under these names.
  rec["components"][0]["PickCar"] = {"#Car0", "#Car1"};
  rec["components"][0]["DummyCar"] = {"#Dummy0", "#Dummy1"};
  rec["components"][0]["Truckstop"] = {"#Stop0", "#Stop1"};
  rec["components"][0]["ForkliftLvl"] = true;
  for (const char* n : {"Car0", "Car1", "Stop0", "Stop1"}) rec["children"].push_back(obj(n));
  for (const char* n : {"Dummy0", "Dummy1"}) rec["children"].push_back(obj(n, {{"active", false}}));
  play(parkingScene({rec}), 1);
  EXPECT_TRUE(find("Car0")->activeSelf());
  EXPECT_FALSE(find("Car1")->activeSelf());  // a multi-stop level shows the first car only
  EXPECT_FALSE(find("Stop0")->activeSelf());

  // A forklift stand-in with the fork's lifter and the player component.
  GameObject* fork = rt.createObject("Forklift");
  fork->transform().setPosition({-30, 1, -30});
  fork->addComponent<BoxCollider>();
  fork->addComponent<Rigidbody>();
  auto* lifter = fork->addComponent<LifterController>();
  auto* player = fork->addComponent<PlayerControllerScript>();
  // The manager spawned its own truck and knows nothing of this forklift, so the links it would
  // otherwise provide are set by hand.
  player->GameManager_Script = gm;
  player->LevelDataScript = find("L1")->getComponent<LevelData>();
  // Lets the player component start and find the lifter on its own object, which the deliveries
  // below depend on.
  rt.runFrames(2);
  EXPECT_EQ(player->forkliftScript.get(), lifter);

  GameObject* drop = rt.createObject("Drop");
  drop->tag = "ForkFinishLine";
  auto* dropZone = drop->addComponent<BoxCollider>();
  dropZone->isTrigger = true;
  player->onTriggerEnter(*dropZone);  // empty forks: nothing
  EXPECT_EQ(gm->currentbusstop, 0);
  lifter->CarpickUp = true;
  // The first delivery, index 0: Car0 goes, Dummy0 comes, the stop counter moves from 0 to 1 and
  // Car1 is shown. CarpickUp is cleared as well, which is what makes the next pass count for
  // nothing.
  player->onTriggerEnter(*dropZone);
  EXPECT_FALSE(lifter->CarpickUp);
  EXPECT_FALSE(find("Car0")->activeSelf());
  EXPECT_TRUE(find("Dummy0")->activeSelf());
  EXPECT_EQ(gm->currentbusstop, 1);
  EXPECT_TRUE(find("Car1")->activeSelf());
  player->onTriggerEnter(*dropZone);  // a second pass without a new car
  EXPECT_EQ(gm->currentbusstop, 1);
  lifter->CarpickUp = true;
  player->onTriggerEnter(*dropZone);  // the last car: the level is won
  EXPECT_TRUE(find("Dummy1")->activeSelf());
  EXPECT_TRUE(logged("Analytics: forklift1_complete"));
  // The record offers level 2 and carries the forklift flag, so the win raises the forklift key
  // and its event is logged under the forklift name.
  EXPECT_EQ(keys::UnlockForkliftLevels.get(), 2);
}

TEST_F(ParkingTest, CameraZonesAndTheForkCameraHandOff) {
  play(parkingScene({record(1)}), 1);
  auto* cam = find("Cam")->getComponent<VehicleCamera>();
  gm->DriveCamScript = cam;
  GameObject* fork = rt.createObject("Forklift");
  fork->transform().setPosition({-30, 1, -30});
  fork->addComponent<BoxCollider>();
  auto* body = fork->addComponent<Rigidbody>();
  auto* lifter = fork->addComponent<LifterController>();
  // Created active, so that the check at the end shows the hand-off switching it off.
  lifter->Forkcamera = rt.createObject("ForkCam");
  auto* player = fork->addComponent<PlayerControllerScript>();
  player->GameManager_Script = gm;
  rt.runFrames(2);
  auto zone = [&](const char* name, const char* tag) {
    GameObject* z = rt.createObject(name);
    z->tag = tag;
    auto* c = z->addComponent<BoxCollider>();
    c->isTrigger = true;
    return c;
  };

  // Gives the body a speed to lose. It must be stopped without staying kinematic, or the forklift
  // could not drive on afterwards.
  body->setVelocity({0, 0, 5});
  Collider* second = zone("Second", "secondcam");
  player->onTriggerEnter(*second);  // the speed goes, the wheel view comes, the zone goes
  EXPECT_LT(glm::length(body->velocity()), 0.01f);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(cam->view, CameraView::Wheel);
  EXPECT_FALSE(second->gameObject().activeSelf());

  Collider* newSec = zone("NewSec", "NewSecCam");
  // This zone works on leaving, unlike the one above, and it stays in place when the forks are
  // empty so that a later pass with a load can still use it.
  player->onTriggerExit(*newSec);  // nothing on the forks: nothing
  EXPECT_TRUE(newSec->gameObject().activeSelf());
  lifter->CarpickUp = true;
  player->onTriggerExit(*newSec);  // with a load: third-person view, fork camera off
  EXPECT_EQ(cam->view, CameraView::ThirdPerson);
  EXPECT_FALSE(newSec->gameObject().activeSelf());
  EXPECT_FALSE(lifter->Forkcamera->activeSelf());
}

TEST_F(ParkingTest, ADirectionDialogueGoesThreeAndAHalfSecondsAfterItCame) {
  play(parkingScene({record(1)}), 1);
  auto* notes = gm->CurrentTruck->getComponent<ParkingCarCheckpoints>();
  ASSERT_NE(notes, nullptr);
  GameObject* v = rt.createObject("Note");
  // The tag selects the dialogue: this one brings up the reverse note.
  v->tag = "ParkReverseMode";
  auto* volume = v->addComponent<BoxCollider>();
  volume->isTrigger = true;
  notes->onTriggerEnter(*volume);
  rt.runFrames(1);
  EXPECT_TRUE(find("ParkReverseModeDialogue")->activeSelf());
  EXPECT_EQ(find("Note"), nullptr);  // the volume works once
  // With the frame already run, the checks fall at about 3.32 s and 3.62 s, on either side of the
  // 3.5 s the dialogue stays.
  rt.runFor(3.3);
  EXPECT_TRUE(find("ParkReverseModeDialogue")->activeSelf());
  rt.runFor(0.3);
  EXPECT_FALSE(find("ParkReverseModeDialogue")->activeSelf());
}

}  // namespace
