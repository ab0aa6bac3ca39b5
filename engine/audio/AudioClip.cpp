#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <map>
#include <set>

#include "engine/audio/GeneratedSounds.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

AudioClipPtr loadWav(const std::string& path, std::string name, std::string* error) {
  auto fail = [&](const std::string& why) -> AudioClipPtr {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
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
  const bool put = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  SDL_FreeWAV(data);
  if (!put) {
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
  clip->samples.resize(static_cast<size_t>(got) / sizeof(float));
  return clip;
}

namespace {

struct Library {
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
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  if (name.empty()) return nullptr;

  const std::string file = "audio/" + std::string(name) + ".wav";
  AudioClipPtr clip;
  if (Assets::exists(file)) {
    std::string error;
    clip = loadWav(Assets::path(file), std::string(name), &error);
    if (!clip) Log::error("Audio: cannot read " + error);
  }
  if (!clip) clip = generateSound(name);
  if (!clip) {
    if (lib.reportedMissing.emplace(name).second) Log::error("Audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
  }
  lib.clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClips::add(AudioClipPtr clip) {
  if (!clip) return;
  library().clips[clip->name] = std::move(clip);
}

bool AudioClips::has(std::string_view name) {
  Library& lib = library();
  if (lib.clips.count(name)) return true;
  if (Assets::exists("audio/" + std::string(name) + ".wav")) return true;
  for (const auto& n : generatedSoundNames())
    if (n == name) return true;
  return false;
}

void AudioClips::preloadGenerated() {
  for (const auto& n : generatedSoundNames()) get(n);
}

void AudioClips::clearCache() {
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
  if (!out) throw FieldError("audio clip \"" + name + "\" could not be read");
}

json Codec<AudioClipPtr>::write(const AudioClipPtr& v, LoadContext*) { return v ? json(v->name) : json(nullptr); }

}  // namespace engine
