#pragma once
// Pictures loaded from the asset folder into GL textures, once each:
// sprites from sprites/NAME.png for the interface, textures from
// textures/NAME.png for meshes. A missing or unreadable file is logged once
// and drawn as plain colour.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlApi.h"

namespace engine {

// Where a sprite lies: its texture and the part of it the sprite covers.
struct SpriteRegion {
  GLuint texture = 0;                // 0: no such picture
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1
};

class GlTextures {
 public:
  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // 0 when the picture cannot be had; `white()` is then the plain stand-in.
  GLuint sprite(const std::string& name) { return get("sprites/", name); }
  GLuint texture(const std::string& name) { return get("textures/", name); }
  GLuint white() const { return white_; }
  // Sprites share one atlas texture as far as it has room, so that the
  // interface draws them together; one that does not fit has its own.
  SpriteRegion spriteRegion(const std::string& name);

 private:
  GLuint get(const char* folder, const std::string& name);
  std::unordered_map<std::string, GLuint> cache_;
  GLuint white_ = 0;
  std::unordered_map<std::string, SpriteRegion> regions_;
  GLuint atlas_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;  // where the next sprite goes
};

}  // namespace engine
