// What the drawing camera sees, without drawing: onBecameVisible, camera
// priority, the quality level's draw distance, and the camera's projection of
// points (an object at +X must land on the right of the picture).
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"

namespace {

using namespace engine;

class SeenCounter : public Component {
 public:
  int seen = 0;
  void onBecameVisible() override { ++seen; }
};

struct World {
  Runtime rt;
  Camera* camera = rt.createObject("Camera")->addComponent<Camera>();

  SeenCounter* thing(glm::vec3 at, PrimitiveMesh mesh = PrimitiveMesh::Box) {
    GameObject* go = rt.createObject("Thing");
    go->transform().setPosition(at);
    go->addComponent<MeshRenderer>()->mesh = mesh;
    return go->addComponent<SeenCounter>();
  }
};

TEST(Visibility, BecameVisibleOnceEachTimeItComesIntoView) {
  World w;
  SeenCounter* ahead = w.thing({0, 0, 10});
  SeenCounter* behind = w.thing({0, 0, -10});
  SeenCounter* aside = w.thing({30, 0, 10});  // outside a 60 degree view
  w.rt.runFrames(3);
  EXPECT_EQ(ahead->seen, 1);
  EXPECT_EQ(behind->seen, 0);
  EXPECT_EQ(aside->seen, 0);
  EXPECT_TRUE(ahead->get<MeshRenderer>()->isVisible());

  // Out of view and back: seen again.
  ahead->transform().setPosition({0, 0, -20});
  w.rt.runFrames(2);
  ahead->transform().setPosition({0, 0, 20});
  w.rt.runFrames(2);
  EXPECT_EQ(ahead->seen, 2);

  // Turning the camera round brings the one behind into view.
  w.camera->transform().setEulerAngles({0, 180, 0});
  w.rt.runFrames(1);
  EXPECT_EQ(behind->seen, 1);

  // A hidden object is not seen, and is seen when shown again.
  behind->gameObject().setActive(false);
  w.rt.runFrames(1);
  behind->gameObject().setActive(true);
  w.rt.runFrames(1);
  EXPECT_EQ(behind->seen, 2);
}

TEST(Visibility, TheHighestEnabledCameraDecides) {
  World w;
  SeenCounter* east = w.thing({20, 0, 0});
  GameObject* sideObj = w.rt.createObject("SideCamera");
  sideObj->transform().setEulerAngles({0, 90, 0});  // +90 about Y turns +Z to +X
  Camera* side = sideObj->addComponent<Camera>();
  side->depth = -1;
  w.rt.runFrames(1);
  EXPECT_EQ(east->seen, 0);
  side->depth = 1;
  w.rt.runFrames(1);
  EXPECT_EQ(east->seen, 1);
  EXPECT_EQ(Camera::current(), side);
  side->setEnabled(false);
  w.camera->setEnabled(false);
  w.rt.runFrames(1);
  EXPECT_EQ(Camera::current(), nullptr);
  EXPECT_FALSE(east->get<MeshRenderer>()->isVisible()) << "no camera, nothing visible";
}

TEST(Visibility, DrawDistanceFollowsTheQualityLevel) {
  struct Case {
    int level;
    float distance;
    bool visible;
  };
  const Case cases[] = {{0, 140, true}, {0, 200, false}, {3, 200, true}, {3, 990, true}, {3, 1100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.distance << " m");
    World w;
    Quality::setLevel(c.level);
    SeenCounter* far = w.thing({0, 0, c.distance});
    w.rt.runFrames(1);
    EXPECT_EQ(far->seen, c.visible ? 1 : 0);
  }
  Quality::setLevel(9);
  EXPECT_EQ(Quality::level(), Quality::kHighest);
}

TEST(CameraProjection, WorldDirectionsLandWhereAPlayerExpects) {
  Runtime rt;
  Screen::setSize(1000, 500);
  Camera* cam = rt.createObject("Camera")->addComponent<Camera>();
  struct Case {
    const char* what;
    glm::vec3 cameraEuler;
    glm::vec3 point;
    bool right, up;  // on the right half, on the upper half
  };
  const Case cases[] = {
      {"+X is on the right", {0, 0, 0}, {2, 0, 10}, true, false},
      {"-X is on the left", {0, 0, 0}, {-2, 0, 10}, false, false},
      {"+Y is up", {0, 0, 0}, {0.1f, 2, 10}, true, true},
      {"turned to +X, +Z is on the left", {0, 90, 0}, {10, 0, 2}, false, false},
      {"turned to +X, -Z is on the right", {0, 90, 0}, {10, 0.1f, -2}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->transform().setEulerAngles(c.cameraEuler);
    const glm::vec3 p = cam->worldToScreenPoint(c.point);
    EXPECT_GT(p.z, 0);
    EXPECT_EQ(p.x > 500, c.right);
    EXPECT_EQ(p.y < 250, c.up);
    // The ray back through that pixel passes through the point.
    glm::vec3 origin, dir;
    cam->screenPointToRay({p.x, p.y}, origin, dir);
    const glm::vec3 to = glm::normalize(c.point - origin);
    EXPECT_NEAR(glm::dot(dir, to), 1.f, 1e-4f);
  }
}

TEST(PrimitiveMeshes, SizesAsDocumentedAndFacesPointOutwards) {
  struct Case {
    PrimitiveMesh mesh;
    glm::vec3 min, max;
    glm::vec3 inside;  // a point inside the solid
  };
  const Case cases[] = {
      {PrimitiveMesh::Box, glm::vec3(-0.5f), glm::vec3(0.5f), {0, 0, 0}},
      {PrimitiveMesh::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), {0, 0, 0}},
      {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
      {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
      {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, {0, -1, 0}},
      {PrimitiveMesh::Wedge, glm::vec3(-0.5f), glm::vec3(0.5f), {0, -0.3f, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mesh));
    const MeshData& m = primitiveMesh(c.mesh);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m.boundsMin[i], c.min[i], 1e-3f);
      EXPECT_NEAR(m.boundsMax[i], c.max[i], 1e-3f);
    }
    // Convex solids: every face turns away from a point inside, and its
    // stored normal agrees with its winding.
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
      const glm::vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, d = m.vertices[i + 2].position;
      const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
      ASSERT_GT(glm::dot(n, (a + b + d) / 3.f - c.inside), 0) << "triangle " << i / 3;
      ASSERT_GT(glm::dot(n, m.vertices[i].normal), 0.99f);
    }
  }
}

}  // namespace
