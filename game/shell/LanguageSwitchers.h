#pragma once
// Chinese/English switchers. Every frame they follow "LanguageSet" (1 =
// Chinese): MsgScript sets the Text on its object to Chinese_Msg or
// English_Msg, ChnageButtonSprite sets the Image on its object to
// Chinese_Image or English_Image. A change of language shows in the next frame.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

// True while the game shows its Chinese texts.
bool chineseLanguage();

class MsgScript : public engine::Component {
 public:
  std::string Chinese_Msg;
  std::string English_Msg;

  void update() override;
  static void reflect(engine::Reflector<MsgScript>& r);
};

class ChnageButtonSprite : public engine::Component {
 public:
  std::string Chinese_Image;  // sprite names
  std::string English_Image;

  void update() override;
  static void reflect(engine::Reflector<ChnageButtonSprite>& r);
};

}  // namespace game
