// Rays and overlap tests.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Queries = PhysicsTest;

// Three objects stand in a row on +Z, and a ray from the origin meets each at its centre less half
// its depth: Near at 5 - 0.5 = 4.5, Mid at 10 - 1 = 9, Far at 15 - 0.5 = 14.5.
TEST_F(Queries, RayFindsTheNearestColliderThatPassesTheFilter) {
  box("Near", {0, 0, 5})->tag = "Crate";
  GameObject* mid = trigger("Mid", {0, 0, 10}, {2, 2, 2}, "Zone");
  box("Far", {0, 0, 15})->tag = "Glow";
  // Gives Mid a body for the last check, where the hit on it must name that body.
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
  // Bit n of the mask stands for layer n. No object here is put on layer 5, so the row expects a
  // miss.
  layer5.layerMask = 1u << 5;
  const Row rows[] = {
      {"nearest", {}, kInfiniteDistance, "Near", 4.5f},
      {"too short", {}, 4.f, "", 0},
      {"tag filter skips the others", glow, kInfiniteDistance, "Far", 14.5f},
      {"triggers are hit", zone, kInfiniteDistance, "Mid", 9.f},
      {"unless left out",
       [&] {
         // Run on the spot, so the row stores a changed copy and zone itself still hits triggers.
         // Mid is the one object tagged Zone and it is a trigger, which leaves nothing to hit.
         QueryFilter f = zone;
         f.hitTriggers = false;
         return f;
       }(),
       kInfiniteDistance, "", 0},
      {"layer mask", layer5, kInfiniteDistance, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    RaycastHit hit;
    // The direction has length 2 while the expected distances are in world units, so its length
    // must not scale the result: counted in direction lengths, Near would be at 2.25 instead of
    // 4.5.
    const bool got = Physics::raycast({0, 0, 0}, {0, 0, 2}, hit, r.maxDistance, r.filter);
    // On an expected miss the loop moves on before anything reads hit.
    if (!*r.expect) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject().name, r.expect);
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
    // The ray starts at z = 0 and runs along +Z, so the hit point's z equals the distance.
    EXPECT_NEAR(hit.point.z, r.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  }
  // With no filter the trigger is listed too, and the hits are expected nearest first.
  const auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject().name, "Near");
  EXPECT_EQ(all[1].gameObject().name, "Mid");
  EXPECT_EQ(all[2].gameObject().name, "Far");
  EXPECT_EQ(all[1].rigidbody(), mid->getComponent<Rigidbody>());
}

// The body sits on Truck, which has no collider of its own; a hit must name the child whose
// collider was struck. Cab covers z 1.5 to 2.5 and Bed z -3 to 1, so the downward rays at z = 2
// and z = -2 each meet just one of them.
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
  // Coming from z = 10, this ray reaches the cab's face at 2.5 before the bed's at 1. Both share
  // one body, so the tag has to be checked per collider.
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
  // The second argument is in half extents: the box spans x -0.5 to 3.5 and z -1 to 1. That
  // reaches Crate, whose near face is at z = 0.7; taken as full sizes it would stop at z = 0.5 and
  // miss. The vectors are compared in order, so creating the objects in another order changes the
  // expected list.
  EXPECT_EQ(names(Physics::overlapBox({1.5f, 0, 0}, {2, 1, 1})), (std::vector<std::string>{"A", "B", "Zone", "Crate"}));
  QueryFilter solid;
  solid.hitTriggers = false;
  // glm's quaternion constructor takes w first, so this is the identity rotation, passed just to
  // reach the filter argument.
  EXPECT_EQ(names(Physics::overlapBox({1.5f, 0, 0}, {2, 1, 1}, glm::quat(1, 0, 0, 0), solid)),
            (std::vector<std::string>{"A", "B", "Crate"}));
  // Far's near face is at z = 0.5, 1 m from the sphere's centre and so within its radius of 1.2.
  EXPECT_EQ(names(Physics::overlapSphere({20, 0, 1.5f}, 1.2f)), (std::vector<std::string>{"Far"}));
}

