// Rays and overlap tests.
#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Queries = PhysicsTest;

TEST_F(Queries, RayFindsTheNearestColliderThatPassesTheFilter) {
  box("Near", {0, 0, 5})->tag = "Crate";
  GameObject* mid = trigger("Mid", {0, 0, 10}, {2, 2, 2}, "Zone");
  box("Far", {0, 0, 15})->tag = "Glow";
  body(mid)->setKinematic(true);

  struct Row {
    const char* what;
    QueryFilter filter;
    float maxDistance;
    const char* expect;  // "" for no hit
    float distance;
  };
  QueryFilter noTriggers;
  noTriggers.hitTriggers = false;
  QueryFilter glow;
  glow.tag = "Glow";
  QueryFilter zone;
  zone.tag = "Zone";
  QueryFilter layer5;
  layer5.layerMask = 1u << 5;
  const Row rows[] = {
      {"nearest", {}, kInfiniteDistance, "Near", 4.5f},
      {"too short", {}, 4.f, "", 0},
      {"tag filter skips the others", glow, kInfiniteDistance, "Far", 14.5f},
      {"triggers are hit", zone, kInfiniteDistance, "Mid", 9.f},
      {"unless left out", [&] { QueryFilter f = zone; f.hitTriggers = false; return f; }(), kInfiniteDistance, "", 0},
      {"layer mask", layer5, kInfiniteDistance, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    RaycastHit hit;
    const bool got = Physics::raycast({0, 0, 0}, {0, 0, 2}, hit, r.maxDistance, r.filter);
    if (!*r.expect) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject().name, r.expect);
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, r.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  }
  const auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject().name, "Near");
  EXPECT_EQ(all[1].gameObject().name, "Mid");
  EXPECT_EQ(all[2].gameObject().name, "Far");
  EXPECT_EQ(all[1].rigidbody(), mid->getComponent<Rigidbody>());
}

TEST_F(Queries, RayTellsWhichPartOfACompoundBodyItHit) {
  GameObject* truck = rt.createObject("Truck");
  body(truck, 500)->useGravity = false;
  box("Cab", {0, 0, 2}, {2, 2, 1}, &truck->transform())->tag = "Cab";
  box("Bed", {0, 0, -1}, {2, 1, 4}, &truck->transform())->tag = "Bed";
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 10, 2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject().name, "Cab");
  ASSERT_TRUE(Physics::raycast({0, 10, -2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject().name, "Bed");
  QueryFilter bed;
  bed.tag = "Bed";
  ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, -1}, hit, kInfiniteDistance, bed));
  EXPECT_EQ(hit.gameObject().name, "Bed") << "the cab in front is passed through";
}

TEST_F(Queries, OverlapBoxListsWhatIsInsideInTheOrderTheyCameOn) {
  box("A", {0, 0, 0});
  box("B", {3, 0, 0});
  trigger("Zone", {1.5f, 0, 0}, {1, 1, 1});
  GameObject* crate = box("Crate", {0, 0, 1.2f});
  body(crate)->useGravity = false;
  box("Far", {20, 0, 0});
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name);
    return out;
  };
  EXPECT_EQ(names(Physics::overlapBox({1.5f, 0, 0}, {2, 1, 1})), (std::vector<std::string>{"A", "B", "Zone", "Crate"}));
  QueryFilter solid;
  solid.hitTriggers = false;
  EXPECT_EQ(names(Physics::overlapBox({1.5f, 0, 0}, {2, 1, 1}, glm::quat(1, 0, 0, 0), solid)),
            (std::vector<std::string>{"A", "B", "Crate"}));
  EXPECT_EQ(names(Physics::overlapSphere({20, 0, 1.5f}, 1.2f)), (std::vector<std::string>{"Far"}));
}

}  // namespace
