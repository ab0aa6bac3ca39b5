#pragma once
// Text from a TrueType font: the glyphs of Latin-1 and a few symbols (dashes,
// quotes, the ellipsis, arrows) are rasterised once into an atlas, and runs of text are laid
// out in lines wrapped at a width.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.h"

namespace engine {

struct GlyphQuad {
  glm::vec2 min, max;      // window pixels, y down
  glm::vec2 uvMin, uvMax;  // atlas coordinates (v grows downwards in the atlas)
};

class Font {
 public:
  static constexpr float kBakeSize = 48;  // pixels from the lowest descender to the highest ascender
  static constexpr int kAtlasWidth = 2048;
  static constexpr int kAtlasHeight = 1024;

  // Reads and rasterises the font file; false (and a log line) when it cannot.
  bool load(const std::string& file);
  bool loaded() const { return !atlas_.empty(); }
  // One byte per texel, kAtlasWidth x kAtlasHeight, row 0 at the top.
  const std::vector<unsigned char>& atlas() const { return atlas_; }

  // Width of one line of text at a size, pixels.
  float lineWidth(std::u32string_view line, float sizePx) const;
  float lineHeight(float sizePx) const;
  // Glyph quads of a run laid out in its box: wrapped at the box's width,
  // aligned as asked.
  void layout(const UiTextRun& run, std::vector<GlyphQuad>& out) const;
  std::vector<std::u32string> wrap(std::u32string_view text, float sizePx, float width) const;

 private:
  struct Range {
    char32_t first;
    int count;
    int offset;  // index of its first glyph in glyphs_
  };
  struct Glyph {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  const Glyph* glyph(char32_t c) const;

  std::vector<unsigned char> atlas_;
  std::vector<Range> ranges_;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // bake-size pixels
};

std::u32string decodeUtf8(std::string_view s);

}  // namespace engine