// Queries in a row skip bringing the world up to date when nothing they see
// has changed: every kind of change a script can make between two queries
// (no frame between) must still show in the second one.
TEST_F(Queries, AChangeMadeBetweenTwoQueriesShowsInTheSecond) {
  struct Row {
    const char* what;
    // Builds the lane at x and returns the change to make; the ray runs along +Z from (x, 0, 0).
    std::function<std::function<void()>(float x)> build;
    // A pointer and not a copy, because notCarrier gets its ignoreBody when its row's build runs,
    // after this table has been filled.
    const QueryFilter* filter;  // read when the ray is cast
    const char* before;         // "" for no hit
    const char* after;
  };
  const QueryFilter any;
  QueryFilter solids;
  solids.hitTriggers = false;
  QueryFilter layer0;
  layer0.layerMask = 1u;
  QueryFilter notCarrier;  // set by its row
  const std::vector<Row> rows = {
      {"static box moved onto the ray",
       [&](float x) -> std::function<void()> {
         GameObject* g = box("Crate", {x + 3, 0, 5});
         return [=] { g->transform().setPosition({x, 0, 5}); };
       },
       &any, "", "Crate"},
      {"box grown into the ray",
       [&](float x) -> std::function<void()> {
         auto* b = box("Crate", {x + 1.5f, 0, 5})->getComponent<BoxCollider>();
         // Width 1 covers x + 1 to x + 2 and leaves the ray clear; width 4 covers x - 0.5 to x +
         // 3.5.
         return [=] { b->size = {4, 1, 1}; };
       },
       &any, "", "Crate"},
      {"centre shifted onto the ray",
       [&](float x) -> std::function<void()> {
         auto* b = box("Crate", {x + 2, 0, 5})->getComponent<BoxCollider>();
         return [=] { b->center = {-2, 0, 0}; };
       },
       &any, "", "Crate"},
      {"sphere grown into the ray",
       [&](float x) -> std::function<void()> {
         GameObject* g = rt.createObject("Ball");
         g->transform().setPosition({x + 2, 0, 5});
         auto* s = g->addComponent<SphereCollider>();
         // The centre stays 2 m to the side, so a radius of 3 takes the sphere across the ray.
         return [=] { s->radius = 3; };
       },
       &any, "", "Ball"},
      {"capsule lengthened into the ray",
       [&](float x) -> std::function<void()> {
         GameObject* g = rt.createObject("Pill");
         g->transform().setPosition({x + 3, 0, 5});
         auto* c = g->addComponent<CapsuleCollider>();
         // Direction 0 lays the capsule along X. A height of 8 then reaches 4 m to each side of x
         // + 3, from x - 1 to x + 7.
         c->direction = 0;
         return [=] { c->height = 8; };
       },
       &any, "", "Pill"},
      {"switched to a trigger",
       [&](float x) -> std::function<void()> {
         auto* b = box("Crate", {x, 0, 5})->getComponent<BoxCollider>();
         return [=] { b->isTrigger = true; };
       },
       &solids, "Crate", ""},
      {"moved to a masked layer",
       [&](float x) -> std::function<void()> {
         auto* b = box("Crate", {x, 0, 5})->getComponent<BoxCollider>();
         return [=] { b->layer = 3; };
       },
       &layer0, "Crate", ""},
      {"parent scaled",
       [&](float x) -> std::function<void()> {
         GameObject* parent = rt.createObject("Stack");
         parent->transform().setPosition({x + 1.5f, 0, 5});
         box("Crate", {x + 1.5f, 0, 5}, glm::vec3(1.f), &parent->transform());
         // The child sits at its parent's origin, so scaling widens it in place, from 1 m to 4 m,
         // without moving it. The change is made on the parent alone, and the child's collider
         // must still follow.
         return [=] { parent->transform().setLocalScale({4, 1, 1}); };
       },
       &any, "", "Crate"},
      {"kinematic body moved by its transform",
       [&](float x) -> std::function<void()> {
         GameObject* g = box("Car", {x + 3, 0, 5});
         body(g)->setKinematic(true);
         return [=] { g->transform().setPosition({x, 0, 5}); };
       },
       &any, "", "Car"},
      {"dynamic body moved by its transform",
       [&](float x) -> std::function<void()> {
         GameObject* g = box("Crate", {x + 3, 0, 5});
         body(g)->useGravity = false;
         return [=] { g->transform().setPosition({x, 0, 5}); };
       },
       &any, "", "Crate"},
      {"part of a compound body moved onto the ray",
       [&](float x) -> std::function<void()> {
         GameObject* truck = rt.createObject("Truck");
         truck->transform().setPosition({x, 0, 10});
         body(truck)->setKinematic(true);
         box("Cab", {x, 0, 12}, glm::vec3(1.f), &truck->transform());
         GameObject* bed = box("Bed", {x + 3, 0, 5}, glm::vec3(1.f), &truck->transform());
         // The truck stands at z = 10, so a local z of -5 puts the bed at z = 5 on the ray, in
         // front of the cab that was hit before.
         return [=] { bed->transform().setLocalPosition({0, 0, -5}); };
       },
       &any, "Cab", "Bed"},
      {"reparented under a body the ray ignores",
       [&](float x) -> std::function<void()> {
         GameObject* crate = box("Crate", {x, 0, 5});
         GameObject* car = box("Carrier", {x + 5, 0, 5});
         Rigidbody* carrier = body(car);
         carrier->setKinematic(true);
         // The crate starts with no body and is hit. Once it is a child of the carrier, its
         // collider counts as part of the ignored body.
         notCarrier.ignoreBody = carrier;
         return [=] { crate->transform().setParent(&car->transform()); };
       },
       &notCarrier, "Crate", ""},
      {"collider switched off",
       [&](float x) -> std::function<void()> {
         auto* b = box("Crate", {x, 0, 5})->getComponent<BoxCollider>();
         return [=] { b->setEnabled(false); };
       },
       &any, "Crate", ""},
      {"object destroyed at once",
       [&](float x) -> std::function<void()> {
         GameObject* g = box("Crate", {x, 0, 5});
         // Captures this as well, since rt is a member of the fixture.
         return [=, this] { rt.destroyImmediate(g); };
       },
       &any, "Crate", ""},
      {"collider added",
       [&](float x) -> std::function<void()> {
         GameObject* g = rt.createObject("Crate");
         g->transform().setPosition({x, 0, 5});
         return [=] { g->addComponent<BoxCollider>(); };
       },
       &any, "", "Crate"},
      {"mesh given new vertices",
       [&](float x) -> std::function<void()> {
         GameObject* g = rt.createObject("Wall");
         g->transform().setPosition({x, 0, 5});
         auto* m = g->addComponent<MeshCollider>();
         // The quad spans x + 2 to x + 4 beside the ray; taking 3 off each vertex moves it to x -
         // 1 to x + 1. The vertices are edited in place, and refresh follows the edit.
         m->vertices = {{2, -1, 0}, {4, -1, 0}, {4, 1, 0}, {2, 1, 0}};
         m->triangles = {0, 1, 2, 0, 2, 3};
         return [=] {
           for (glm::vec3& v : m->vertices) v.x -= 3;
           m->refresh();
         };
       },
       &any, "", "Wall"},
  };
  std::vector<std::function<void()>> changes;
  // All lanes are built before the first ray is cast, so between a row's second and third look
  // nothing happens but its own change. Lanes lie 20 m apart, which keeps one row's objects off
  // the next row's ray.
  for (size_t i = 0; i < rows.size(); ++i) changes.push_back(rows[i].build(20.f * static_cast<float>(i)));
  auto seen = [](const glm::vec3& from, const QueryFilter& f) -> std::string {
    RaycastHit hit;
    return Physics::raycast(from, {0, 0, 1}, hit, 20.f, f) ? hit.gameObject().name : "";
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.what);
    const glm::vec3 from(20.f * static_cast<float>(i), 0, 0);
    // The order of the looks matters: the first sees the freshly built lane, the second runs with
    // nothing new, and the third must notice the change after such an idle query.
    EXPECT_EQ(seen(from, *r.filter), r.before);
    EXPECT_EQ(seen(from, *r.filter), r.before) << "a second look at an unchanged world";
    changes[i]();
    EXPECT_EQ(seen(from, *r.filter), r.after);
  }
}

