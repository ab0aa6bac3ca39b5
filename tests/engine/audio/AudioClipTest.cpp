// Clips: the generated sounds, WAV files, and the library that prefers a
// file in the asset folder over the generated sound of the same name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/GeneratedSounds.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(GeneratedSounds, EveryNamedSoundIsAudibleUnclippedAndLoopsWithoutAClick) {
  // These sounds are meant to repeat, so they alone get the seam check below.
  const std::vector<std::string> loops = {"engine_loop", "siren", "reverse_beeper", "menu_music"};
  ASSERT_FALSE(generatedSoundNames().empty());
  // The loop over generatedSoundNames() cannot notice a name missing from that list, so ui0 to
  // ui10 are asked for one by one.
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(generateSound("ui" + std::to_string(i))) << "ui" << i;

  for (const auto& name : generatedSoundNames()) {
    SCOPED_TRACE(name);
    AudioClipPtr c = generateSound(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, name);
    // This has to be an ASSERT: front() and back() below need at least one sample.
    ASSERT_GT(c->frames(), 100u);
    float peak = 0, biggestStep = 0;
    for (size_t i = 0; i < c->frames(); ++i) {
      ASSERT_TRUE(std::isfinite(c->samples[i]));
      peak = std::max(peak, std::abs(c->samples[i]));
      // The largest jump between neighbouring samples is the measure for the loop point.
      if (i > 0) biggestStep = std::max(biggestStep, std::abs(c->samples[i] - c->samples[i - 1]));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.9f);
    if (std::find(loops.begin(), loops.end(), name) != loops.end()) {
      // When a loop repeats, the last sample is followed by the first. A jump no bigger than those
      // already in the clip, with 5% to spare, does not stand out as a click.
      const float seam = std::abs(c->samples.front() - c->samples.back());
      EXPECT_LE(seam, biggestStep * 1.05f) << "the loop point jumps further than any step inside the clip";
    }
  }
}

// A 16-bit stereo WAV file with the same ramp on both channels.
void writeWav(const fs::path& path, int rate, const std::vector<int16_t>& mono) {
  std::ofstream f(path, std::ios::binary);
  // The bytes go out in the machine's own order. WAV fields are little-endian, so this helper
  // relies on a little-endian machine.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // Each value takes four bytes: two channels of two bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 4);
  f.write("RIFF", 4);
  // The RIFF size counts everything after itself: 4 for WAVE, 8 + 16 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM, and the next field is the channel count.
  u16(1);
  u16(2);
  u32(static_cast<uint32_t>(rate));
  // Bytes a second: at 22050 Hz that is 22050 x 4 = 88200.
  u32(static_cast<uint32_t>(rate * 4));
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  // Both channels carry the same value, so mixing them down to mono should give back the original
  // sample.
  for (int16_t s : mono) {
    u16(static_cast<uint16_t>(s));
    u16(static_cast<uint16_t>(s));
  }
}

class ClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    savedRoot = Assets::root();
    // The seed and the fixture's address go into the name to keep test runs at the same time out
    // of each other's folder.
    dir = fs::temp_directory_path() /
          ("truckgame-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir / "audio");
    Assets::setRoot(dir.string());
    // Clips already loaded under the previous root would otherwise still be served by name.
    // TearDown clears the cache again for the same reason.
    AudioClips::clearCache();
  }
  void TearDown() override {
    Assets::setRoot(savedRoot);
    AudioClips::clearCache();
    fs::remove_all(dir);
  }
  std::string savedRoot;
  fs::path dir;
};

TEST_F(ClipFiles, AWavFileIsReadAsMonoFloatAtItsOwnRate) {
  std::vector<int16_t> ramp;
  // The ramp climbs from -15000 to 14700 in steps of 300 and starts over every 100 samples. 2205
  // samples at 22050 Hz last 0.1 s.
  for (int i = 0; i < 2205; ++i) ramp.push_back(static_cast<int16_t>((i % 100) * 300 - 15000));
  writeWav(dir / "ramp.wav", 22050, ramp);

  std::string error;
  AudioClipPtr c = loadWav((dir / "ramp.wav").string(), "ramp", &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->rate, 22050);
  ASSERT_EQ(c->frames(), ramp.size());
  EXPECT_NEAR(c->length(), 0.1f, 1e-6f);
  // The start, a point inside and the last sample are compared. Sample 57 is 57 x 300 - 15000 =
  // 2100, which is about 0.064 as a float.
  for (size_t i : {size_t(0), size_t(57), size_t(2204)}) EXPECT_NEAR(c->samples[i], ramp[i] / 32768.f, 1e-3f) << i;

  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before it is loaded.
  std::ofstream(dir / "junk.wav") << "not a wave file";
  EXPECT_FALSE(loadWav((dir / "junk.wav").string(), "junk", &error));
  EXPECT_NE(error.find("junk.wav"), std::string::npos);
}

