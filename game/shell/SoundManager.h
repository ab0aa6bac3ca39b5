#pragma once
// The one sound manager of an app run: three channels (effects, interface,
// voice) and a clip table addressed by number, reached from every scene
// through SoundManager::Instance.
//
//   if (auto* s = game::SoundManager::Instance) s->PlayUiClipByID(SoundManager::ButtonClick2);
//
// Playing a number on a channel replaces whatever that channel played; the
// one-shot calls lay a clip over it instead. The table is scene content:
// entry k holds the clip whose Clip value is k. A number outside the table
// or a channel that is not set is logged and plays nothing.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class SoundManager : public engine::Component {
 public:
  // Clip numbers of the table, as callers name them (UI clip n).
  enum Clip {
    ButtonClick1 = 0,
    ButtonClick2 = 1,
    BackButtonClick = 2,
    ButtonClick3 = 3,
    ChestBoxOpen = 4,
    win = 5,
    lose = 6,
    popup = 7,
    Popup2 = 8,
    opencage = 9,
    Complete = 10,
  };

  struct SfxClip {
    std::string ClipName;
    SoundManager::Clip Clip = ButtonClick1;
    int id = 0;
    engine::AudioClipPtr audioclip;
    static void reflect(engine::Reflector<SfxClip>& r);
  };

  static SoundManager* Instance;

  engine::Ref<engine::AudioSource> sfx_Source;
  engine::Ref<engine::AudioSource> UI_Source;
  engine::Ref<engine::AudioSource> voice_Source;
  std::vector<SfxClip> sfxclips;

  void PlayUiClipByID(int n);
  void PlaySfxbyID(int n);
  void PlayVoicebyID(int n);
  // Over whatever the channel plays, at the given volume.
  void PlayUIClip(const engine::AudioClipPtr& clip, float volume);
  void PlaySfx(const engine::AudioClipPtr& clip, float volume);

  void awake() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<SoundManager>& r);

 private:
  void playOn(const engine::Ref<engine::AudioSource>& channel, const char* channelName, int n);
};

}  // namespace game
