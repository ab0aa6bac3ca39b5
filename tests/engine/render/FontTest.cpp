// Text layout: wrapping at the box's width and alignment inside it.
#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace {

using namespace engine;

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Font, WrapsAtTheBoxWidthAndAligns) {
  Font font;
  ASSERT_TRUE(font.load(kFont));
  const float one = font.lineWidth(U"Deliver", 40);
  EXPECT_GT(one, 0);
  // Wide enough for everything, for two words a line, or for less than a word.
  EXPECT_EQ(font.wrap(U"Deliver the cars", 40, 10000).size(), 1u);
  EXPECT_EQ(font.wrap(U"Deliver the cars\nnow", 40, 10000).size(), 2u);
  const auto narrow = font.wrap(U"Deliver the cars", 40, font.lineWidth(U"Deliver the", 40) + 1);
  ASSERT_EQ(narrow.size(), 2u);
  EXPECT_EQ(narrow[0], U"Deliver the");
  EXPECT_EQ(font.wrap(U"Deliver", 40, one / 2).size(), 1u) << "a word longer than the box stays whole";

  UiTextRun run;
  run.min = {100, 100};
  run.max = {700, 300};
  run.text = "Level 5";
  run.sizePx = 40;
  struct Case {
    UiTextAlign align;
    float left, right;  // expected ink edges, within a few pixels
  };
  const float w = font.lineWidth(U"Level 5", 40);
  const Case cases[] = {{UiTextAlign::Left, 100, 100 + w},
                        {UiTextAlign::Center, 400 - w / 2, 400 + w / 2},
                        {UiTextAlign::Right, 700 - w, 700}};
  for (const Case& c : cases) {
    run.align = c.align;
    std::vector<GlyphQuad> quads;
    font.layout(run, quads);
    ASSERT_EQ(quads.size(), 6u);  // the space has no ink
    EXPECT_NEAR(quads.front().min.x, c.left, 5);
    EXPECT_NEAR(quads.back().max.x, c.right, 5);
    // Centred vertically by default.
    EXPECT_NEAR((quads.front().min.y + quads.front().max.y) / 2, 200, 12);
  }
  // Characters outside the atlas draw as a question mark rather than nothing.
  run.text = "\xe4\xb8\xad";  // a CJK character
  std::vector<GlyphQuad> quads;
  font.layout(run, quads);
  EXPECT_EQ(quads.size(), 1u);
}

}  // namespace
