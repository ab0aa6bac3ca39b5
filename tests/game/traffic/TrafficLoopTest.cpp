// The fixture level: both kinds of car drive the loop and the junction.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "game/traffic/AICarScript.h"
#include "game/traffic/AITraffic.h"

using namespace engine;

namespace {

TEST(TrafficLoop, TheLevelAndTheCarTemplatesReadWithoutErrors) {
  Runtime rt;
  for (const char* file : {"scenes/TrafficLoop.scene.json", "templates/TrafficCar.template.json",
                           "templates/TrafficCarWheeled.template.json"}) {
    SCOPED_TRACE(file);
    const auto errors = checkSceneFile(Assets::path(file));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST(TrafficLoop, EveryCarKeepsDrivingItsLoopThroughTheJunctions) {
  Log::setEcho(false);
  Runtime rt;
  auto& scenes = rt.system<SceneManager>();
  scenes.setBuildList({"TrafficLoop"});
  ASSERT_NE(scenes.loadSceneNow("TrafficLoop"), nullptr);
  auto kinematic = rt.findObjectsOfType<AITraffic>();
  auto wheeled = rt.findObjectsOfType<WheelDrivenCar>();
  ASSERT_GE(kinematic.size(), 4u);
  ASSERT_GE(wheeled.size(), 4u);

  // One car's progress. Despite its name, laps counts changes of waypoint, not full rounds.
  struct Track {
    int laps = 0;  // waypoint changes
    float travelled = 0;
    glm::vec3 last{0};
  };
  std::map<Component*, Track> tracks;
  // Measures to the nearest waypoint, not to the line between two: halfway along a straight 20
  // units long a car is 10 away although it is on the road. An empty path yields 1e9 and so fails
  // the limit at the end.
  auto distanceToRoad = [](Component* c) {
    const auto* k = dynamic_cast<AITraffic*>(c);
    const auto& path = k ? k->path : static_cast<WheelDrivenCar*>(c)->path;
    float nearest = 1e9f;
    for (const auto& w : path) nearest = std::min(nearest, glm::length(w->position() - c->transform().position()));
    return nearest;
  };
  // The two kinds name their index differently. The static_cast relies on the car list holding
  // nothing but these two types.
  auto waypointOf = [](Component* c) {
    if (auto* k = dynamic_cast<AITraffic*>(c)) return k->currentPathObject;
    return static_cast<WheelDrivenCar*>(c)->currentPathobj;
  };
  // Both kinds go into one list of base pointers, which also serve as map keys. The level is not
  // reloaded during the test, so they stay valid.
  std::vector<Component*> cars(kinematic.begin(), kinematic.end());
  cars.insert(cars.end(), wheeled.begin(), wheeled.end());
  std::map<Component*, int> lastWaypoint;
  for (Component* c : cars) {
    tracks[c].last = c->transform().position();
    lastWaypoint[c] = waypointOf(c);
  }
  bool anyBraked = false;
  // 5400 frames, 90 seconds of play.
  for (int i = 0; i < 60 * 90; ++i) {
    rt.frame(1.0 / 60);
    for (Component* c : cars) {
      Track& t = tracks[c];
      const glm::vec3 p = c->transform().position();
      // Adds up the steps of each frame, because on a loop the distance from start to end could be
      // near zero after a long drive.
      t.travelled += glm::length(p - t.last);
      t.last = p;
      // The comma keeps both actions under the condition, so each change is counted once and then
      // becomes the new reference.
      if (waypointOf(c) != lastWaypoint[c]) ++t.laps, lastWaypoint[c] = waypointOf(c);
    }
    // Braking comes and goes, so it is looked for in every frame and remembered.
    for (AITraffic* k : kinematic) anyBraked = anyBraked || k->ApplyBrakes;
  }
  for (Component* c : cars) {
    SCOPED_TRACE(c->gameObject().name + " " + c->typeName());
    const Track& t = tracks[c];
    // An average of about 3.3 units a second over the 90 seconds, low enough to leave room for
    // waiting at junctions.
    EXPECT_GT(t.travelled, 300.f) << "stuck";
    EXPECT_GT(t.laps, 25);
    // The height band catches cars that fell through the ground as well as cars thrown into the
    // air.
    EXPECT_GT(t.last.y, -0.5f);
    EXPECT_LT(t.last.y, 2.f);
    EXPECT_LT(distanceToRoad(c), 10.f) << "left its road";
  }
  EXPECT_TRUE(anyBraked) << "the kinematic cars never met other traffic";
  EXPECT_FALSE(Log::containsError("Exception"));
}

}  // namespace
