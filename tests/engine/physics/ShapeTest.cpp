// Every kind of collider has the size its settings and its object's scale say:
// a body with it comes to rest on the ground at that height.
#include <functional>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Shapes = PhysicsTest;

// Bits 0, 1 and 2 of i pick the sign of x, y and z, so 0 to 7 gives each corner once: i = 5 is
// (half, -half, half).
std::vector<glm::vec3> cubeCorners(float half) {
  std::vector<glm::vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
  return v;
}

TEST_F(Shapes, EachColliderRestsOnTheGroundAtItsOwnSize) {
  struct Row {
    const char* what;
    std::function<void(GameObject&)> make;
    float restY;  // height of the object's origin at rest
  };
  const Row rows[] = {
      {"box",
       [](GameObject& g) {
         g.addComponent<BoxCollider>()->size = {1, 2, 1};
       },
       1.f},
      {"box off centre",
       [](GameObject& g) {
         auto* b = g.addComponent<BoxCollider>();
         b->size = {1, 1, 1};
         // Lifts the box by half its height, so its underside is level with the object's origin
         // and the origin rests at 0.
         b->center = {0, 0.5f, 0};
       },
       0.f},
      {"box on a scaled object",
       [](GameObject& g) {
         // The default box is 1 m high; scaled by 3 it rests at 3 / 2 = 1.5.
         g.transform().setLocalScale({1, 3, 1});
         g.addComponent<BoxCollider>();
       },
       1.5f},
      {"sphere", [](GameObject& g) { g.addComponent<SphereCollider>()->radius = 0.7f; }, 0.7f},
      {"upright capsule, kept upright",
       [](GameObject& g) {
         auto* c = g.addComponent<CapsuleCollider>();
         c->radius = 0.4f;
         c->height = 3;
         // The height includes the round ends, hence 3 / 2 = 1.5. With rotation free the capsule
         // could topple and rest at its radius instead.
         g.addComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
       },
       1.5f},
      {"capsule lying along X",
       [](GameObject& g) {
         auto* c = g.addComponent<CapsuleCollider>();
         c->radius = 0.4f;
         c->height = 3;
         c->direction = 0;
       },
       0.4f},
      {"convex mesh",
       [](GameObject& g) {
         auto* m = g.addComponent<MeshCollider>();
         m->vertices = cubeCorners(0.6f);
         // A convex hull is defined by its points alone, so no triangles are given.
         m->convex = true;
       },
       0.6f},
  };
  // On a large static box and on a static triangle mesh (two triangles, 100 m
  // square): Bullet is least precise against big shapes.
  for (bool mesh : {false, true}) {
    SCOPED_TRACE(mesh ? "on a mesh" : "on a box");
    Runtime local;
    GameObject* groundObject = local.createObject("Ground");
    Collider* ground = nullptr;
    if (mesh) {
      auto* m = groundObject->addComponent<MeshCollider>();
      m->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
      // Wound so that both normals point up, along +Y.
      m->triangles = {0, 2, 1, 0, 3, 2};
      ground = m;
    } else {
      // Half the 1 m thickness, which puts the top at y = 0 like the mesh, so one restY serves
      // both grounds.
      groundObject->transform().setPosition({0, -0.5f, 0});
      auto* b = groundObject->addComponent<BoxCollider>();
      b->size = {400, 1, 400};
      ground = b;
    }
    std::vector<GameObject*> made;
    // Seven bodies 8.3 m apart end at x = 16.8, well inside the 100 m mesh.
    float x = -33;
    for (const Row& r : rows) {
      GameObject* g = local.createObject(r.what);
      g->transform().setPosition({x, 4, 7});
      x += 8.3f;
      r.make(*g);
      // The upright capsule's row has already added its own constrained body, which must be kept.
      if (!g->getComponent<Rigidbody>()) g->addComponent<Rigidbody>();
      g->getComponent<Rigidbody>()->mass = 5;
      made.push_back(g);
    }
    local.runFor(4.0);
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(rows[i].what);
      EXPECT_NEAR(made[i]->transform().position().y, rows[i].restY, 0.01f);
      EXPECT_TRUE(made[i]->getComponent<Rigidbody>()->isSleeping()) << "settled";
    }
    RaycastHit hit;
    // The bodies stand in a line at z = 7, so at z = 10 just the ground is below.
    ASSERT_TRUE(Physics::raycast({10, 5, 10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  }
}

}  // namespace
