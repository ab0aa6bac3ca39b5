// The level-side chase links on a mission started from a gameplay scene and a
// small level scene built in code.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/carrier/ChaseLinks.h"
#include "game/missions/MissionRules.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using missiontest::object;
using nlohmann::json;

// The gameplay scene keeps police cars of its own; the level brings two
// police cars, the chased car with its paint and its second slot.
class ChaseLinks : public missiontest::MissionsFixture {
 protected:
  static json level(const json& links) {
    json data = object("LevelData", "level");
    data["components"] = {{{"type", "AdditivteLevelData"}, {"vechileType", 0}}};
    json car = object("ChasedCar", "car");
    car["components"] = {{{"type", "Rigidbody"}}};
    json body = object("Body", "body");
    body["components"] = {{{"type", "MeshRenderer"}, {"color", {0.9, 0.1, 0.1, 1}}}};
    car["children"] = json::array({body});
    json holder = object("Links", "links");
    json c = links;
    c["type"] = "ManagerChaseLinks";
    holder["components"] = json::array({c});
    return {{"objects",
             {data, car, object("LevelCop0", "cop0", false), object("LevelCop1", "cop1", false),
              object("LevelSlot2", "slot2", false), holder}}};
  }
  static json allLinks() {
    return {{"PoliceCars", {"#cop0", "#cop1"}},
            {"Player", "#car"},
            {"CarParkPoint2", "#slot2"},
            {"SecondCarMaterial", "#body/MeshRenderer"},
            {"secondCarColor", {{0.9, 0.1, 0.1, 1}, {0.1, 0.8, 0.3, 1}}}};
  }
  void start(const json& links) {
    scenes().provideScene("MissionTestLevel", level(links));
    // the gameplay scene's own police car and parking point, to be replaced
    startMission(missionrules::kBeginnerMode, 8,
                 {{"PoliceCars", {"#pause"}}, {"CarParkPoint2", "#fail"}, {"Player", "#next"}});
    play(0.1);
  }
  ManagerChaseLinks* links() { return obj("Links")->getComponent<ManagerChaseLinks>(); }
};

TEST_F(ChaseLinks, TheManagersChaseRunsOnTheLevelsObjects) {
  start(allLinks());
  links()->ShowPoliceCars();
  EXPECT_TRUE(active("LevelCop0"));
  EXPECT_TRUE(active("LevelCop1"));
  EXPECT_FALSE(active("pause")) << "the gameplay scene's own police stay away";

  gm().SecondCarReachedToGarage();
  EXPECT_FALSE(active("LevelCop0"));
  EXPECT_FALSE(active("LevelCop1"));
  EXPECT_TRUE(active("LevelSlot2"));
  EXPECT_FALSE(active("fail"));
  EXPECT_TRUE(obj("ChasedCar")->getComponent<engine::Rigidbody>()->isKinematic())
      << "the chased car waits out the repaint";
  const engine::Color paint = obj("Body")->getComponent<engine::MeshRenderer>()->color;
  EXPECT_FLOAT_EQ(paint.g, 0.8f) << "repainted with the level's second colour";
  EXPECT_FLOAT_EQ(paint.r, 0.1f);
}

TEST_F(ChaseLinks, OnlyTheLinksThatAreSetReplaceTheManagersOwn) {
  struct Case {
    const char* kept;  // the link left out
    bool policeFromLevel, slotFromLevel, playerFromLevel;
  } cases[] = {{"PoliceCars", false, true, true}, {"CarParkPoint2", true, false, true}, {"Player", true, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kept);
    json l = allLinks();
    l.erase(k.kept);
    start(l);
    ASSERT_EQ(gm().PoliceCars.size(), k.policeFromLevel ? 2u : 1u);
    EXPECT_EQ(gm().PoliceCars[0].get() == obj("LevelCop0"), k.policeFromLevel);
    EXPECT_EQ(gm().CarParkPoint2.get() == obj("LevelSlot2"), k.slotFromLevel);
    EXPECT_EQ(gm().Player.get() == obj("ChasedCar"), k.playerFromLevel);
  }
}

TEST_F(ChaseLinks, ForwardsTheHealthBarToTheManager) {
  start(allLinks());
  engine::GameObject* bar = obj("HealthBar");
  ASSERT_NE(bar, nullptr);
  // the bar's fill is the manager's CarPower; its parent is what shows
  engine::GameObject* frame = rt.createObject("HealthFrame");
  frame->setActive(false);
  bar->transform().setParent(&frame->transform());
  gm().CarPower = bar->getComponent<engine::Image>();
  links()->ShowPlayerHealth();
  EXPECT_TRUE(frame->activeSelf());
}

}  // namespace
