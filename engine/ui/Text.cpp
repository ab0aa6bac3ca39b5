/*
 * Turns a label into a single text draw command and exposes its settings to reflection. Wrapping
 * and placement are not worked out here; the command only carries the box and the choices.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Reflector.h"

ENGINE_ENUM(engine::UiTextAlign, {"Left", engine::UiTextAlign::Left}, {"Center", engine::UiTextAlign::Center},
            {"Right", engine::UiTextAlign::Right});
ENGINE_ENUM(engine::UiTextVAlign, {"Top", engine::UiTextVAlign::Top}, {"Middle", engine::UiTextVAlign::Middle},
            {"Bottom", engine::UiTextVAlign::Bottom});

namespace engine {

void Text::draw(UiDrawList& out, const UiRect& rect, float scale) const {
  // Empty text adds no command at all.
  if (text.empty()) return;
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Text;
  UiTextRun& t = cmd.text;
  t.min = rect.min;
  t.max = rect.max;
  t.text = text;
  // A fontSize of 36 at scale 1.5 gives 54 pixels.
  t.sizePx = fontSize * scale;
  // The product is taken per channel, so a white tint leaves the colour as it is.
  t.color = color * tint;
  t.align = alignment;
  t.valign = verticalAlignment;
  t.bold = bold;
  out.commands.push_back(std::move(cmd));
}

void Text::reflect(Reflector<Text>& r) {
  r.base<Widget>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("verticalAlignment", &Text::verticalAlignment)
      .field("bold", &Text::bold)
      .method("setText", &Text::setText);
}
REGISTER_COMPONENT(Text)

}  // namespace engine