TEST_F(ClipFiles, AFileInTheAssetFolderWinsOverTheGeneratedSoundAndABadOneFallsBack) {
  // The rate of 8000 tells the file from the generated sound, which has 44100. 800 frames at that
  // rate last 0.1 s.
  writeWav(dir / "audio" / "ui0.wav", 8000, std::vector<int16_t>(800, 1000));
  std::ofstream(dir / "audio" / "ui1.wav") << "broken";

  AudioClipPtr fromFile = AudioClips::get("ui0");
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->rate, 8000);
  EXPECT_NEAR(fromFile->length(), 0.1f, 1e-6f);

  // The unreadable file is reported as an error, but the caller still gets a usable clip.
  AudioClipPtr fallback = AudioClips::get("ui1");
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->rate, 44100);
  EXPECT_TRUE(Log::containsError("ui1.wav"));

  // The missing name is asked for twice so that the count below can show the second request stays
  // silent.
  EXPECT_FALSE(AudioClips::get("no_such_sound"));
  AudioClips::get("no_such_sound");
  size_t reports = 0;
  for (const auto& l : Log::lines()) reports += l.text.find("no_such_sound") != std::string::npos;
  EXPECT_EQ(reports, 1u) << "a missing clip is reported once";
}

}  // namespace

namespace {

// The build writes the generated sounds once; the library reads them back
// exactly as they would be made, prefers them to making them, and makes a
// sound the cache lacks.
TEST_F(ClipFiles, TheSoundCacheHoldsTheGeneratedSoundsBitForBitAndIsReadFirst) {
  const fs::path cache = dir / "sounds";
  std::string error;
  ASSERT_TRUE(writeGeneratedSounds(cache.string(), &error)) << error;
  for (const auto& name : generatedSoundNames()) {
    AudioClipPtr made = generateSound(name);
    AudioClipPtr read = loadWav((cache / (name + ".wav")).string(), name, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->rate, made->rate) << name;
    // The comparison is exact on purpose, with no tolerance: a clip from the cache must be the
    // same as one made on the spot.
    EXPECT_TRUE(read->samples == made->samples) << name << " differs from the generated sound";
    AudioClipPtr direct = readFloatWav((cache / (name + ".wav")).string(), name);  // without SDL
    ASSERT_TRUE(direct) << name;
    EXPECT_EQ(direct->rate, made->rate) << name;
    EXPECT_TRUE(direct->samples == made->samples) << name << " read directly differs";
  }
  // Anything but the cache's own whole layout is left to SDL's reader.
  {
    std::ifstream in(cache / "ui0.wav", std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header still promises the full length while the last four bytes are gone, so the direct
    // reader has to check sizes and refuse the file.
    std::ofstream(dir / "cut.wav", std::ios::binary) << whole.substr(0, whole.size() - 4);
    writeWav(dir / "pcm.wav", 8000, std::vector<int16_t>(800, 1000));
    EXPECT_FALSE(readFloatWav((dir / "cut.wav").string(), "cut"));
    EXPECT_FALSE(readFloatWav((dir / "pcm.wav").string(), "pcm"));
    EXPECT_FALSE(readFloatWav((dir / "none.wav").string(), "none"));
  }

  // The cache path is shared by the whole process, so it is kept here to be put back afterwards.
  const std::string saved = AudioClips::soundCache();
  writeWav(cache / "ui0.wav", 8000, std::vector<int16_t>(800, 1000));  // stands out by its rate
  // With its file gone, ui1 has to be generated, while ui0 can only show a rate of 8000 if the
  // cache was read.
  fs::remove(cache / "ui1.wav");
  AudioClips::setSoundCache(cache.string());
  AudioClipPtr cached = AudioClips::get("ui0");
  AudioClipPtr made = AudioClips::get("ui1");
  // The path is restored before the checks, because a failing ASSERT leaves the test at once and
  // would skip it.
  AudioClips::setSoundCache(saved);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->rate, 8000);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->samples == generateSound("ui1")->samples);
  // A sound that the cache lacks is a normal case and must not be logged as an error.
  EXPECT_FALSE(Log::containsError("Audio"));
}

}  // namespace
