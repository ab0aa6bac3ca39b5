// Legacy clips: posing by normalised time, playing through with each wrap
// mode, and cross-fading by weight.
#include <gtest/gtest.h>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The arm rises from 0 to height in one second. With 0 in the second place the clip lasts until
// its last key, so lift clips are 1 s long.
LegacyClip lift(const std::string& name, float height, WrapMode wrap = WrapMode::Default) {
  AnimTrack arm;
  arm.path = "Arm";
  arm.position = {{0, {0, 0, 0}, Ease::Linear}, {1, {0, height, 0}, Ease::Linear}};
  return {name, 0, wrap, {arm}};
}

// The pose is constant, so in a mix armY depends on the weights alone. The only key is at 0, so
// the length of 1 is given outright.
LegacyClip hold(const std::string& name, float height) {
  AnimTrack arm;
  arm.path = "Arm";
  arm.position = {{0, {0, height, 0}, Ease::Linear}};
  return {name, 1, WrapMode::Loop, {arm}};
}

class Legacy : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    body = rt.createObject("Gorilla");
    arm = rt.createObject("Arm", &body->transform());
    anim = body->addComponent<LegacyAnimation>();
  }
  float armY() const { return arm->transform().localPosition().y; }
  Runtime rt;
  GameObject* body = nullptr;
  GameObject* arm = nullptr;
  LegacyAnimation* anim = nullptr;
};

TEST_F(Legacy, SettingANormalisedTimeAndSamplingPosesAtOnce) {
  anim->clips = {lift("Wave", 2), lift("Bow", -1)};
  EXPECT_EQ(anim->clipNames(), (std::vector<std::string>{"Wave", "Bow"}));

  // The way a pose stepper holds a clip still.
  LegacyClipState* wave = anim->state("Wave");
  ASSERT_NE(wave, nullptr);
  // Weight and enabled are set by hand because Play is not called; the clip needs both to have a
  // say in the pose.
  wave->weight = 1;
  wave->enabled = true;
  wave->speed = 0;
  // Height is 2, so the arm must stand at 2t. A time of exactly 1 has to give the end pose and not
  // wrap round to the start, and going back to 0 must work as well.
  for (float t : {0.5f, 1.f, 0.f}) {
    wave->setNormalizedTime(t);
    anim->Sample();
    EXPECT_NEAR(armY(), 2 * t, 1e-5f) << t;
  }
  wave->setNormalizedTime(0.25f);
  anim->Sample();
  rt.runFrames(10);
  EXPECT_NEAR(armY(), 0.5f, 1e-5f) << "speed 0 holds the pose through frames";
}

TEST_F(Legacy, WrapModesDecideWhatHappensAtTheEnd) {
  struct Case {
    WrapMode wrap;
    double after;
    bool playing;
    float y;
  } cases[] = {
      {WrapMode::Once, 1.25, false, 2.f},  // stops; its last pose stays
      {WrapMode::Loop, 1.25, true, 0.5f},
      {WrapMode::PingPong, 1.25, true, 1.5f},
      {WrapMode::ClampForever, 1.25, true, 2.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    anim->clips = {lift("Lift", 2, c.wrap)};
    // The arm goes back to 0 so that no case can pass on the pose left by the one before.
    arm->transform().setLocalPosition({0, 0, 0});
    ASSERT_TRUE(anim->Play("Lift"));
    rt.runFor(c.after);
    EXPECT_EQ(anim->isPlaying("Lift"), c.playing);
    // The arm moves about 0.033 a frame, so being one frame off is still accepted.
    EXPECT_NEAR(armY(), c.y, 0.05f);
    // All but the Once clip are still playing here and have to end before the clip list is
    // replaced.
    anim->Stop();
  }
  EXPECT_FALSE(anim->Play("Nope"));
}

TEST_F(Legacy, CrossFadeMixesByWeightAndQueuedClipsFollow) {
  anim->clips = {hold("Idle", 0), hold("Run", 4), lift("Jump", 1, WrapMode::Once)};
  anim->Play("Idle");
  rt.frame(1.0 / 60);
  anim->CrossFade("Run", 1.f);
  // Half way through the fade the weights are even: 0.5 x 0 + 0.5 x 4 = 2.
  rt.runFor(0.5);
  EXPECT_NEAR(armY(), 2.f, 0.1f);
  rt.runFor(0.6);
  EXPECT_FALSE(anim->isPlaying("Idle")) << "faded out, so stopped";
  EXPECT_NEAR(armY(), 4.f, 1e-4f);

  // Once lets Jump end by itself after 1 s, which is what the queued Idle waits for. Until then a
  // queued clip does not count as playing.
  anim->Play("Jump");
  anim->PlayQueued("Idle");
  EXPECT_FALSE(anim->isPlaying("Idle"));
  rt.runFor(1.1);
  EXPECT_TRUE(anim->isPlaying("Idle"));
  EXPECT_FALSE(anim->isPlaying("Jump"));
}

}  // namespace
