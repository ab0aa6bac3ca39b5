#include "engine/render/GlTextures.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

GLuint upload(int w, int h, const unsigned char* rgba, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

}  // namespace

GlTextures::GlTextures() {
  const unsigned char px[4] = {255, 255, 255, 255};
  white_ = upload(1, 1, px, false);
}

GlTextures::~GlTextures() {
  for (auto& [name, t] : cache_)
    if (t) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
}

GLuint GlTextures::get(const char* folder, const std::string& name) {
  const std::string key = std::string(folder) + name;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  GLuint t = 0;
  const std::string file = Assets::path(key + ".png");
  int w = 0, h = 0, n = 0;
  if (unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4)) {
    // Files list rows top first; GL samples row 0 at v = 0, which our quads
    // put at the bottom, so flip while uploading.
    std::vector<unsigned char> flipped(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      std::copy_n(data + static_cast<size_t>(h - 1 - y) * w * 4, w * 4, flipped.data() + static_cast<size_t>(y) * w * 4);
    stbi_image_free(data);
    t = upload(w, h, flipped.data(), std::string(folder) == "textures/");
  } else {
    Log::info("Picture " + key + ".png not found; drawing plain colour");
  }
  cache_.emplace(key, t);
  return t;
}

}  // namespace engine
