// Rect layout: anchors, corner offsets, pivots and canvas scaling at more than
// one window size.
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace {

using namespace engine;
using uitest::UiScene;

// Accepts an error of 0.01 pixel on each edge, so rounded expectations such as 13.333 pass where
// the layout yields 40/3.
void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f);
  EXPECT_NEAR(r.min.y, min.y, 0.01f);
  EXPECT_NEAR(r.max.x, max.x, 0.01f);
  EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

struct LayoutCase {
  const char* what;
  glm::ivec2 window;
  // At 0 the scale comes from the window's width, at 1 from its height. The 1080x1080 row with 0
  // scales by 1080/1920 = 0.5625, so a box 540 units high is 303.75 pixels high and its top lies
  // at 1080 - 303.75 = 776.25.
  float match;  // canvas matchWidthOrHeight
  // Anchors are fractions of the parent's rectangle and offsets are canvas units added to them.
  // With anchor 1 and offset -220 on the 2400 wide window the left edge is 2400 - 220 = 2180.
  glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax;
  // Flipping y makes the upper edge the smaller value: corners at 20 and 120 units up on a 1080
  // high window become 1060 and 960.
  glm::vec2 pixelMin, pixelMax;  // expected window rectangle, y down
};

// Canvas units are y up from the bottom left; window pixels y down from the top left.
const LayoutCase kLayout[] = {
    {"bottom-left button, reference window",
     {1920, 1080},
     1,
     {0, 0},
     {0, 0},
     {20, 20},
     {220, 120},
     {20, 960},
     {220, 1060}},
    {"bottom-left button, 1280x720 scales by 2/3",
     {1280, 720},
     1,
     {0, 0},
     {0, 0},
     {20, 20},
     {220, 120},
     {13.333f, 640},
     {146.667f, 706.667f}},
    {"top-right button stays at the corner of a wide window",
     {2400, 1080},
     1,
     {1, 1},
     {1, 1},
     {-220, -120},
     {-20, -20},
     {2180, 20},
     {2380, 120}},
    {"centred 200x100, wide window",
     {2400, 1080},
     1,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {-100, -50},
     {100, 50},
     {1100, 490},
     {1300, 590}},
    {"stretched panel with margins, 1280x720",
     {1280, 720},
     1,
     {0, 0},
     {1, 1},
     {30, 30},
     {-30, -30},
     {20, 20},
     {1260, 700}},
    {"matching width on a tall window", {1080, 1080}, 0, {0, 0}, {0, 0}, {0, 0}, {960, 540}, {0, 776.25f}, {540, 1080}},
    {"right half strip, matching width", {960, 540}, 0, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {480, 0}, {960, 540}},
};

TEST(UiLayout, AnchorsAndOffsetsAtSeveralWindowSizes) {
  for (const LayoutCase& c : kLayout) {
    SCOPED_TRACE(c.what);
    // A scene per row keeps one row's box and window size out of the next.
    UiScene s;
    Screen::setSize(c.window.x, c.window.y);
    s.canvas->matchWidthOrHeight = c.match;
    GameObject* go = s.box("Box", c.offsetMin, c.offsetMax);
    auto* rt = go->getComponent<RectTransform>();
    // box() has stored zero anchors, so the row's own replace them here, before the rectangle is
    // asked for.
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    auto r = s.ui.rectOf(*go);
    // Guards the dereference below; a failure here ends the whole test, not just this row.
    ASSERT_TRUE(r.has_value());
    expectRect(*r, c.pixelMin, c.pixelMax);
  }
}

