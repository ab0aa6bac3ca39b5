/*
 * Finds sounds by name and moves them between WAV files and mono float samples. A lookup tries the
 * clips already held, the asset folder, the folder of pre-made sounds and then the generator, and
 * keeps what it finds. writeFloatWav and readFloatWav share one fixed 44-byte header, so the two
 * must change together. Changing the sound folder empties the library, because clips already held
 * would hide those in the new folder.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/audio/GeneratedSounds.h"
#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/scene/Assets.h"

namespace engine {

AudioClipPtr loadWav(const std::string& path, std::string name, std::string* error) {
  auto fail = [&](const std::string& why) -> AudioClipPtr {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  if (!sdl::available()) return fail("SDL2, which reads WAV files, could not be opened");
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return fail(SDL_GetError());

  // Same rate, one float channel: the mixer resamples as it plays.
  SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq);
  if (!stream) {
    SDL_FreeWAV(data);
    return fail(SDL_GetError());
  }
  // The flush tells the stream that no more input is coming, so samples it still holds back become
  // available.
  const bool put = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  SDL_FreeWAV(data);
  if (!put) {
    // Copied before the stream is freed, as the text belongs to SDL and a later call may replace
    // it.
    std::string why = SDL_GetError();
    SDL_FreeAudioStream(stream);
    return fail(why);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->rate = spec.freq;
  const int available = SDL_AudioStreamAvailable(stream);
  clip->samples.resize(static_cast<size_t>(available) / sizeof(float));
  const int got = clip->samples.empty() ? 0 : SDL_AudioStreamGet(stream, clip->samples.data(), available);
  SDL_FreeAudioStream(stream);
  if (got < 0) return fail(SDL_GetError());
  // Cut to what was really delivered: 4000 bytes make 1000 samples. A file without samples gives
  // an empty clip, not a failure.
  clip->samples.resize(static_cast<size_t>(got) / sizeof(float));
  return clip;
}

AudioClipPtr readFloatWav(const std::string& path, std::string name) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[44];
  if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return nullptr;
  auto u32 = [&](int at) {
    return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 | uint32_t(h[at + 3]) << 24;
  };
  auto u16 = [&](int at) { return uint16_t(h[at] | h[at + 1] << 8); };
  const uint32_t bytes = u32(40);
  // Only the exact layout passes: a 16-byte format block, type 3 (float), one channel, 4 bytes per
  // frame, 32 bits, the data right behind it and a rate of 1 to 1,000,000. With 400 bytes of
  // samples the size at offset 4 must be 436.
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVEfmt ", 8) != 0 || u32(16) != 16 || u16(20) != 3 ||
      u16(22) != 1 || u16(32) != 4 || u16(34) != 32 || std::memcmp(h + 36, "data", 4) != 0 || bytes % 4 != 0 ||
      u32(4) != 36 + bytes || u32(24) == 0 || u32(24) > 1'000'000)
    return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->rate = static_cast<int>(u32(24));
  clip->samples.resize(bytes / 4);
  // A file that ends before the promised bytes gives null, not a shortened clip.
  if (!f.read(reinterpret_cast<char*>(clip->samples.data()), bytes)) return nullptr;  // little-endian hosts
  return clip;
}

bool writeFloatWav(const std::string& path, const AudioClip& clip, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };  // little-endian hosts
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(clip.samples.size() * sizeof(float));
  f.write("RIFF", 4);
  // The size counts what follows this field: 36 more header bytes and the samples, so 100 samples
  // give 400 + 36 = 436.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(3);  // IEEE float
  u16(1);
  u32(static_cast<uint32_t>(clip.rate));
  // Bytes per second, at 4 bytes a frame: 176400 for a rate of 44100.
  u32(static_cast<uint32_t>(clip.rate) * 4);
  u16(4);
  u16(32);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool writeGeneratedSounds(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& n : generatedSoundNames()) {
    const std::string path = (std::filesystem::path(dir) / (n + ".wav")).string();
    const std::string part = path + ".part";  // renamed when whole: a reader never sees half a file
    // The first failure ends the run; sounds already renamed stay in place.
    if (!writeFloatWav(part, *generateSound(n), error)) return false;
    std::filesystem::rename(part, path, ec);
    if (ec) {
      if (error) *error = "cannot write " + path + ": " + ec.message();
      return false;
    }
  }
  return true;
}

namespace {

#ifndef TRUCKGAME_SOUND_CACHE
#define TRUCKGAME_SOUND_CACHE ""
#endif

std::string& soundCacheDir() {
  static std::string dir = TRUCKGAME_SOUND_CACHE;
  return dir;
}

bool isGenerated(std::string_view name) {
  for (const auto& n : generatedSoundNames())
    if (n == name) return true;
  return false;
}

// A generated sound as the build wrote it, or null when the cache lacks it
// (then it is made here, as before).
AudioClipPtr fromSoundCache(std::string_view name) {
  const std::string& dir = soundCacheDir();
  // Names the engine does not generate are refused here, so another file lying in the folder never
  // becomes a clip.
  if (dir.empty() || !isGenerated(name)) return nullptr;
  const std::string path = (std::filesystem::path(dir) / (std::string(name) + ".wav")).string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nullptr;
  // A file in another layout goes to loadWav; if that fails too, the null makes get() generate the
  // sound.
  if (AudioClipPtr clip = readFloatWav(path, std::string(name))) return clip;
  return loadWav(path, std::string(name));
}

struct Library {
  // std::less<> allows lookups with a string_view, without building a string.
  std::map<std::string, AudioClipPtr, std::less<>> clips;
  std::set<std::string, std::less<>> reportedMissing;
};
Library& library() {
  static Library lib;
  return lib;
}

}  // namespace

AudioClipPtr AudioClips::get(std::string_view name) {
  Library& lib = library();
  // Looked at first, so a clip registered with add() wins over an asset file of the same name.
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  if (name.empty()) return nullptr;

  const std::string file = "audio/" + std::string(name) + ".wav";
  AudioClipPtr clip;
  if (Assets::exists(file)) {
    std::string error;
    clip = loadWav(Assets::path(file), std::string(name), &error);
    // An unreadable file is reported, but the name can still be served by the sound cache or the
    // generator.
    if (!clip) Log::error("Audio: cannot read " + error);
  }
  if (!clip) clip = fromSoundCache(name);
  if (!clip) clip = generateSound(name);
  if (!clip) {
    // emplace succeeds only the first time, which keeps it to one line per name. The miss itself
    // is not stored, so each later call searches again.
    if (lib.reportedMissing.emplace(name).second) Log::error("Audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  lib.clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClips::add(AudioClipPtr clip) {
  if (!clip) return;
  // std::move is only a cast here, so the name is still readable as the key; the pointer is
  // emptied by the assignment.
  library().clips[clip->name] = std::move(clip);
}

// Answers without reading any samples, so true does not promise that get() can load the clip.
bool AudioClips::has(std::string_view name) {
  Library& lib = library();
  if (lib.clips.count(name)) return true;
  if (Assets::exists("audio/" + std::string(name) + ".wav")) return true;
  return isGenerated(name);
}

void AudioClips::setSoundCache(std::string dir) {
  soundCacheDir() = std::move(dir);
  clearCache();
}
const std::string& AudioClips::soundCache() { return soundCacheDir(); }

void AudioClips::preloadGenerated() {
  for (const auto& n : generatedSoundNames()) get(n);
}

void AudioClips::clearCache() {
  // Clips still in use elsewhere live on through their shared pointers.
  library().clips.clear();
  library().reportedMissing.clear();
}

void Codec<AudioClipPtr>::read(AudioClipPtr& out, const json& v, LoadContext&) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_string()) throw FieldError("expected a clip name, found " + jsonKind(v));
  const std::string name = v.get<std::string>();
  if (!AudioClips::has(name)) throw FieldError("unknown audio clip \"" + name + "\"");
  out = AudioClips::get(name);
  // Needed besides the has() test, which is satisfied by a file that merely exists.
  if (!out) throw FieldError("audio clip \"" + name + "\" could not be read");
}

json Codec<AudioClipPtr>::write(const AudioClipPtr& v, LoadContext*) { return v ? json(v->name) : json(nullptr); }

}  // namespace engine
