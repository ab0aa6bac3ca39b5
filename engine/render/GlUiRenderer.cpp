/*
 * Draws a list of interface quads and text runs over the current framebuffer in as few draw calls
 * as their order allows. Commands are turned into triangles in one vertex batch, in list order,
 * since later ones must cover earlier ones. Colour, fill and kind travel in the vertices, so just
 * a change of sprite texture forces the batch out early. Both fonts sit in one texture on unit 1,
 * while sprites use unit 0. The sprite cache is borrowed by reference and must outlive the
 * renderer.
 */
#include "engine/render/GlUiRenderer.h"

#include <cmath>

#include "engine/render/GlTextures.h"

namespace engine {
namespace {

// The order matters: index 0 is regular and 1 is bold, both in fonts_ and in the halves of the
// font texture.
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Each vertex brings its quad's colour and look, and the font texture stays
// bound beside the sprites' one, so that quads and text in a row share one
// draw until the sprite texture they need changes.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aFill;   // mode, amount, origin, clockwise
layout(location = 5) in vec2 aLook;   // kind (0 plain, 1 sprite, 2 text), round
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vFill;
flat out vec2 vLook;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vFill = aFill;
  vLook = aLook;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Fill modes: 0 whole, 1 radial, 2 horizontal, 3 vertical. Radial origins:
// 0 bottom, 1 right, 2 top, 3 left; the sweep runs clockwise on screen unless told.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vFill;
flat in vec2 vLook;
uniform sampler2D uTex;
uniform sampler2D uFont;
out vec4 frag;
const float TAU = 6.28318530718;
void main() {
  int fill = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (fill == 1) {
    vec2 d = vLocal - vec2(0.5);
    float a = atan(d.y, d.x);
    float start = origin == 0 ? -0.25 * TAU : origin == 1 ? 0.0 : origin == 2 ? 0.25 * TAU : 0.5 * TAU;
    float t = vFill.w != 0.0 ? start - a : a - start;
    t = mod(t, TAU);
    if (t > amount * TAU || amount <= 0.0) discard;
  } else if (fill == 2) {
    if ((origin == 0 ? vLocal.x : 1.0 - vLocal.x) > amount) discard;
  } else if (fill == 3) {
    if ((origin == 0 ? vLocal.y : 1.0 - vLocal.y) > amount) discard;
  }
  int kind = int(vLook.x + 0.5);
  // The kind is the same over a whole quad, so each branch reads its texture
  // with well-defined derivatives.
  if (kind == 2) frag = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  else if (kind == 1) frag = texture(uTex, vUv) * vColor;
  else frag = vColor;
  if (vLook.y != 0.0) {
    vec2 d = (vLocal - vec2(0.5)) * 2.0;
    float r = length(d);
    float edge = max(fwidth(r), 1e-4);
    frag.a *= 1.0 - smoothstep(1.0 - edge, 1.0, r);
  }
}
)";

}  // namespace

GlUiRenderer::GlUiRenderer(GlTextures& textures) : textures_(textures) {
  ok_ = program_.build("interface", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout together with the buffer bound at each
  // glVertexAttribPointer call, so both are bound first and draw() needs no further setup.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, local)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, fill)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, look)));
  glBindVertexArray(0);
  // Both fonts in one texture, regular above bold, so that text in either
  // shares a draw.
  glGenTextures(1, &fontTex_[0]);
  glBindTexture(GL_TEXTURE_2D, fontTex_[0]);
  // Font pixels are one byte each. With the default alignment of 4, rows whose width is not a
  // multiple of four would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The texture starts as zeros, so the half of a font that fails to load stays empty.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasWidth, 2 * Font::kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               std::vector<unsigned char>(static_cast<size_t>(Font::kAtlasWidth) * 2 * Font::kAtlasHeight, 0).data());
  for (int i = 0; i < 2; ++i)
    if (fonts_[i].load(kFontFiles[i]))
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, i * Font::kAtlasHeight, Font::kAtlasWidth, Font::kAtlasHeight, GL_RED,
                      GL_UNSIGNED_BYTE, fonts_[i].atlas().data());
  // Back to GL's default, so that later uploads elsewhere do not inherit the font's setting.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlUiRenderer::~GlUiRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  for (GLuint t : fontTex_)
    if (t) glDeleteTextures(1, &t);
}

void GlUiRenderer::draw(const UiDrawList& list, glm::vec2 framebufferSize) {
  // The counters cover one call of draw() and are reset even if the shader failed to build and
  // nothing is drawn.
  drawCalls_ = 0;
  triangles_ = 0;
  if (!ok_) return;
  // List order alone decides what covers what, so depth plays no part, and with culling off the
  // corners' winding does not matter.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, static_cast<GLsizei>(framebufferSize.x), static_cast<GLsizei>(framebufferSize.y));
  program_.use();
  // Positions are in the list's own units and the viewport is in pixels, so the picture scales: on
  // a list 960 wide, x = 480 is the middle of a 1920 pixel framebuffer. The minimum of 1 prevents
  // a division by zero in the vertex shader.
  program_.set("uScreen", glm::max(list.screenSize, glm::vec2(1)));
  program_.set("uTex", 0);
  program_.set("uFont", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTex_[0]);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, and flush() uploads to whatever is
  // bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  batch_.clear();
  batchTex_ = 0;
  for (const UiDrawCommand& c : list.commands) {
    if (c.kind == UiDrawCommand::Kind::Quad) drawQuad(c.quad);
    else drawText(c.text);
  }
  // The last batch has no texture change after it to push it out.
  flush();
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE1);  // the scene binds its shadow map there, or nothing
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
}

