#include "engine/render/GlUiRenderer.h"

#include <cmath>

#include "engine/render/GlTextures.h"

namespace engine {
namespace {

constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Fill modes: 0 whole, 1 radial, 2 horizontal, 3 vertical. Radial origins:
// 0 bottom, 1 right, 2 top, 3 left; the sweep runs clockwise on screen unless told.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uText;
uniform int uFill;
uniform float uAmount;
uniform int uOrigin;
uniform int uClockwise;
uniform int uRound;
out vec4 frag;
const float TAU = 6.28318530718;
void main() {
  if (uFill == 1) {
    vec2 d = vLocal - vec2(0.5);
    float a = atan(d.y, d.x);
    float start = uOrigin == 0 ? -0.25 * TAU : uOrigin == 1 ? 0.0 : uOrigin == 2 ? 0.25 * TAU : 0.5 * TAU;
    float t = uClockwise != 0 ? start - a : a - start;
    t = mod(t, TAU);
    if (t > uAmount * TAU || uAmount <= 0.0) discard;
  } else if (uFill == 2) {
    if ((uOrigin == 0 ? vLocal.x : 1.0 - vLocal.x) > uAmount) discard;
  } else if (uFill == 3) {
    if ((uOrigin == 0 ? vLocal.y : 1.0 - vLocal.y) > uAmount) discard;
  }
  vec4 t = texture(uTex, vUv);
  frag = uText != 0 ? vec4(uColor.rgb, uColor.a * t.r) : t * uColor;
  if (uRound != 0) {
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
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, local)));
  glBindVertexArray(0);
  for (int i = 0; i < 2; ++i) {
    if (!fonts_[i].load(kFontFiles[i])) continue;
    glGenTextures(1, &fontTex_[i]);
    glBindTexture(GL_TEXTURE_2D, fontTex_[i]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasWidth, Font::kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 fonts_[i].atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

GlUiRenderer::~GlUiRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  for (GLuint t : fontTex_)
    if (t) glDeleteTextures(1, &t);
}

void GlUiRenderer::draw(const UiDrawList& list, glm::vec2 framebufferSize) {
  drawCalls_ = 0;
  triangles_ = 0;
  if (!ok_) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, static_cast<GLsizei>(framebufferSize.x), static_cast<GLsizei>(framebufferSize.y));
  program_.use();
  program_.set("uScreen", glm::max(list.screenSize, glm::vec2(1)));
  program_.set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (const UiDrawCommand& c : list.commands) {
    if (c.kind == UiDrawCommand::Kind::Quad) drawQuad(c.quad);
    else drawText(c.text);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void GlUiRenderer::drawQuad(const UiQuad& q) {
  if (q.color.a <= 0) return;
  if (q.fill != UiFill::Simple && q.fillAmount <= 0) return;
  const glm::vec2 c = (q.min + q.max) * 0.5f;
  // Rotating clockwise on screen: with y down this is the usual rotation.
  const float a = glm::radians(q.rotationDeg), ca = std::cos(a), sa = std::sin(a);
  auto corner = [&](float x, float y) {
    const glm::vec2 d = glm::vec2(x, y) - c;
    return c + glm::vec2(d.x * ca - d.y * sa, d.x * sa + d.y * ca);
  };
  const Vertex tl{corner(q.min.x, q.min.y), {0, 1}, {0, 1}}, tr{corner(q.max.x, q.min.y), {1, 1}, {1, 1}};
  const Vertex bl{corner(q.min.x, q.max.y), {0, 0}, {0, 0}}, br{corner(q.max.x, q.max.y), {1, 0}, {1, 0}};
  batch_ = {tl, bl, br, tl, br, tr};
  GLuint tex = q.sprite.empty() ? 0 : textures_.sprite(q.sprite);
  program_.set("uFill", static_cast<int>(q.fill == UiFill::Radial360 ? 1 : q.fill == UiFill::Horizontal ? 2
                                        : q.fill == UiFill::Vertical ? 3 : 0));
  program_.set("uAmount", q.fillAmount);
  program_.set("uOrigin", q.fillOrigin);
  program_.set("uClockwise", q.fillClockwise ? 1 : 0);
  program_.set("uRound", q.round ? 1 : 0);
  flush(tex ? tex : textures_.white(), false, q.color);
}

void GlUiRenderer::drawText(const UiTextRun& t) {
  const int which = t.bold && fonts_[1].loaded() ? 1 : 0;
  if (!fonts_[which].loaded() || t.color.a <= 0) return;
  glyphs_.clear();
  fonts_[which].layout(t, glyphs_);
  batch_.clear();
  for (const GlyphQuad& g : glyphs_) {
    const Vertex tl{g.min, g.uvMin, {0, 0}}, tr{{g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}, {0, 0}};
    const Vertex bl{{g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}, {0, 0}}, br{g.max, g.uvMax, {0, 0}};
    batch_.insert(batch_.end(), {tl, bl, br, tl, br, tr});
  }
  program_.set("uFill", 0);
  program_.set("uRound", 0);
  flush(fontTex_[which], true, t.color);
}

void GlUiRenderer::flush(GLuint texture, bool text, const Color& color) {
  if (batch_.empty()) return;
  program_.set("uText", text ? 1 : 0);
  program_.set("uColor", glm::vec4(color.r, color.g, color.b, color.a));
  glBindTexture(GL_TEXTURE_2D, texture);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++drawCalls_;
  triangles_ += static_cast<int64_t>(batch_.size() / 3);
  batch_.clear();
}

}  // namespace engine
