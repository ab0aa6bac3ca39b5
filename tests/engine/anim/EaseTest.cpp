// Ease curves by number, and tweens in game time.
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(Ease, CurvesGiveTheirKnownValues) {
  struct Case {
    int number;
    // The values follow from the curve formulas. InCubic at 0.5 is 0.5 cubed, 0.125; InOutCubic at
    // 0.25 is 4 x 0.25 cubed, 0.0625.
    float t, value;
  } cases[] = {
      {1, 0.5f, 0.5f},         // Linear
      {0, 0.5f, 0.75f},        // Unset eases like out-quad
      {5, 0.5f, 0.25f},        // InQuad
      {6, 0.5f, 0.75f},        // OutQuad
      {8, 0.5f, 0.125f},       // InCubic
      {10, 0.25f, 0.0625f},    // InOutCubic, first half
      {2, 0.5f, 0.2928932f},   // InSine
      {3, 0.5f, 0.7071068f},   // OutSine
      {17, 0.5f, 0.03125f},    // InExpo
      {20, 0.5f, 0.1339746f},  // InCirc
      {24, 0.5f, 1.015625f},   // OutElastic overshoots
      {27, 0.5f, 1.0876975f},  // OutBack overshoots
      {30, 0.5f, 0.765625f},   // OutBounce
      {16, 0.5f, 0.5f},        // InOutQuint
      {99, 0.3f, 0.3f},        // not a curve: linear
      {5, -1.f, 0.f},          // t is clamped
      {5, 2.f, 1.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.number, c.t), c.value, 1e-5f) << "ease " << c.number << " at " << c.t;

  // Even the curves that overshoot on the way must start at 0 and end at 1, or a tween would jump
  // at its start or miss its target.
  for (int k = 0; k <= 31; ++k) {
    EXPECT_NEAR(ease(k, 0), 0.f, 1e-5f) << k;
    EXPECT_NEAR(ease(k, 1), 1.f, 1e-5f) << k;
  }
  // The enum values are the same numbers as in the table above, so renumbering Ease would break
  // both checks.
  EXPECT_STREQ(easeName(Ease(6)), "OutQuad");
  EXPECT_STREQ(easeName(Ease(23)), "InElastic");
  EXPECT_STREQ(easeName(Ease(31)), "InOutBounce");
}

class Tweens : public ::testing::Test {
 protected:
  Runtime rt;
  // This initialiser uses rt, so rt must stay declared before it: members are initialised in order
  // of declaration.
  GameObject* box = rt.createObject("Box");
};

TEST_F(Tweens, AMoveFollowsItsEaseInGameTimeAndCompletesOnce) {
  box->transform().setPosition({0, 0, 0});
  int done = 0;
  // OutQuad at half time gives 1 - 0.5 x 0.5 = 0.75, and 0.75 of the 4 units is the 3 expected
  // below.
  Tween::move(box->transform(), {4, 0, 0}, 1.f, Ease::OutQuad).onComplete([&] { ++done; });
  rt.runFor(0.5);
  EXPECT_NEAR(box->transform().position().x, 3.f, 1e-3f);

  // The time scale is global, so it has to be put back to 1 before the tween can go on.
  Time::setTimeScale(0);
  rt.runFrames(30);
  EXPECT_NEAR(box->transform().position().x, 3.f, 1e-3f) << "game time stands still";
  Time::setTimeScale(1);

  // The frame times add up to about one second here and may fall just short, hence the tolerance.
  // After another half second the position must be exact and the callback must still have run only
  // once.
  rt.runFor(0.5);
  EXPECT_NEAR(box->transform().position().x, 4.f, 1e-3f);
  rt.runFor(0.5);
  EXPECT_FLOAT_EQ(box->transform().position().x, 4.f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tween::running(), 0u);
}

TEST_F(Tweens, ValueTweensDieWithTheirOwnerAndUnscaledOnesIgnoreTheTimeScale) {
  // Starting at -1 shows that the setter really ran: a becomes 0 only if the tween applies its
  // first value at time scale 0.
  float a = -1, b = -1;
  Tween::value(
      0, 10, 1.f, Ease::Linear, [&](float v) { a = v; }, box);
  // Thirty frames make 0.5 s of unscaled time, half way from 0 to 10, so b reaches 5 while a stays
  // at 0.
  Tween::value(0, 10, 1.f, Ease::Linear, [&](float v) { b = v; }).setUnscaled();
  Time::setTimeScale(0);
  rt.runFrames(30);
  EXPECT_FLOAT_EQ(a, 0.f);
  EXPECT_NEAR(b, 5.f, 1e-3f);

  Time::setTimeScale(1);
  // Had the first tween outlived box, the quarter second at normal scale would have moved a to
  // 2.5.
  rt.destroyImmediate(box);
  rt.runFor(0.25);
  EXPECT_FLOAT_EQ(a, 0.f) << "its owner is gone";
}

TEST_F(Tweens, YoyoLoopsComeBackAndKillingCanCompleteAtTheEnd) {
  box->transform().setLocalPosition({0, 0, 0});
  int done = 0;
  // Two yoyo loops of 0.5 s each go up to 2 and back to 0. The callback belongs to the whole
  // tween, not to each loop, so done ends at 1.
  Tween::moveLocal(box->transform(), {0, 2, 0}, 0.5f, Ease::Linear).setLoops(2, true).onComplete([&] { ++done; });
  rt.runFor(0.5);
  // The box moves about 0.07 a frame, so the tolerance of 0.1 allows a frame on either side of the
  // turn.
  EXPECT_NEAR(box->transform().localPosition().y, 2.f, 0.1f);
  rt.runFor(0.5 + 2.0 / 60);
  EXPECT_FLOAT_EQ(box->transform().localPosition().y, 0.f);
  EXPECT_EQ(done, 1);

  // After 1 s of 10, InQuad has only reached 8 x 0.01 = 0.08, so the 8 at the end can only come
  // from kill(true) applying the final value.
  auto h = Tween::moveLocal(box->transform(), {0, 0, 8}, 10.f, Ease::InQuad);
  rt.runFor(1.0);
  h.kill(true);
  EXPECT_FALSE(h.active());
  EXPECT_FLOAT_EQ(box->transform().localPosition().z, 8.f);
}

}  // namespace
