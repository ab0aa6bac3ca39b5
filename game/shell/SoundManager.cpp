/*
 * Plays numbered and one-shot clips on three audio sources through a single component that is kept
 * across scene loads. The manager claims the static Instance in awake and releases it in
 * onDestroy. The ByID calls share playOn, which checks the number and the channel before it
 * touches the source, while the one-shot calls go to their source directly.
 */
#include "game/shell/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"

ENGINE_ENUM(game::SoundManager::Clip, {"ButtonClick1", game::SoundManager::ButtonClick1},
            {"ButtonClick2", game::SoundManager::ButtonClick2},
            {"BackButtonClick", game::SoundManager::BackButtonClick},
            {"ButtonClick3", game::SoundManager::ButtonClick3}, {"ChestBoxOpen", game::SoundManager::ChestBoxOpen},
            {"win", game::SoundManager::win}, {"lose", game::SoundManager::lose}, {"popup", game::SoundManager::popup},
            {"Popup2", game::SoundManager::Popup2}, {"opencage", game::SoundManager::opencage},
            {"Complete", game::SoundManager::Complete});

namespace game {

// Null until a manager has run awake and again after that one is destroyed, so callers test it
// before each use.
SoundManager* SoundManager::Instance = nullptr;
ENGINE_RESET_STATIC(SoundManager::Instance = nullptr);

void SoundManager::SfxClip::reflect(engine::Reflector<SfxClip>& r) {
  r.field("ClipName", &SfxClip::ClipName)
      .field("Clip", &SfxClip::Clip)
      .field("id", &SfxClip::id)
      .field("audioclip", &SfxClip::audioclip);
}

void SoundManager::awake() {
  // One per run: a manager that arrives with a later scene gives way to the
  // one already kept.
  if (Instance && Instance != this) {
    // The whole object goes, with whatever other components it carries. Returning at once leaves
    // Instance on the first manager.
    engine::destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::Runtime::current().keepAcrossLoads(&gameObject());
}

void SoundManager::onDestroy() {
  // A surplus manager may also come through here; without the comparison it would clear the
  // pointer to the one still in use.
  if (Instance == this) Instance = nullptr;
}

// The number is a plain position in sfxclips. The Clip and id values of an entry are not
// consulted, so reordering the table changes what each number plays.
void SoundManager::playOn(const engine::Ref<engine::AudioSource>& channel, const char* channelName, int n) {
  // With 11 entries, 0 to 10 pass and 11 is logged. The test for negatives matters because -1
  // would turn into a huge index in the size_t cast below.
  if (n < 0 || n >= static_cast<int>(sfxclips.size())) {
    engine::Log::error("SoundManager: no clip number " + std::to_string(n) + " in the table of " +
                       std::to_string(sfxclips.size()));
    return;
  }
  engine::AudioSource* source = channel.get();
  if (!source) {
    engine::Log::error(std::string("SoundManager: the ") + channelName + " channel is not set");
    return;
  }
  source->clip = sfxclips[static_cast<size_t>(n)].audioclip;
  source->Play();
}

void SoundManager::PlayUiClipByID(int n) { playOn(UI_Source, "interface", n); }
void SoundManager::PlaySfxbyID(int n) { playOn(sfx_Source, "effects", n); }
void SoundManager::PlayVoicebyID(int n) { playOn(voice_Source, "voice", n); }

// Unlike playOn, the one-shot calls leave the source's clip field alone and drop the request
// without a log when the channel is unset.
void SoundManager::PlayUIClip(const engine::AudioClipPtr& clip, float volume) {
  if (engine::AudioSource* source = UI_Source.get()) source->PlayOneShot(clip, volume);
}

void SoundManager::PlaySfx(const engine::AudioClipPtr& clip, float volume) {
  if (engine::AudioSource* source = sfx_Source.get()) source->PlayOneShot(clip, volume);
}

void SoundManager::reflect(engine::Reflector<SoundManager>& r) {
  r.field("sfx_Source", &SoundManager::sfx_Source)
      .field("UI_Source", &SoundManager::UI_Source)
      .field("voice_Source", &SoundManager::voice_Source)
      .field("sfxclips", &SoundManager::sfxclips)
      .method("PlayUiClipByID", &SoundManager::PlayUiClipByID)
      .method("PlaySfxbyID", &SoundManager::PlaySfxbyID)
      .method("PlayVoicebyID", &SoundManager::PlayVoicebyID);
}

}  // namespace game

REGISTER_COMPONENT(game::SoundManager)
