/*
 * Plays a button's sound on the interface channel of the shared SoundManager. Playsound leaves
 * range checks and logging to the manager, while PlaybyClip drives the source itself and returns
 * without a log when something is missing.
 */
#include "game/shell/SoundNames.h"

#include "engine/reflect/Reflector.h"
#include "game/shell/SoundManager.h"

namespace game {

void SoundNames::Playsound() {
  if (SoundManager* s = SoundManager::Instance) s->PlayUiClipByID(soundname);
}

void SoundNames::PlaybyClip(const engine::AudioClipPtr& clip) {
  SoundManager* s = SoundManager::Instance;
  if (!s || !clip) return;
  if (engine::AudioSource* ui = s->UI_Source.get()) {
    ui->clip = clip;
    ui->Play();
  }
}

void SoundNames::PlaybyClipName(const std::string& clipName) { PlaybyClip(engine::AudioClips::get(clipName)); }

// Registered below under the name PlaybyClip, so scene bindings reach this string version.
void SoundNames::reflect(engine::Reflector<SoundNames>& r) {
  r.field("soundname", &SoundNames::soundname)
      .method("Playsound", &SoundNames::Playsound)
      .method("PlaybyClip", &SoundNames::PlaybyClipName);
}

}  // namespace game

REGISTER_COMPONENT(game::SoundNames)
