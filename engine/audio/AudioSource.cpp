/*
 * Keeps the play state of one sound source: a main voice for its own clip and a list of one-shots
 * that overlap it. Starting a sound makes a voice and, the first time, registers the source with
 * the AudioSystem. advance() then moves the voices on in game-side time and drops finished ones,
 * collect() describes them for the device, and clearRestarts() clears the jump marks. One pause
 * flag holds all voices of the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"

namespace engine {

namespace {
float clampedPitch(float p) { return std::clamp(p, 0.f, 3.f); }
}  // namespace

void AudioSource::record(AudioEvent event, const AudioClipPtr& c) const {
  AudioLog::record({Time::time(), gameObject().path(), c ? c->name : std::string(), event});
}

AudioSource::Voice AudioSource::makeVoice(AudioClipPtr c, float scale) {
  AudioSystem& sys = Runtime::current().system<AudioSystem>();
  // Registers the source only once, however many voices it starts.
  if (!tracked_) {
    sys.track(*this);
    tracked_ = true;
  }
  Voice v;
  v.id = sys.newVoiceId();
  v.clip = std::move(c);
  v.scale = scale;
  // Started during a frame: it starts counting when that frame is over.
  v.startFrame = Runtime::current().inFrame() ? Time::frameCount() : 0;
  return v;
}

void AudioSource::startMain() {
  if (!clip) return;
  // Replaces a main voice still sounding, under a new id and without a Stop entry. One-shots go
  // on, and paused ones resume since the pause is lifted.
  main_ = makeVoice(clip, 1);
  paused_ = false;
  record(AudioEvent::Play, clip);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  startMain();
}

void AudioSource::stopAll(bool recordStop) {
  if (main_ && recordStop) record(AudioEvent::Stop, main_->clip);
  main_.reset();
  shots_.clear();
  paused_ = false;
}

void AudioSource::Stop() { stopAll(true); }

void AudioSource::Pause() {
  // Without a voice there is nothing to hold, and a flag set now would hold a later one-shot, as
  // PlayOneShot does not clear it.
  if (main_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) {
    Log::error("Audio: PlayOneShot without a clip on " + gameObject().path());
    return;
  }
  if (!isActiveAndEnabled()) return;
  // Recorded first, because the next line moves the clip away.
  record(AudioEvent::OneShot, oneShot);
  shots_.push_back(makeVoice(std::move(oneShot), std::max(0.f, volumeScale)));
}

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !shots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.f; }

void AudioSource::setTime(float seconds) {
  if (!main_) return;
  // A time outside the clip is pulled to its start or end: 5 s in a 2 s clip becomes 2.
  main_->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_->clip->length()));
  main_->restarted = true;
}

void AudioSource::onEnable() {
  if (playOnAwake) startMain();
}

void AudioSource::onDisable() { stopAll(true); }

bool AudioSource::advance(double dt, bool listenerPaused, uint64_t frame) {
  const bool held = paused_ || (listenerPaused && !ignoreListenerPause);
  if (!held) {
    const double step = dt * clampedPitch(pitch);
    auto run = [&](Voice& v, bool loops) {
      if (v.startFrame == frame) return true;  // started this frame
      const double len = v.clip->length();
      v.position += step;
      // The small tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, yet
      // must end a 1 s clip.
      if (v.position + 1e-9 < len) return true;
      if (loops && len > 0) {
        // Keeps the overshoot so that a loop stays in time: 2.1 s in a 2 s clip becomes 0.1.
        v.position = std::fmod(v.position, len);
        return true;
      }
      return false;
    };
    if (main_ && !run(*main_, loop)) {
      // A main voice that runs out is logged like a stopped one; one-shots end without an entry.
      record(AudioEvent::Stop, main_->clip);
      main_.reset();
    }
    std::erase_if(shots_, [&](Voice& v) { return !run(v, false); });
  }
  return main_ || !shots_.empty();
}

void AudioSource::collect(std::vector<VoiceState>& out, bool listenerPaused) const {
  const bool held = paused_ || (listenerPaused && !ignoreListenerPause);
  // The one-shot scale is multiplied in afterwards and has no upper limit: volume 0.5, listener
  // 0.5 and scale 2 give a gain of 0.5.
  const float base = mute ? 0.f : std::clamp(volume, 0.f, 1.f) * AudioListener::volume();
  auto put = [&](const Voice& v, bool loops) {
    VoiceState s;
    s.id = v.id;
    s.clip = v.clip;
    s.position = v.position;
    s.gain = base * v.scale;
    s.pitch = clampedPitch(pitch);
    s.loop = loops;
    s.held = held;
    s.restarted = v.restarted;
    out.push_back(std::move(s));
  };
  if (main_) put(*main_, loop);
  for (const Voice& v : shots_) put(v, false);
}

// Must come after collect(), which copies the marks; cleared earlier, a jump would never reach the
// device.
void AudioSource::clearRestarts() {
  if (main_) main_->restarted = false;
  for (Voice& v : shots_) v.restarted = false;
}

void AudioSource::reflect(Reflector<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause);
}
REGISTER_COMPONENT(AudioSource)

}  // namespace engine
