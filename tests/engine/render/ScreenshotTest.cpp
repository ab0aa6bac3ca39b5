// A real frame: a fixture scene built in code (ground, a red box to the right
// of a camera looking down +Z, an interface panel with a label) rendered
// through GL into a PNG, then read back and checked.
//
// Regenerate the picture to look at it:
//   SCREENSHOT_OUT=/tmp/fixture.png build/release/tests/engine/render/test_engine_render_gl
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb/stb_image.h>

#include "GlTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Builds a small lit scene with an interface panel, renders it through GL to a PNG and checks the
// decoded pixels. The scene exists only as objects in the runtime, so buildFixture must run before
// renderScreenshot, which is given just a path and a size. The checks count pixels by colour and
// region instead of comparing with a stored picture, so the colours and positions set here and the
// thresholds in the test have to change together.
void buildFixture(Runtime& rt) {
  GameObject* cam = rt.createObject("Camera");
  cam->transform().setPosition({0, 2, -8});
  cam->transform().setEulerAngles({8, 0, 0});
  cam->addComponent<Camera>();
  GameObject* sun = rt.createObject("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->addComponent<Light>();
  rt.createObject("World")->addComponent<RenderSettings>();

  GameObject* ground = rt.createObject("Ground");
  auto* g = ground->addComponent<MeshRenderer>();
  g->mesh = PrimitiveMesh::Plane;
  g->color = {0.35f, 0.55f, 0.3f, 1};
  ground->transform().setLocalScale({4, 1, 4});

  GameObject* box = rt.createObject("Crate");
  // With a size of 2 and its centre at y = 1, the crate stands exactly on the ground plane at y =
  // 0.
  box->transform().setPosition({3, 1, 2});
  box->transform().setEulerAngles({0, 30, 0});
  box->transform().setLocalScale({2, 2, 2});
  box->addComponent<MeshRenderer>()->color = {0.9f, 0.1f, 0.1f, 1};

  GameObject* canvas = rt.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* panel = rt.createObject("Panel", &canvas->transform());
  auto* pr = panel->addComponent<RectTransform>();
  pr->anchorMin = pr->anchorMax = {0, 1};  // top left
  // Both anchors are the same corner point, so the offsets alone set the size: 700 - 40 = 660 wide
  // and 300 - 40 = 260 tall.
  pr->offsetMin = {40, -300};
  pr->offsetMax = {700, -40};
  panel->addComponent<Image>()->color = {0.1f, 0.12f, 0.2f, 0.9f};
  GameObject* label = rt.createObject("Label", &panel->transform());
  label->addComponent<RectTransform>()->fillParent();
  auto* t = label->addComponent<Text>();
  t->text = "Level 1\nDeliver the cars";
  t->fontSize = 64;
}

TEST(Screenshot, FixtureSceneRendersARealPicture) {
  rendertest::prepareGl();
  Runtime rt;
  buildFixture(rt);
  const char* out = std::getenv("SCREENSHOT_OUT");
  const std::string path = out ? out : (std::filesystem::temp_directory_path() / "truckgame_fixture.png").string();
  constexpr int W = 640, H = 360;
  std::string error;
  const ScreenshotResult r = renderScreenshot(path, W, H, &error);
  // A missing driver is kept apart from other failures: it may skip the test, while a failed
  // render or write always fails it.
  if (r == ScreenshotResult::NoGl) {
    if (rendertest::glRequired()) FAIL() << "no GL driver could be opened: " << error;
    GTEST_SKIP() << "no GL driver could be opened: " << error;
  }
  ASSERT_EQ(r, ScreenshotResult::Written) << error;

  int w = 0, h = 0, n = 0;
  // The last argument forces three channels whatever the file holds, which is why at() can step by
  // 3 and ignore n.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << "the PNG cannot be read back";
  EXPECT_EQ(w, W);
  EXPECT_EQ(h, H);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
  bool varied = false;
  long redCount = 0, redX = 0, ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = at(x, y);
      // The first pixel is the reference; one pixel that differs from it in any channel is enough.
      varied |= p[0] != px[0] || p[1] != px[1] || p[2] != px[2];
      if (p[0] > 120 && p[1] < 70 && p[2] < 70) {
        ++redCount;
        redX += x;
      }
      // Light label pixels inside the panel (top left: 1/3 of the width, 1/5 of the height down).
      if (x > 20 && x < 230 && y > 20 && y < 110 && p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
    }
  // Freed before the assertions below, because a failing ASSERT returns from the test at once.
  stbi_image_free(px);
  EXPECT_TRUE(varied) << "a single colour";
  ASSERT_GT(redCount, 200) << "the box is not in the picture";
  // The mean x of the red pixels. The ASSERT on redCount above also keeps this from dividing by
  // zero.
  EXPECT_GT(redX / redCount, W / 2) << "the box at +X must be on the right half";
  EXPECT_GT(ink, 30) << "the label's text is missing";
}

}  // namespace
