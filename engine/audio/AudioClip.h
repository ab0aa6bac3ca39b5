#pragma once
// Sounds: a clip is mono float samples at its own rate, loaded from a WAV file
// or generated in code, shared and never changed once made.
//
// The clip library finds clips by name: assets/audio/NAME.wav when that file
// exists, else one of the sounds the engine generates (see GeneratedSounds.h
// for their names; the build makes them once into the sound cache, and only a
// sound missing there is made at run time), else a clip added in code. Scene files
// name clips the same way: "clip": "ui3".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Codec.h"

namespace engine {

struct AudioClip {
  std::string name;
  int rate = 44100;            // samples per second
  std::vector<float> samples;  // mono, -1..1

  size_t frames() const { return samples.size(); }
  // Seconds at pitch 1.
  float length() const { return rate > 0 ? static_cast<float>(static_cast<double>(samples.size()) / rate) : 0.f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Reads a WAV file (any format SDL reads) and turns it into mono float at the
// file's own rate. On failure returns null and says why in `error`.
AudioClipPtr loadWav(const std::string& path, std::string name, std::string* error = nullptr);
// Reads a file as writeFloatWav wrote it, without SDL (the sound cache is read
// so, and a headless run never opens SDL for it). Null when the file is not
// exactly that layout, or cannot be read: then loadWav reads it.
AudioClipPtr readFloatWav(const std::string& path, std::string name);
// Writes a clip as a mono 32-bit float WAV file.
bool writeFloatWav(const std::string& path, const AudioClip& clip, std::string* error = nullptr);
// Writes every generated sound into dir as NAME.wav (the build does, into the sound cache).
bool writeGeneratedSounds(const std::string& dir, std::string* error = nullptr);

class AudioClips {
 public:
  // The clip of that name, made or loaded on first use and kept. Null (and one
  // error line per name) when there is no such clip.
  static AudioClipPtr get(std::string_view name);
  // Registers a clip under its name, replacing any earlier one.
  static void add(AudioClipPtr clip);
  static bool has(std::string_view name);
  // The folder where the build wrote the generated sounds (NAME.wav): a
  // generated sound is read from there when it is, and only made otherwise.
  // Empty: always made. Changing it forgets the clips loaded so far.
  static void setSoundCache(std::string dir);
  static const std::string& soundCache();
  // Makes every generated sound now, so that the first play costs nothing.
  static void preloadGenerated();
  // Forgets every clip loaded or added so far (tests that swap asset folders).
  static void clearCache();
};

// Clip fields in scene files: the clip's name, or null for none.
template <>
struct Codec<AudioClipPtr> {
  static std::string kind() { return "audioclip"; }
  static void read(AudioClipPtr& out, const json& v, LoadContext& ctx);
  static json write(const AudioClipPtr& v, LoadContext* ctx);
};

}  // namespace engine
