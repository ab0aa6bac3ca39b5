// Path markers: drawn only in the debug view, never part of the path.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/PathFollow.h"
#include "game/traffic/PathMarkers.h"

using namespace engine;

namespace {

// The flag is static and so outlives a test. Resetting it in the destructor keeps later tests
// undisturbed even when an ASSERT leaves the test early.
struct DebugPaths {
  explicit DebugPaths(bool on) { engine::DebugView::paths = on; }
  ~DebugPaths() { engine::DebugView::paths = false; }
};

// Three waypoints 10 apart along +X. The runtime is declared first because the initialisers of
// root and markers already use it.
struct MarkedPath {
  Runtime rt;
  GameObject* root = rt.createObject("Loop");
  PathScript* markers = root->addComponent<PathScript>();
  MarkedPath() {
    for (int i = 0; i < 3; ++i) rt.createObject("W", &root->transform())->transform().setPosition({10.f * i, 0, 0});
    markers->RayColor = Color{1, 1, 0, 1};
  }
  size_t pieces() const {
    GameObject* d = markers->drawing();
    return d ? d->getComponentsInChildren<MeshRenderer>().size() : 0;
  }
};

TEST(PathMarkers, NothingIsDrawnOutsideTheDebugView) {
  MarkedPath p;
  p.rt.runFrames(3);
  EXPECT_EQ(p.markers->drawing(), nullptr);
  // Searches the whole runtime, so a drawing left outside the markers' own handle would show up
  // too.
  EXPECT_EQ(p.rt.findObjectsOfType<MeshRenderer>().size(), 0u);
}

TEST(PathMarkers, TheDebugViewDrawsLinesAndSpheresInTheRayColourAndLeavesThePathAlone) {
  DebugPaths on(true);
  MarkedPath p;
  GameObject* boat = p.rt.createObject("Boat");
  auto* follow = boat->addComponent<pathFollow>();
  follow->PathGroup = &p.root->transform();
  p.rt.runFrames(2);

  // Has to stop the test here, as the lines below dereference the drawing.
  ASSERT_NE(p.markers->drawing(), nullptr);
  EXPECT_EQ(p.markers->path.size(), 3u);
  const size_t lines = 2, spheres = 2;  // no sphere round the first waypoint
  // The division drops any remainder, which the next check then exposes: 26 pieces give 12 per
  // sphere and 2 + 2 * 12 = 26, while 27 also give 12 and no longer match.
  const size_t perSphere = (p.pieces() - lines) / spheres;
  EXPECT_EQ(p.pieces(), lines + spheres * perSphere);
  EXPECT_GT(perSphere, 0u);
  for (MeshRenderer* mr : p.markers->drawing()->getComponentsInChildren<MeshRenderer>())
    EXPECT_EQ(mr->color, (Color{1, 1, 0, 1}));
  // A sphere's pieces lie 0.9 from its waypoint.
  const glm::vec3 firstPiece = p.markers->drawing()->transform().child(2)->position();  // after the two lines
  // The first sphere belongs to the second waypoint, at x = 10, since the first waypoint has none.
  EXPECT_NEAR(glm::length(firstPiece - glm::vec3(10, 0, 0)), 0.9f, 0.05f);
  // The markers are not waypoints.
  EXPECT_EQ(follow->path.size(), 3u);
  // The drawing exists at this point, so it must hang somewhere other than under the path root,
  // where its pieces would be collected as waypoints.
  EXPECT_EQ(p.root->transform().childCount(), 3u);

  engine::DebugView::paths = false;
  p.rt.runFrames(1);
  EXPECT_EQ(p.markers->drawing(), nullptr);
}

}  // namespace
