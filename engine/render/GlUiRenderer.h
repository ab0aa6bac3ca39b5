#pragma once
// Draws the interface's draw list over the frame: coloured and textured
// quads (rotated, filled) and text, in list order, alpha blended.
#include <cstdint>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GlTextures;

class GlUiRenderer {
 public:
  explicit GlUiRenderer(GlTextures& textures);
  ~GlUiRenderer();
  bool ok() const { return ok_; }
  // `framebufferSize` is the target in pixels; the list's own screen size maps onto it.
  void draw(const UiDrawList& list, glm::vec2 framebufferSize);
  // Draw calls and triangles of the last draw().
  int drawCalls() const { return drawCalls_; }
  int64_t triangles() const { return triangles_; }

 private:
  struct Vertex {
    glm::vec2 pos;    // pixels, y down
    glm::vec2 uv;     // texture
    glm::vec2 local;  // 0..1 across the quad, y up (for fills)
    glm::vec4 color;
    glm::vec4 fill;  // mode, amount, origin, clockwise
    glm::vec2 look;  // kind (0 plain, 1 sprite, 2 text), round
  };
  void drawQuad(const UiQuad& q);
  void drawText(const UiTextRun& t);
  void use(GLuint texture);
  void flush();

  GlTextures& textures_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, fontTex_[2] = {0, 0};  // both fonts live in fontTex_[0]
  Font fonts_[2];                                   // regular, bold
  std::vector<Vertex> batch_;                       // quads in a row that share one draw
  GLuint batchTex_ = 0;                             // the texture they need (0: none yet)
  std::vector<GlyphQuad> glyphs_;
  bool ok_ = false;
  int drawCalls_ = 0;
  int64_t triangles_ = 0;
};

}  // namespace engine
