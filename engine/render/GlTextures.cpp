/*
 * Reads PNG files into GL textures on first request and remembers the outcome by name, failures
 * included, so the disk is tried once per name in each cache. One path gives a picture its own
 * texture; the other packs sprites into a shared atlas, left to right on shelves, and returns the
 * part each covers. Both need a current GL context, as does destruction. Loading binds textures on
 * the active unit, so a caller must bind what it wants to draw with after asking.
 */
#include "engine/render/GlTextures.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

constexpr int kAtlasW = 2048, kAtlasH = 1024, kPad = 2;

// A picture's rows bottom first (GL samples row 0 at v = 0, which our quads
// put at the bottom), or empty when it cannot be read.
std::vector<unsigned char> loadFlipped(const std::string& file, int& w, int& h) {
  int n = 0;
  // Four channels are asked for whatever the file holds, to match the RGBA upload; n receives the
  // file's own count and is not used.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) return {};
  std::vector<unsigned char> flipped(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::copy_n(data + static_cast<size_t>(h - 1 - y) * w * 4, w * 4, flipped.data() + static_cast<size_t>(y) * w * 4);
  stbi_image_free(data);
  return flipped;
}

// The mipmaps flag also picks the wrapping: mipmapped pictures repeat, so scrolled or tiled
// coordinates work, while the others clamp at their edges.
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
  // Multiplying by white changes nothing, so a draw with this texture shows its plain colour.
  const unsigned char px[4] = {255, 255, 255, 255};
  white_ = upload(1, 1, px, false);
}

GlTextures::~GlTextures() {
  for (auto& [name, t] : cache_)
    if (t) glDeleteTextures(1, &t);
  // Many regions may share the atlas, so it is skipped here and deleted once below.
  for (auto& [name, r] : regions_)
    if (r.texture && r.texture != atlas_) glDeleteTextures(1, &r.texture);
  if (atlas_) glDeleteTextures(1, &atlas_);
  glDeleteTextures(1, &white_);
}

GLuint GlTextures::get(const char* folder, const std::string& name) {
  // The folder is part of the key, which keeps a sprite and a mesh texture of the same name apart.
  const std::string key = std::string(folder) + name;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  GLuint t = 0;
  int w = 0, h = 0;
  const std::vector<unsigned char> px = loadFlipped(Assets::path(key + ".png"), w, h);
  if (!px.empty()) t = upload(w, h, px.data(), std::string(folder) == "textures/");
  else Log::info("Picture " + key + ".png not found; drawing plain colour");
  // A failed load is stored as 0, so it is neither retried nor logged again.
  cache_.emplace(key, t);
  return t;
}

SpriteRegion GlTextures::spriteRegion(const std::string& name) {
  if (auto it = regions_.find(name); it != regions_.end()) return it->second;
  SpriteRegion r;
  int w = 0, h = 0;
  const std::vector<unsigned char> px = loadFlipped(Assets::path("sprites/" + name + ".png"), w, h);
  if (px.empty()) {
    Log::info("Picture sprites/" + name + ".png not found; drawing plain colour");
  } else {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // A sprite 100 wide takes 104 with padding; at shelfX_ 1960 that would reach 2064, past 2048,
    // so a new shelf starts above the tallest sprite of the last.
    if (shelfX_ + pw > kAtlasW) {  // next shelf
      shelfY_ += shelfH_;
      shelfX_ = 0;
      shelfH_ = 0;
    }
    if (pw <= kAtlasW && shelfY_ + ph <= kAtlasH) {
      // The atlas is made, cleared to transparent, when the first sprite that fits arrives.
      if (!atlas_) {
        atlas_ = upload(kAtlasW, kAtlasH,
                        std::vector<unsigned char>(static_cast<size_t>(kAtlasW) * kAtlasH * 4, 0).data(), false);
      }
      // The edge texels repeat into the padding, so filtering at the edge
      // reads the sprite as its own clamped texture would.
      std::vector<unsigned char> padded(static_cast<size_t>(pw) * ph * 4);
      for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
          // For a sprite 10 wide, x runs from 0 to 13 and sx reads 0, 0, 0, 1 and so on up to 9,
          // 9, 9.
          const int sx = std::clamp(x - kPad, 0, w - 1), sy = std::clamp(y - kPad, 0, h - 1);
          std::copy_n(px.data() + (static_cast<size_t>(sy) * w + sx) * 4, 4,
                      padded.data() + (static_cast<size_t>(y) * pw + x) * 4);
        }
      glBindTexture(GL_TEXTURE_2D, atlas_);
      glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
      r.texture = atlas_;
      // The coordinates leave the padding out: a sprite 60 wide at shelfX_ 0 spans u from 2/2048
      // to 62/2048.
      r.uv =
          glm::vec4(static_cast<float>(shelfX_ + kPad) / kAtlasW, static_cast<float>(shelfY_ + kPad) / kAtlasH,
                    static_cast<float>(shelfX_ + kPad + w) / kAtlasW, static_cast<float>(shelfY_ + kPad + h) / kAtlasH);
      shelfX_ += pw;
      shelfH_ = std::max(shelfH_, ph);
    } else {
      // Too big for the room left: the sprite gets its own texture and keeps the default region,
      // the whole of it.
      r.texture = upload(w, h, px.data(), false);
    }
  }
  regions_.emplace(name, r);
  return r;
}

}  // namespace engine
