// Play state of audio sources on the silent device: lengths, pitch, loops,
// pauses, switching off, the play record, and clip fields in scene files.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

AudioClipPtr clipOf(const std::string& name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->rate = 1000;
  c->samples.assign(static_cast<size_t>(seconds * 1000 + 0.5f), 0.25f);
  return c;
}

class Sources : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    go = rt.createObject("Speaker");
    src = go->addComponent<AudioSource>();
    // Turned off here so that a test which wants playOnAwake has to ask for it.
    src->playOnAwake = false;
  }
  Runtime rt;
  GameObject* go = nullptr;
  AudioSource* src = nullptr;
  AudioClipPtr half = clipOf("half", 0.5f);
};

TEST_F(Sources, ANonLoopingSoundEndsAfterItsLengthOverPitch) {
  struct Case {
    bool oneShot;
    float pitch;
    // The expected length is the clip's 0.5 s divided by the pitch: 0.25 s at pitch 2, 1.0 s at
    // pitch 0.5.
    double seconds;
  } cases[] = {{true, 1, 0.5}, {false, 1, 0.5}, {false, 2, 0.25}, {true, 0.5f, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.oneShot ? "one-shot" : "main clip") << " at pitch " << c.pitch);
    src->pitch = c.pitch;
    if (c.oneShot) {
      src->PlayOneShot(half);
    } else {
      src->clip = half;
      src->Play();
    }
    // Stops two frames short of the expected end, and the next run goes one frame past it, so
    // rounding to whole frames cannot upset either check.
    rt.runFor(c.seconds - 2 * kFrameSeconds);
    EXPECT_TRUE(src->isPlaying());
    rt.runFor(3 * kFrameSeconds);
    EXPECT_FALSE(src->isPlaying());
    // Leaves no main clip behind for a one-shot case that follows.
    src->clip = nullptr;
  }
}

TEST_F(Sources, ALoopKeepsPlayingUntilStopped) {
  src->clip = half;
  src->loop = true;
  src->Play();
  // 3.1 s over a 0.5 s loop is six full rounds and 0.1 s, so time() has to give the place within
  // the clip, not the total time played.
  rt.runFor(3.1);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.1, 0.02);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  const auto& log = AudioLog::entries();
  // Only the start and the stop are recorded; the six times the loop wraps round add no entries.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].event, AudioEvent::Play);
  EXPECT_EQ(log[1].event, AudioEvent::Stop);
  EXPECT_EQ(log[1].source, "Speaker");
  // The tolerance of 0.02 s is a little more than one frame, because the run ends on a whole
  // frame.
  EXPECT_NEAR(log[1].time, 3.1, 0.02);
}

TEST_F(Sources, TheListenerPauseHoldsEverySoundAndReleasesItWhereItStood) {
  auto* menu = go->addComponent<AudioSource>();
  menu->playOnAwake = false;
  // Both sources sit on one object, so only this flag decides which of them the listener's pause
  // holds.
  menu->ignoreListenerPause = true;
  src->clip = half;
  src->Play();
  menu->PlayOneShot(half);
  rt.runFor(0.25);

  AudioListener::setPause(true);
  // Both sounds have 0.25 s left at this point. Two seconds would end either of them if it ran on,
  // which is what happens to the menu source.
  rt.runFor(2.0);
  EXPECT_TRUE(src->isPlaying()) << "held, not ended";
  EXPECT_NEAR(src->time(), 0.25, 1e-3);
  EXPECT_FALSE(menu->isPlaying()) << "a source that ignores the pause runs on";

  AudioListener::setPause(false);
  // The held clip still has its second 0.25 s to play after the release, and the two runs close in
  // on that end from both sides.
  rt.runFor(0.25 - 2 * kFrameSeconds);
  EXPECT_TRUE(src->isPlaying());
  rt.runFor(3 * kFrameSeconds);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Sources, SoundsRunOnTheFrameClockWhateverTheTimeScale) {
  // Pause screens stop time and hold sound with the listener, not the scale.
  Time::setTimeScale(0);
  src->PlayOneShot(half);
  // Half a second is 30 frames, so the sound still plays after 29 and has ended after 31, even
  // with game time standing still.
  rt.runFrames(29);
  EXPECT_TRUE(src->isPlaying());
  rt.runFrames(2);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Sources, InterfaceSoundsInARowAreAllRecordedAndANewPlayCutsTheLast) {
  auto click = clipOf("click", 0.1f), chime = clipOf("chime", 0.3f);
  // Moves the clock off zero, so the times in the record show the moment of the play and not a
  // default.
  rt.runFor(1.0);
  src->clip = click;
  src->Play();
  src->clip = chime;
  src->Play();
  // One-shots sound on top of the main clip; unlike a second Play they replace nothing.
  src->PlayOneShot(click);
  src->PlayOneShot(click, 0.5f);

  auto log = AudioLog::entries();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].clip, "click");
  EXPECT_EQ(log[1].clip, "chime");
  EXPECT_EQ(log[2].event, AudioEvent::OneShot);
  EXPECT_EQ(log[3].event, AudioEvent::OneShot);
  EXPECT_NEAR(log[0].time, 1.0, 1e-6);
  EXPECT_EQ(AudioLog::format(log[1]), "1.000 Speaker play chime");

  // Four plays leave three voices, because the chime took the place of the first click.
  EXPECT_EQ(rt.system<AudioSystem>().voices().size(), 3u) << "one main clip and two one-shots";
  // 0.2 s is past the click's 0.1 s but short of the chime's 0.3 s, so the one voice left must be
  // the chime.
  rt.runFor(0.2);
  EXPECT_TRUE(src->isPlaying()) << "the chime replaced the click";
  EXPECT_EQ(rt.system<AudioSystem>().voices().size(), 1u);
}

