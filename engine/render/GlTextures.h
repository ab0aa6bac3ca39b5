#pragma once
// Pictures loaded from the asset folder into GL textures, once each:
// sprites from sprites/NAME.png for the interface, textures from
// textures/NAME.png for meshes. A missing or unreadable file is logged once
// and drawn as plain colour.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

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

 private:
  GLuint get(const char* folder, const std::string& name);
  std::unordered_map<std::string, GLuint> cache_;
  GLuint white_ = 0;
};

}  // namespace engine
