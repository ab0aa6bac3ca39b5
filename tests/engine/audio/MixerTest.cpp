// The mixer behind the SDL device, and the device itself on SDL's dummy
// driver, including the fall-back to silence when no device opens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// With every sample equal, the level heard does not depend on where in the clip the mixer reads,
// so a test can compare it with the value times the gain.
AudioClipPtr constant(float value, size_t frames, int rate) {
  auto c = std::make_shared<AudioClip>();
  c->name = "dc";
  c->rate = rate;
  c->samples.assign(frames, value);
  return c;
}

VoiceState voice(uint64_t id, AudioClipPtr clip, float gain = 1, float pitch = 1, bool loop = false) {
  VoiceState v;
  v.id = id;
  v.clip = std::move(clip);
  v.gain = gain;
  v.pitch = pitch;
  v.loop = loop;
  // Marks the voice as a fresh play. A test that syncs the same id again to carry on, rather than
  // start over, has to clear this.
  v.restarted = true;
  return v;
}

// How many leading stereo frames carry sound, and the left value of the first.
std::pair<int, float> heard(Mixer& m, int frames) {
  // Frames are interleaved as left and right, hence two floats for each; frame n has its left
  // value at 2 * n. At least one frame must be asked for, because out[0] is read at the end.
  std::vector<float> out(2 * static_cast<size_t>(frames));
  m.render(out.data(), frames);
  int n = 0;
  while (n < frames && out[2 * n] != 0.f) {
    EXPECT_EQ(out[2 * n], out[2 * n + 1]) << "mono clips sound the same on both sides";
    ++n;
  }
  return {n, out[0]};
}

TEST(Mixer, GainPitchLoopHoldAndEndsShapeWhatIsHeard) {
  const int rate = 1000;
  struct Case {
    const char* what;
    VoiceState v;
    int frames;
    float level;
  } cases[] = {
      {"half gain, to its end", voice(1, constant(0.8f, 100, rate), 0.5f), 100, 0.4f},
      {"double pitch ends in half the frames", voice(2, constant(0.8f, 100, rate), 1, 2), 50, 0.8f},
      {"a clip at half the output rate lasts twice as long", voice(3, constant(0.8f, 100, rate / 2)), 200, 0.8f},
      {"a loop fills the whole buffer", voice(4, constant(0.8f, 100, rate), 1, 1, true), 300, 0.8f},
  };
  // 100 samples last 50 frames at double pitch, and 200 frames when the clip's rate is 500 against
  // an output of 1000. All cases render 300 frames, so a sound that ends does so inside the buffer
  // and only the loop fills it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new mixer for each case, so no voice from the case before can add to the level.
    Mixer m(rate);
    m.sync({c.v});
    auto [n, level] = heard(m, 300);
    EXPECT_EQ(n, c.frames);
    EXPECT_FLOAT_EQ(level, c.level);
  }

  Mixer m(rate);
  VoiceState held = voice(5, constant(0.8f, 100, rate));
  held.held = true;
  m.sync({held});
  EXPECT_EQ(heard(m, 50).first, 0) << "held";
  held.held = false;
  // The same id returns with the hold lifted and no restart, which is a voice going on rather than
  // a new play.
  held.restarted = false;
  m.sync({held});
  EXPECT_EQ(heard(m, 50).first, 50) << "released where it stood";
  // sync takes the full set of voices, so one that is not in the list is dropped. Only 50 of the
  // clip's 100 frames have been heard, so the silence that follows does not come from the clip's
  // end.
  m.sync({});
  EXPECT_EQ(heard(m, 50).first, 0) << "dropped by the game";
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, VoicesAddUpAndTheSumIsClamped) {
  Mixer m(1000);
  m.sync({voice(1, constant(0.25f, 10, 1000)), voice(2, constant(0.5f, 10, 1000))});
  EXPECT_FLOAT_EQ(heard(m, 10).second, 0.75f);
  // Voices 1 and 2 go because they are not in this list. The new pair adds up to 1.8, which is
  // held to 1.
  m.sync({voice(3, constant(0.9f, 10, 1000)), voice(4, constant(0.9f, 10, 1000))});
  EXPECT_FLOAT_EQ(heard(m, 10).second, 1.f);
}

class SdlDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    const char* d = std::getenv("SDL_AUDIODRIVER");
    // getenv gives null for a variable that is not set, and a std::string cannot be built from
    // null. The text is copied because a later setenv may invalidate the pointer.
    savedDriver = d ? d : "";
  }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    // The output choice is static and would otherwise carry over into the tests that run next.
    AudioSystem::setOutput(AudioOutput::Silent);
  }
  std::string savedDriver;
};

TEST_F(SdlDevice, OpensOnTheDummyDriverAndTakesVoices) {
  // Has to come before open, which picks the driver by this variable.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto dev = SdlAudioDevice::open(&error);
  ASSERT_TRUE(dev) << error;
  EXPECT_EQ(dev->name(), "sdl:dummy");
  dev->submit({voice(1, constant(0.5f, 4410, 44100))});
  // An empty list takes the voice back while its 0.1 s clip may still be sounding.
  dev->submit({});
}

TEST_F(SdlDevice, WhenNoDeviceOpensTheGameSaysSoOnceAndPlaysOnSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSystem::setOutput(AudioOutput::Sdl);
  // Two runtimes in turn show that the report is made once for the process and not once for each
  // game.
  for (int run = 0; run < 2; ++run) {
    Runtime rt;
    auto* src = rt.createObject("Horn")->addComponent<AudioSource>();
    // The clip lasts 0.1 s: it still plays after two frames and has ended after another 0.1 s, so
    // silent playback keeps real lengths.
    src->PlayOneShot(constant(0.5f, 100, 1000));
    rt.runFrames(2);
    EXPECT_EQ(rt.system<AudioSystem>().device().name(), "silent");
    EXPECT_TRUE(src->isPlaying());
    rt.runFor(0.1);
    EXPECT_FALSE(src->isPlaying());
  }
  size_t reports = 0;
  for (const auto& l : Log::lines()) reports += l.text.find("no sound device") != std::string::npos;
  EXPECT_EQ(reports, 1u);
}

}  // namespace
