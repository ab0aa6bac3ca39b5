#pragma once
// Plays clips on its object. One main clip (Play, Stop, Pause, loop, pitch,
// time) and any number of one-shots laid over it (PlayOneShot). A new Play
// cuts the main clip and starts again; one-shots run to their end unless the
// source is stopped or switched off. Play state runs on the frame clock (see
// AudioSystem.h) and every play, one-shot and stop goes into the AudioLog.
//
// Switching the source or its object off stops it; switching it on plays the
// clip when playOnAwake is set. Playing a source that is off does nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;
class AudioSystem;
struct VoiceState;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0..3; read every frame
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;  // keeps playing, silently
  bool ignoreListenerPause = false;

  void Play();
  void Stop();   // the main clip and every one-shot
  void Pause();  // holds everything on this source
  void UnPause();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  // The main clip or a one-shot is sounding (a listener pause does not end
  // that; a source pause does).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip; setting it jumps there.
  float time() const;
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<AudioSource>& r);

 private:
  friend class AudioSystem;
  struct Voice {
    uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0;
    float scale = 1;
    uint64_t startFrame = 0;  // frame it started in, when started inside a frame
    bool restarted = true;
  };
  void startMain();
  void stopAll(bool record);
  Voice makeVoice(AudioClipPtr c, float scale);
  // One frame of play; false when nothing is left sounding.
  bool advance(double dt, bool listenerPaused, uint64_t frame);
  void collect(std::vector<VoiceState>& out, bool listenerPaused) const;
  void clearRestarts();
  void record(AudioEvent event, const AudioClipPtr& c) const;

  std::optional<Voice> main_;
  std::vector<Voice> shots_;
  bool paused_ = false;
  bool tracked_ = false;
};

}  // namespace engine
