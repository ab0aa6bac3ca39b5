/*
 * Steps each tracked source once a frame, gathers its voices into one list and hands the device
 * that whole list, so a sound ends by being absent from it rather than by a stop call. Sources
 * join through track and leave when their object is gone or they have nothing left to play.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
AudioOutput g_output = AudioOutput::Silent;
bool g_reportedOpenFailure = false;
}  // namespace

void AudioSystem::setOutput(AudioOutput output) { g_output = output; }
AudioOutput AudioSystem::output() { return g_output; }

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

AudioDevice& AudioSystem::device() {
  if (device_) return *device_;
  if (g_output == AudioOutput::Sdl) {
    std::string error;
    device_ = SdlAudioDevice::open(&error);
    if (!device_ && !g_reportedOpenFailure) {
      g_reportedOpenFailure = true;
      Log::error("Audio: no sound device (" + error + "); playing silently");
    }
  }
  // Also the fallback after a failed open. Since device_ is then set, this system does not try the
  // sound card again.
  if (!device_) device_ = std::make_unique<SilentAudioDevice>();
  return *device_;
}

void AudioSystem::track(AudioSource& source) { sources_.emplace_back(source); }

void AudioSystem::applicationPause(bool paused) { appPaused_ = paused; }

void AudioSystem::render() {
  const bool listenerPaused = AudioListener::pause() || appPaused_;
  const double dt = Time::unscaledDeltaTime();
  const uint64_t frame = Time::frameCount();
  std::vector<VoiceState> live;
  for (auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (!s) continue;
    if (!s->advance(dt, listenerPaused, frame)) continue;
    s->collect(live, listenerPaused);
    // Must follow collect, so that a restart reaches the device once. A flag left set would make
    // the mixer seek back every frame.
    s->clearRestarts();
  }
  // Sources that fell silent are tracked again when they next play.
  std::erase_if(sources_, [](const Ref<AudioSource>& r) {
    AudioSource* s = r.get();
    if (s && !s->main_ && s->shots_.empty()) s->tracked_ = false;
    return !s || !s->tracked_;
  });
  // An open device needs the empty list too, or its last voices would play on.
  if (device_ || !live.empty()) device().submit(live);
}

std::vector<VoiceState> AudioSystem::voices() const {
  const bool listenerPaused = AudioListener::pause() || appPaused_;
  std::vector<VoiceState> out;
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->collect(out, listenerPaused);
  return out;
}

}  // namespace engine
