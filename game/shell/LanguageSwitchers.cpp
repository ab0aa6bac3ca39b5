/*
 * Two components poll the language key in every update and overwrite their target, so no change
 * notice is needed and whatever else writes the same text or sprite is replaced at the next
 * update.
 */
#include "game/shell/LanguageSwitchers.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/Keys.h"

namespace game {

// Any value but 1 counts as English, including a key never written, which reads as 0.
bool chineseLanguage() { return keys::LanguageSet.get() == 1; }

void MsgScript::update() {
  if (auto* label = get<engine::Text>()) label->setText(chineseLanguage() ? Chinese_Msg : English_Msg);
}

void MsgScript::reflect(engine::Reflector<MsgScript>& r) {
  r.field("Chinese_Msg", &MsgScript::Chinese_Msg).field("English_Msg", &MsgScript::English_Msg);
}

void ChnageButtonSprite::update() {
  if (auto* image = get<engine::Image>()) image->sprite = chineseLanguage() ? Chinese_Image : English_Image;
}

void ChnageButtonSprite::reflect(engine::Reflector<ChnageButtonSprite>& r) {
  r.field("Chinese_Image", &ChnageButtonSprite::Chinese_Image)
      .field("English_Image", &ChnageButtonSprite::English_Image);
}

}  // namespace game

REGISTER_COMPONENT(game::MsgScript)
REGISTER_COMPONENT(game::ChnageButtonSprite)
