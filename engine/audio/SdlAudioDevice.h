#pragma once
// The sound card, through SDL2: 44.1 kHz stereo float, mixed on SDL's audio
// thread. open() returns null (and fills `error`) when there is no usable
// device, so callers can fall back to silence.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SdlLibrary.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> open(std::string* error);
  ~SdlAudioDevice() override;

  std::string name() const override;
  void submit(const std::vector<VoiceState>& voices) override;
  int rate() const { return mixer_.rate(); }

 private:
  SdlAudioDevice(SDL_AudioDeviceID id, int rate, std::string driver);
  static void callback(void* self, Uint8* stream, int len);

  SDL_AudioDeviceID id_;
  std::string driver_;
  Mixer mixer_;
};

}  // namespace engine