TEST_F(Sources, SwitchingOffStopsAndSwitchingOnPlaysOnAwake) {
  src->clip = half;
  src->playOnAwake = true;
  go->setActive(false);
  // This refused play must also stay out of the record, or the count of two entries further down
  // would be three.
  src->Play();
  EXPECT_FALSE(src->isPlaying()) << "a source that is off does not play";

  go->setActive(true);
  EXPECT_TRUE(src->isPlaying());
  rt.runFor(0.1);
  src->setEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  // The two entries are the play that came with switching the object on and the stop that came
  // with disabling the component.
  ASSERT_EQ(AudioLog::ofClip("half").size(), 2u);
  EXPECT_EQ(AudioLog::ofClip("half")[1].event, AudioEvent::Stop);
}

TEST_F(Sources, PauseAndJumpsMoveOnlyTheMainClip) {
  src->clip = half;
  src->Play();
  rt.runFor(0.1);
  src->Pause();
  // A source paused by its own Pause reports that it is not playing, while one held by the
  // listener's pause still reports that it is.
  EXPECT_FALSE(src->isPlaying());
  // Twice the clip's whole length, so a position that crept on during the pause would show in the
  // next check.
  rt.runFor(1.0);
  src->UnPause();
  EXPECT_NEAR(src->time(), 0.1, 1e-3);
  // The jump leaves 0.05 s of the clip, which the following 0.1 s outruns.
  src->setTime(0.45f);
  rt.runFor(0.1);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSceneFiles, ClipFieldsNameClipsAndUnknownNamesAreErrors) {
  Runtime rt;
  auto good = json::parse(R"({"objects": [{"name": "Horn", "components": [
      {"type": "AudioSource", "clip": "horn", "volume": 0.5, "loop": true, "playOnAwake": false}]}]})");
  BuiltTree t = buildScene(good, "horn.scene.json");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty error list.
  ASSERT_TRUE(t.ok()) << t.errors.front();
  auto* src = t.roots[0]->getComponent<AudioSource>();
  ASSERT_TRUE(src->clip);
  EXPECT_EQ(src->clip->name, "horn");
  EXPECT_GT(src->clip->length(), 0.f);

  // The clip name is misspelt on purpose; the error has to give both the field and the name that
  // was not found.
  auto bad = json::parse(R"({"objects": [{"name": "Horn", "components": [{"type": "AudioSource", "clip": "hron"}]}]})");
  BuiltTree b = buildScene(bad, "bad.scene.json");
  ASSERT_FALSE(b.ok());
  EXPECT_NE(b.errors.front().find("clip"), std::string::npos) << b.errors.front();
  EXPECT_NE(b.errors.front().find("hron"), std::string::npos) << b.errors.front();
}

}  // namespace