void GlUiRenderer::drawQuad(const UiQuad& q) {
  if (q.color.a <= 0) return;
  // A partial fill of nothing is skipped whole; a simple quad ignores the amount.
  if (q.fill != UiFill::Simple && q.fillAmount <= 0) return;
  const SpriteRegion region = q.sprite.empty() ? SpriteRegion{} : textures_.spriteRegion(q.sprite);
  const GLuint tex = region.texture;
  // This must come before the vertices are added, because it may flush the earlier ones with their
  // own texture.
  use(tex);
  // A quad's corners take the sprite's part of its texture.
  auto uv = [&](float u, float v) {
    // For a region with u from 0.25 to 0.5, a u of 0.5 becomes 0.375.
    return glm::vec2(region.uv.x + u * (region.uv.z - region.uv.x), region.uv.y + v * (region.uv.w - region.uv.y));
  };
  const glm::vec2 c = (q.min + q.max) * 0.5f;
  // Rotating clockwise on screen: with y down this is the usual rotation.
  const float a = glm::radians(q.rotationDeg), ca = std::cos(a), sa = std::sin(a);
  // Turns a corner about the quad's centre: at 90 degrees an offset of (1, 0) becomes (0, 1), from
  // right of the centre to below it.
  auto corner = [&](float x, float y) {
    const glm::vec2 d = glm::vec2(x, y) - c;
    return c + glm::vec2(d.x * ca - d.y * sa, d.x * sa + d.y * ca);
  };
  const glm::vec4 color(q.color.r, q.color.g, q.color.b, q.color.a);
  const float mode = q.fill == UiFill::Radial360    ? 1.f
                     : q.fill == UiFill::Horizontal ? 2.f
                     : q.fill == UiFill::Vertical   ? 3.f
                                                    : 0.f;
  const glm::vec4 fill(mode, q.fillAmount, static_cast<float>(q.fillOrigin), q.fillClockwise ? 1.f : 0.f);
  // A sprite whose picture is missing has texture 0 and so falls back to a plain quad in its
  // colour.
  const glm::vec2 look(tex ? 1.f : 0.f, q.round ? 1.f : 0.f);
  // The local coordinates have y upwards, 1 at the top, which is what the shader's fill origins
  // and angles assume. They stay with their corners, so a fill turns with a rotated quad.
  const Vertex tl{corner(q.min.x, q.min.y), uv(0, 1), {0, 1}, color, fill, look};
  const Vertex tr{corner(q.max.x, q.min.y), uv(1, 1), {1, 1}, color, fill, look};
  const Vertex bl{corner(q.min.x, q.max.y), uv(0, 0), {0, 0}, color, fill, look};
  const Vertex br{corner(q.max.x, q.max.y), uv(1, 0), {1, 0}, color, fill, look};
  batch_.insert(batch_.end(), {tl, bl, br, tl, br, tr});
}

void GlUiRenderer::drawText(const UiTextRun& t) {
  // Bold text falls back to the regular font when the bold one did not load. If the chosen font is
  // not loaded, nothing is drawn.
  const int which = t.bold && fonts_[1].loaded() ? 1 : 0;
  if (!fonts_[which].loaded() || t.color.a <= 0) return;
  glyphs_.clear();
  fonts_[which].layout(t, glyphs_);
  if (glyphs_.empty()) return;  // the font texture is bound beside the batch's own
  const glm::vec4 color(t.color.r, t.color.g, t.color.b, t.color.a);
  // Mode 0 and no rounding mean the shader never consults the local coordinates, which is why the
  // glyph corners can all carry zero.
  const glm::vec4 fill(0.f, 1.f, 0.f, 1.f);
  const glm::vec2 look(2.f, 0.f);
  const float half = static_cast<float>(which);  // the font's half of the texture
  // Regular text maps v into 0 to 0.5 and bold into 0.5 to 1: a bold v of 0.5 becomes 0.75.
  auto uv = [&](float u, float v) { return glm::vec2(u, (v + half) * 0.5f); };
  for (const GlyphQuad& g : glyphs_) {
    // The smaller v goes with the top corners, the reverse of sprites, as the glyph atlas is
    // uploaded without flipping its rows.
    const Vertex tl{g.min, uv(g.uvMin.x, g.uvMin.y), {0, 0}, color, fill, look};
    const Vertex tr{{g.max.x, g.min.y}, uv(g.uvMax.x, g.uvMin.y), {0, 0}, color, fill, look};
    const Vertex bl{{g.min.x, g.max.y}, uv(g.uvMin.x, g.uvMax.y), {0, 0}, color, fill, look};
    const Vertex br{g.max, uv(g.uvMax.x, g.uvMax.y), {0, 0}, color, fill, look};
    batch_.insert(batch_.end(), {tl, bl, br, tl, br, tr});
  }
}

// The next quads need this texture (0: none): a different one ends the batch.
void GlUiRenderer::use(GLuint texture) {
  // Plain quads do not sample a sprite, so they join any batch, and text does so without calling
  // this at all.
  if (!texture) return;
  // A batch with no sprite yet takes on the new texture without a flush. Plain, sprite A, text,
  // sprite A is one draw; a sprite from texture B then starts a second.
  if (batchTex_ && batchTex_ != texture) flush();
  batchTex_ = texture;
}

void GlUiRenderer::flush() {
  if (batch_.empty()) return;
  // Binding waits until now because loading a sprite while the batch was filling may have left
  // another texture on the unit.
  glBindTexture(GL_TEXTURE_2D, batchTex_ ? batchTex_ : textures_.white());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++drawCalls_;
  triangles_ += static_cast<int64_t>(batch_.size() / 3);
  batch_.clear();
  // The next batch starts free to take any texture.
  batchTex_ = 0;
}

}  // namespace engine
