#pragma once
// A line or block of text drawn inside its object's rectangle, wrapped at the
// rectangle's width. Font size is in canvas units. Text is not a touch target
// unless raycastTarget is switched on, so a label never blocks its button.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
 public:
  Text() { raycastTarget = false; }

  std::string text;  // UTF-8; "\n" breaks lines
  float fontSize = 36;
  UiTextAlign alignment = UiTextAlign::Center;
  UiTextVAlign verticalAlignment = UiTextVAlign::Middle;
  bool bold = false;

  void setText(std::string value) { text = std::move(value); }
  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  static void reflect(Reflector<Text>& r);
};

}  // namespace engine
