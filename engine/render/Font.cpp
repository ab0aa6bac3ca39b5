/*
 * Decodes UTF-8, bakes a font's glyphs into one atlas at a fixed size, and turns text runs into
 * textured quads. load must succeed before layout gives anything. It fills ranges_, glyphs_ and
 * the metrics in bake-size pixels, and measuring and layout scale those by sizePx / kBakeSize.
 * layout decodes the run, wraps it, places the block vertically and each line horizontally, then
 * emits quads in window pixels with atlas coordinates.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so one;
    // 0xE2 >> 4 is 14, so two. A continuation byte met here gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Skipping a single byte lets decoding resume at the next one. Text ending in 0xE2 0x80
    // therefore yields two question marks.
    if (extra < 0 || i + extra >= s.size()) {  // not a lead byte, or cut short
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask drops the length bits of the lead byte. For 0xC3 0xA9 it leaves 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9, which is é.
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

bool Font::load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::error("Font " + file + " cannot be read; text is not drawn");
    return false;
  }
  // Latin-1, dashes, quotes and the ellipsis, arrows.
  ranges_ = {{U' ', 224, 0}, {U'\u2010', 24, 224}, {U'\u2190', 4, 248}};
  // The size must equal the sum of the range counts, 224 + 24 + 4, and each range's offset is the
  // sum of the counts before it.
  std::vector<stbtt_packedchar> packed(252);
  std::vector<stbtt_pack_range> pr;
  for (auto& r : ranges_)
    pr.push_back({kBakeSize, static_cast<int>(r.first), nullptr, r.count, packed.data() + r.offset, 0, 0});
  atlas_.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
  stbtt_pack_context pc;
  bool ok = stbtt_PackBegin(&pc, atlas_.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr) != 0;
  if (ok) {
    // Glyphs are baked twice as wide as they are drawn, so atlas boxes do not give the drawn
    // width; xoff and xoff2 do.
    stbtt_PackSetOversampling(&pc, 2, 1);
    ok = stbtt_PackFontRanges(&pc, data.data(), 0, pr.data(), static_cast<int>(pr.size())) != 0;
    stbtt_PackEnd(&pc);
  }
  if (!ok) {
    Log::error("Font " + file + " does not fit its atlas; text is not drawn");
    // loaded() goes by the atlas being non-empty, so a failed pack has to empty it.
    atlas_.clear();
    return false;
  }
  glyphs_.clear();
  for (auto& p : packed) glyphs_.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2});
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&info, &a, &d, &g);
  // The scale makes ascent minus descent equal kBakeSize. Descent is negative, below the baseline.
  const float s = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  ascent_ = a * s;
  descent_ = d * s;
  lineGap_ = g * s;
  return true;
}

const Font::Glyph* Font::glyph(char32_t c) const {
  for (auto& r : ranges_)
    if (c >= r.first && c < r.first + static_cast<char32_t>(r.count)) return &glyphs_[r.offset + (c - r.first)];
  // A character outside the ranges is shown as '?'. The test ends the recursion when even '?' has
  // no range, as before a font is loaded.
  return c == U'?' ? nullptr : glyph(U'?');
}

float Font::lineHeight(float sizePx) const { return (ascent_ - descent_ + lineGap_) * sizePx / kBakeSize; }

float Font::lineWidth(std::u32string_view line, float sizePx) const {
  float w = 0;
  for (char32_t c : line)
    if (const Glyph* g = glyph(c)) w += g->xadvance;
  return w * sizePx / kBakeSize;
}

std::vector<std::u32string> Font::wrap(std::u32string_view text, float sizePx, float width) const {
  std::vector<std::u32string> lines;
  size_t start = 0;
  // The <= gives empty text one empty line, and "a\n" the lines "a" and "". layout relies on at
  // least one line when it subtracts 1 from the count.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    const std::u32string_view para = text.substr(start, end - start);
    std::u32string line;
    size_t i = 0;
    while (i < para.size()) {
      size_t j = para.find(U' ', i);
      if (j == std::u32string_view::npos) j = para.size();
      const std::u32string_view word = para.substr(i, j - i);
      std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
      // A word wider than the box gets a line of its own and is not split, since an empty line
      // takes whatever comes. A width of 0 or less turns wrapping off.
      if (!line.empty() && width > 0 && lineWidth(candidate, sizePx) > width) {
        lines.push_back(line);
        line = std::u32string(word);
      } else {
        line = std::move(candidate);
      }
      i = j + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void Font::layout(const UiTextRun& run, std::vector<GlyphQuad>& out) const {
  if (!loaded() || run.sizePx <= 0) return;
  const float k = run.sizePx / kBakeSize;
  const auto lines = wrap(decodeUtf8(run.text), run.sizePx, run.max.x - run.min.x);
  const float lh = lineHeight(run.sizePx);
  // The last line adds no line gap, so the block ends at its descent and bottom alignment sits
  // flush with the box.
  const float blockH = (ascent_ - descent_) * k + lh * static_cast<float>(lines.size() - 1);
  float top = run.min.y;
  if (run.valign == UiTextVAlign::Middle) top = (run.min.y + run.max.y - blockH) * 0.5f;
  else if (run.valign == UiTextVAlign::Bottom) top = run.max.y - blockH;
  for (size_t li = 0; li < lines.size(); ++li) {
    const float w = lineWidth(lines[li], run.sizePx);
    float x = run.min.x;
    if (run.align == UiTextAlign::Center) x = (run.min.x + run.max.x - w) * 0.5f;
    else if (run.align == UiTextAlign::Right) x = run.max.x - w;
    // y grows downwards, so the baseline lies one ascent below the line's top; glyph offsets are
    // measured from it.
    const float baseline = top + ascent_ * k + lh * static_cast<float>(li);
    for (char32_t c : lines[li]) {
      const Glyph* g = glyph(c);
      if (!g) continue;
      // Blanks need no quad, but they still move x on below.
      if (g->x1 > g->x0 && c != U' ' && c != U'\u00a0') {
        GlyphQuad q;
        q.min = {x + g->xoff * k, baseline + g->yoff * k};
        q.max = {x + g->xoff2 * k, baseline + g->yoff2 * k};
        q.uvMin = {g->x0 / float(kAtlasWidth), g->y0 / float(kAtlasHeight)};
        q.uvMax = {g->x1 / float(kAtlasWidth), g->y1 / float(kAtlasHeight)};
        out.push_back(q);
      }
      x += g->xadvance * k;
    }
  }
}

}  // namespace engine
