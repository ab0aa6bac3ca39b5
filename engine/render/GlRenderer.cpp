#include "engine/render/GlRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlTextures.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GlRenderer::GlRenderer() {
  ok_ = lit_.build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
        sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
        depth_prog_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  glGenVertexArrays(1, &emptyVao_);
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const MeshData& m = primitiveMesh(static_cast<PrimitiveMesh>(i));
    MeshBuffers& b = meshes_[i];
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    b.count = static_cast<GLsizei>(m.vertices.size());
  }
  glBindVertexArray(0);
  defaultLook_ = std::make_unique<RenderSettings>();
  textures_ = std::make_unique<GlTextures>();
  ui_ = std::make_unique<GlUiRenderer>(*textures_);
  ok_ = ok_ && ui_->ok();
  if (!ok_) Log::error("The renderer could not be set up; frames stay empty");
}

GlRenderer::~GlRenderer() {
  ui_.reset();
  textures_.reset();
  freeTargets();
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  for (auto& b : meshes_) {
    glDeleteBuffers(1, &b.vbo);
    glDeleteVertexArrays(1, &b.vao);
  }
  glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::setSize(int width, int height) {
  const glm::ivec2 s(std::max(width, 1), std::max(height, 1));
  if (s == size_ && fbo_) return;
  size_ = s;
  requested_ = -1;  // targets are remade on the next frame
}

void GlRenderer::freeTargets() {
  const GLuint fbos[] = {msFbo_, fbo_};
  const GLuint rbs[] = {msColor_, msDepth_, color_, depth_};
  for (GLuint f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
  for (GLuint r : rbs)
    if (r) glDeleteRenderbuffers(1, &r);
  msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
}

void GlRenderer::makeTargets() {
  freeTargets();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  requested_ = Quality::settings().msaaSamples;
  samples_ = std::min(requested_, static_cast<int>(maxSamples));
  auto target = [&](GLuint& fbo, GLuint& color, GLuint& depth, int samples) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  if (!target(fbo_, color_, depth_, 0)) Log::error("The off-screen frame could not be made");
  if (samples_ > 0 && !target(msFbo_, msColor_, msDepth_, samples_)) {
    Log::error("Anti-aliasing is not available; drawing without it");
    glDeleteFramebuffers(1, &msFbo_);
    msFbo_ = 0;
    samples_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::drawFrame(RenderSystem& scene) {
  if (!ok_) return;
  if (!fbo_ || requested_ != Quality::settings().msaaSamples) makeTargets();
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : fbo_);
  glViewport(0, 0, size_.x, size_.y);
  drawScene(scene);
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) {
    ui->buildDrawList(uiList_);
    ui_->draw(uiList_, glm::vec2(size_));
  }
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::present() {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<unsigned char> GlRenderer::readPixels() {
  std::vector<unsigned char> px(static_cast<size_t>(size_.x) * size_.y * 4);
  if (!fbo_) return px;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL hands rows bottom first.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<unsigned char> tmp(row);
  for (int y = 0; y < size_.y / 2; ++y) {
    unsigned char* a = px.data() + y * row;
    unsigned char* b = px.data() + (size_.y - 1 - y) * row;
    std::copy_n(a, row, tmp.data());
    std::copy_n(b, row, a);
    std::copy_n(tmp.data(), row, b);
  }
  return px;
}

}  // namespace engine