TEST(UiLayout, ChildrenFollowTheirParentAndItsScale) {
  UiScene s;
  Screen::setSize(1280, 720);
  s.canvas->matchWidthOrHeight = 1;  // 2/3 pixel per unit
  // In pixels the panel spans x 200 to 600 and, after the flip on a 720 high window, y 220 to 620.
  GameObject* panel = s.box("Panel", {300, 150}, {900, 750});
  GameObject* child = s.box("Close", {0, 0}, {0, 0}, panel);
  auto* rt = child->getComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = glm::vec2(1);  // the panel's top-right corner
  rt->offsetMin = {-60, -60};
  rt->offsetMax = {0, 0};
  // 60 units are 40 pixels, so the child runs 40 left and 40 down from the panel's corner at (600,
  // 220).
  expectRect(*s.ui.rectOf(*child), {560, 220}, {600, 260});

  // Scaling the panel to a half about its centre pulls the child in with it.
  panel->transform().setLocalScale({0.5f, 0.5f, 1});
  // The centre (400, 420) stays put while the side shrinks from 400 to 200 pixels.
  expectRect(*s.ui.rectOf(*panel), {300, 320}, {500, 520});
  // The child halves too, from 40 to 20 pixels, and keeps to the panel's new corner at (500, 320).
  expectRect(*s.ui.rectOf(*child), {480, 320}, {500, 340});

  // An object without a RectTransform fills its parent.
  GameObject* plain = s.rt.createObject("Plain", &panel->transform());
  EXPECT_EQ(*s.ui.rectOf(*plain), *s.ui.rectOf(*panel));
}

TEST(UiLayout, SizeAndPositionSettersKeepThePivotAndSize) {
  // No object or canvas is needed here: the setters work on the offsets and the pivot alone.
  RectTransform rt;
  rt.pivot = {0, 1};  // top-left corner
  rt.offsetMin = {10, -50};
  rt.offsetMax = {110, 0};
  // The pivot's edges hold still, left at 10 and top at 0, so the growth goes right to 10 + 300
  // and down to 0 - 200.
  rt.setSizeDelta({300, 200});
  EXPECT_EQ(rt.offsetMin, glm::vec2(10, -200));
  EXPECT_EQ(rt.offsetMax, glm::vec2(310, 0));
  // Moves the pivot point itself to (-5, 5). The bottom edge follows at 5 - 200 = -195, with the
  // size unchanged.
  rt.setAnchoredPosition({-5, 5});
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(300, 200));
  EXPECT_EQ(rt.offsetMin, glm::vec2(-5, -195));
}

TEST(UiLayout, CanvasScaleBlendsWidthAndHeight) {
  Canvas c;
  c.matchWidthOrHeight = 0;
  // The width is twice the reference (3840/1920) and the height equal to it (1080/1080), so the
  // two ends of the blend are 2 and 1.
  EXPECT_FLOAT_EQ(c.scaleFor({3840, 1080}), 2.f);
  c.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(c.scaleFor({3840, 1080}), 1.f);
  c.matchWidthOrHeight = 0.5f;  // halfway on a log scale
  // The log blend gives the square root of 2 x 1, about 1.414, where a plain average would give
  // 1.5.
  EXPECT_NEAR(c.scaleFor({3840, 1080}), std::sqrt(2.f), 1e-5f);
  // With screen scaling off, the window size drops out and scaleFactor is the answer as it stands.
  c.scaleWithScreenSize = false;
  c.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(c.scaleFor({3840, 1080}), 1.5f);
}

TEST(UiLayout, HiddenObjectsHaveNoRectangle) {
  UiScene s;
  GameObject* panel = s.box("Panel", {0, 0}, {500, 500});
  GameObject* inner = s.box("Inner", {10, 10}, {20, 20}, panel);
  EXPECT_TRUE(s.ui.inView(*inner));
  panel->setActive(false);
  EXPECT_FALSE(s.ui.inView(*inner));
  // The panel comes back first, so that the disabled canvas is the one thing left to hide the
  // inner box.
  panel->setActive(true);
  s.canvas->setEnabled(false);
  EXPECT_FALSE(s.ui.inView(*inner));
  // Objects outside every canvas are not interface.
  GameObject* loose = s.rt.createObject("Loose");
  EXPECT_FALSE(s.ui.inView(*loose));
}

}  // namespace
