// The timeline player: playing through, skipping to the end the way the
// cutscene skip button does, signals, and time scale.
#include <gtest/gtest.h>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// One player drives four props and a camera. The listeners record into raised and stopped, so a
// test can check which signals came, in what order, and how often the timeline stopped.
class Timelines : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    GameObject* director = rt.createObject("Cutscene");
    // The order matters: the activation tracks below refer to props by index, and shown() reports
    // them in the same order.
    for (const char* name : {"Always", "Middle", "Props", "Banner"}) props.push_back(rt.createObject(name));
    cam = rt.createObject("Cam");
    tl = director->addComponent<TimelinePlayer>();
    // Nothing may start by itself; each test calls Play when it is ready.
    tl->playOnAwake = false;
    tl->duration = 4;
    tl->activationTracks = {
        {props[0], {{0, 4}}, ActivationEnd::Hold},      // on to the very end: stays on
        {props[1], {{1, 2}}, ActivationEnd::Hold},      // over before the end
        {props[2], {{0, 4}}, ActivationEnd::Inactive},  // switched off when done
        {props[3], {{1, 3}}, ActivationEnd::Revert},    // back to how it was
    };
    TransformTrack move;
    move.target = &cam->transform();
    // Eight units in four seconds is 2 units a second, so the camera's x is twice the timeline's
    // time.
    move.position = {{0, {0, 0, 0}, Ease::Linear}, {4, {8, 0, 0}, Ease::Linear}};
    tl->transformTracks = {move};
    for (float at : {1.f, 2.f, 3.f}) {
      TimelineSignal s;
      s.time = at;
      // Only the signal at 3 s is marked, so after a skip raised tells it apart from the two that
      // are passed over.
      s.fireWhenSkipped = at == 3.f;
      // The time is captured by value because the loop variable is gone by the time the signal is
      // raised.
      s.onSignal.addListener([this, at] { raised.push_back(at); });
      tl->signals.push_back(std::move(s));
    }
    tl->onStopped.addListener([this] { ++stopped; });
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (auto* p : props) out.push_back(p->activeSelf());
    return out;
  }
  Runtime rt;
  std::vector<GameObject*> props;
  GameObject* cam = nullptr;
  TimelinePlayer* tl = nullptr;
  std::vector<float> raised;
  int stopped = 0;
};

TEST_F(Timelines, PlayingThroughRaisesEachSignalOnceAndStopsOnce) {
  tl->Play();
  // All props start active, so the two false values show that Play already applied the tracks at
  // time 0, before any frame.
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false})) << "the tracks apply at once";
  rt.runFor(1.5);
  EXPECT_TRUE(tl->isPlaying());
  // At 1.5 s all four ranges cover the current time: 0 to 4, 1 to 2, 0 to 4 and 1 to 3.
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_NEAR(cam->transform().position().x, 3.f, 0.05f);

  // This makes 4.5 s, past the duration of 4. Banner's range ended at 3, so it is on again only
  // because Revert restores what it was before Play.
  rt.runFor(3.0);
  EXPECT_FALSE(tl->isPlaying());
  EXPECT_EQ(raised, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
  EXPECT_FLOAT_EQ(cam->transform().position().x, 8.f);
  EXPECT_EQ(tl->time(), 0.0) << "ready to play again";
}

TEST_F(Timelines, SkippingToTheEndLandsEveryTrackInItsEndStateAndStopsOnce) {
  tl->Play();
  rt.runFor(0.5);
  // The skip button: pause, move to the end, resume.
  tl->Pause();
  EXPECT_FALSE(tl->isPlaying());
  // Moving to the end does not stop the timeline; the next frame after Resume does. That is why
  // stopped is still 0 below.
  tl->timeToEnd();
  tl->Resume();
  EXPECT_EQ(stopped, 0);

  rt.frame(kFrameSeconds);
  EXPECT_FALSE(tl->isPlaying());
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
  EXPECT_FLOAT_EQ(cam->transform().position().x, 8.f);
  EXPECT_EQ(raised, (std::vector<float>{3})) << "only the signal marked to fire when skipped";

  rt.runFor(1.0);
  EXPECT_EQ(stopped, 1);
}

TEST_F(Timelines, ATimelineStandsAtTimeScaleZeroUnlessItRunsUnscaled) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled);
    // On the second pass the timeline from the first is still playing, so it is stopped before its
    // clock is changed.
    tl->Stop();
    tl->unscaledTime = unscaled;
    Time::setTimeScale(0);
    tl->Play();
    rt.runFrames(30);
    // Thirty frames are half a second, which counts only when the timeline runs unscaled.
    EXPECT_NEAR(tl->time(), unscaled ? 0.5 : 0.0, 1e-4);
    EXPECT_TRUE(tl->isPlaying());
    // The scale is global and would otherwise stay at 0 for whatever runs next.
    Time::setTimeScale(1);
  }
}

TEST_F(Timelines, StopRaisesOnStoppedButPauseDoesNot) {
  tl->Play();
  rt.runFor(0.5);
  tl->Pause();
  rt.runFor(1.0);
  EXPECT_NEAR(tl->time(), 0.5, 1e-4);
  EXPECT_EQ(stopped, 0);
  // Stopping a paused timeline still raises onStopped; only a timeline that is already stopped
  // keeps quiet.
  tl->Stop();
  EXPECT_EQ(stopped, 1);
  tl->Stop();
  EXPECT_EQ(stopped, 1) << "nothing left to stop";
}

}  // namespace