// A sensor that looks every frame takes collider settings as they stood at
// its frame's first look, yet sees moves at once.
TEST_F(Queries, ASensorSeesMovesAtOnceAndSettingsFromTheNextFrame) {
  QueryFilter sensor;
  sensor.frameSettings = true;
  GameObject* moved = box("Moved", {3, 0, 5});
  // Covers x 21 to 22, beside the ray at x = 20. The later width of 4 covers 19.5 to 23.5 and
  // would cross it.
  auto* grown = box("Grown", {21.5f, 0, 5})->getComponent<BoxCollider>();
  auto seen = [&](float x) {
    RaycastHit hit;
    return Physics::raycast({x, 0, 0}, {0, 0, 1}, hit, 20.f, sensor) ? hit.gameObject().name : std::string();
  };
  // These looks are needed for more than their result: the first one in the frame fixes the
  // collider settings that sensor queries use until the next frame.
  EXPECT_EQ(seen(0), "");
  EXPECT_EQ(seen(20), "");
  moved->transform().setPosition({0, 0, 5});
  grown->size = {4, 1, 1};
  EXPECT_EQ(seen(0), "Moved");
  EXPECT_EQ(seen(20), "") << "the size as it stood at the frame's first look";
  // Nothing else changes here, so the frame alone makes the new size count.
  rt.frame(1.0 / 60.0);
  EXPECT_EQ(seen(20), "Grown");
}

}  // namespace
