#pragma once
// Where sounds go. The play state of every source is kept by the engine in
// frame time (AudioSystem), the same whichever device is open; once a frame
// the device gets the list of live voices. The silent device drops them, so
// headless runs and tests see exactly the state a player would hear; the SDL
// device mixes them to the sound card on SDL's audio thread.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One clip sounding on a source, as the device sees it.
struct VoiceState {
  uint64_t id = 0;
  AudioClipPtr clip;
  double position = 0;  // seconds into the clip
  float gain = 1;       // source volume x one-shot scale x listener volume; 0 when muted
  float pitch = 1;
  bool loop = false;
  bool held = false;       // paused by the source or by the listener
  bool restarted = false;  // started or moved this frame: the device takes `position`
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;
  virtual void submit(const std::vector<VoiceState>& voices) = 0;
};

class SilentAudioDevice final : public AudioDevice {
 public:
  std::string name() const override { return "silent"; }
  void submit(const std::vector<VoiceState>&) override {}
};

// Mixes voices to interleaved stereo float. The device's copy of each voice
// keeps its own read position (it runs on the sound card's clock); sync()
// takes the game's view: new voices, gains, pitches, pauses and jumps, and
// drops voices the game no longer has. Not thread-safe by itself: the SDL
// device calls sync() and render() under SDL's device lock.
class Mixer {
 public:
  explicit Mixer(int outputRate) : rate_(outputRate) {}
  void sync(const std::vector<VoiceState>& voices);
  void render(float* stereo, int frames);
  size_t voiceCount() const { return voices_.size(); }
  int rate() const { return rate_; }

 private:
  struct Voice {
    AudioClipPtr clip;
    double read = 0;  // in clip samples
    float gain = 1;
    float lastGain = 0;  // gain at the end of the previous buffer, ramped from
    float pitch = 1;
    bool loop = false;
    bool held = false;
    bool done = false;
    bool seen = false;
  };
  int rate_;
  std::unordered_map<uint64_t, Voice> voices_;
  std::vector<uint64_t> order_;  // mixing order: oldest first
};

}  // namespace engine
