#pragma once
// Keeps the play state of every audio source and feeds the device.
//
// Sounds run on the frame's own clock (the unscaled frame time): a clip of
// length L played at pitch p stops by itself L / p seconds later, a time
// scale of 0 does not stop it (pause screens hold sound with the listener's
// pause, as the game does), and in a headless run with a fixed step the
// timing is exact and repeatable. A sound started during a frame counts from
// the end of that frame. The listener's pause holds every voice of sources
// that do not ignore it; so does the application being paused.
//
// The device opens on the first sound: the SDL device when the front end
// asked for it with setOutput(AudioOutput::Sdl), else the silent one. If the
// SDL device cannot open, one error line is logged and the game plays on
// silently with the same state.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

enum class AudioOutput { Silent, Sdl };

class AudioSystem final : public System {
 public:
  // The output runtimes open from now on (the window front end picks Sdl).
  static void setOutput(AudioOutput output);
  static AudioOutput output();

  AudioSystem();
  ~AudioSystem() override;

  void render() override;
  void applicationPause(bool paused) override;

  // The open device, opened now if need be.
  AudioDevice& device();
  bool deviceOpen() const { return device_ != nullptr; }
  // Every live voice right now, in the order sources first played.
  std::vector<VoiceState> voices() const;

  // Used by AudioSource.
  void track(AudioSource& source);
  uint64_t newVoiceId() { return ++lastVoiceId_; }

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::unique_ptr<AudioDevice> device_;
  uint64_t lastVoiceId_ = 0;
  bool appPaused_ = false;
};

}  // namespace engine
