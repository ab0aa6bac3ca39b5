/*
 * Draws a frame off screen and then copies it to the window or to memory. drawFrame renders the 3D
 * scene, smooths its edges if asked, draws the interface and the stats overlay on top, and leaves
 * the result in the single-sampled fbo_, which present() and readPixels() read. Targets are made
 * lazily: a new size or changed quality settings have them rebuilt at the start of the next
 * drawFrame. The constructor and destructor both need a current GL context, and so do the program
 * members destroyed after the destructor's body.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlTextures.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GlRenderer::GlRenderer() {
  // The chain stops at the first program that fails. ok_ then stays false and drawFrame returns at
  // once, though the buffers below are still made.
  ok_ = lit_.build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
        sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
        depth_prog_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
        smooth_.build("smooth", shaders::kSmoothVertex, shaders::kSmoothFragment);
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);
  // The array index is the PrimitiveMesh value, so meshes_ must follow that enum's order.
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
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    b.count = static_cast<GLsizei>(m.vertices.size());
    // Per instance: model matrix (3-6), colour (7), normal matrix (8-10).
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A divisor of 1 steps these attributes once per instance instead of once per vertex. The
    // vertex array remembers this, so it is set just once per mesh.
    for (GLuint a = 3; a <= 10; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    // This records the buffer and offsets in the vertex array; the buffer itself may be filled
    // later.
    bindInstances(0);
  }
  glBindVertexArray(0);
  defaultLook_ = std::make_unique<RenderSettings>();
  textures_ = std::make_unique<GlTextures>();
  // The interface renderer is built on *textures_, so the textures come first here and go last in
  // the destructor.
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
  glDeleteBuffers(1, &instanceVbo_);
  for (auto& b : meshes_) {
    glDeleteBuffers(1, &b.vbo);
    glDeleteVertexArrays(1, &b.vao);
  }
  glDeleteVertexArrays(1, &emptyVao_);
}

// Points the bound mesh's instance attributes at instance `first` of the instance buffer.
void GlRenderer::bindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // GL 3.3 and ES 3.0 have no draw call with a base instance, so starting at a later instance
  // means moving the attribute pointers. The mesh's vertex array must be bound by the caller.
  const size_t base = first * sizeof(Instance);
  auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // A mat4 attribute fills four slots, one column each: column 2 goes to slot 5, 32 bytes into the
  // matrix.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * sizeof(glm::vec3)));
}

void GlRenderer::setSize(int width, int height) {
  // At least one pixel each way keeps the targets from having no area and uTexel from dividing by
  // zero.
  const glm::ivec2 s(std::max(width, 1), std::max(height, 1));
  if (s == size_ && fbo_) return;
  size_ = s;
  requested_ = -1;  // targets are remade on the next frame
}

// Names are zeroed after deletion, so a second call deletes nothing, and drawFrame and present can
// tell from fbo_ whether targets exist.
void GlRenderer::freeTargets() {
  const GLuint fbos[] = {msFbo_, fbo_};
  const GLuint rbs[] = {msColor_, msDepth_, color_, depth_};
  for (GLuint f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
  for (GLuint r : rbs)
    if (r) glDeleteRenderbuffers(1, &r);
  msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneTex_) glDeleteTextures(1, &sceneTex_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneFbo_ = sceneTex_ = sceneDepth_ = 0;
}

void GlRenderer::makeTargets() {
  freeTargets();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // requested_ keeps the count asked for and samples_ the count in use. Asking for 8 where GL
  // allows 4 stores 8 and 4; comparing the setting with samples_ instead would remake the targets
  // on every frame.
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
  // This one has no multisampling because it is the frame that gets read back and copied to the
  // window.
  if (!target(fbo_, color_, depth_, 0)) Log::error("The off-screen frame could not be made");
  if (samples_ > 0 && !target(msFbo_, msColor_, msDepth_, samples_)) {
    Log::error("Anti-aliasing is not available; drawing without it");
    glDeleteFramebuffers(1, &msFbo_);
    // With samples_ at 0 the rest of the renderer behaves as if no multisampling had been asked
    // for, which also lets edge smoothing step in below.
    msFbo_ = 0;
    samples_ = 0;
  }
  smoothRequested_ = Quality::settings().smoothEdges;
  smoothing_ = samples_ == 0 && smoothRequested_;
  // The smoothing pass samples the scene, so its colour has to be a texture instead of a
  // renderbuffer.
  if (smoothing_) {
    glGenTextures(1, &sceneTex_);
    glBindTexture(GL_TEXTURE_2D, sceneTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps reads just past the border from wrapping round to the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::error("Edge smoothing is not available; drawing without it");
      smoothing_ = false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The 3D image, smoothed, into the frame the interface is drawn over.
void GlRenderer::smoothEdges() {
  // fbo_ stays bound when this returns, so the interface drawn next lands on the smoothed image
  // and is not smoothed itself.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  smooth_.use();
  smooth_.set("uImage", 0);
  // The size of one pixel in texture coordinates; at a width of 1920 a step to the right is
  // 1/1920.
  smooth_.set("uTexel", glm::vec2(1.f / static_cast<float>(size_.x), 1.f / static_cast<float>(size_.y)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTex_);
  // The pass feeds no vertex attributes, but core GL still wants a vertex array bound to draw.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++drawCalls_;
  ++triangles_;
}

void GlRenderer::drawFrame(RenderSystem& scene) {
  if (!ok_) return;
  const QualitySettings& q = Quality::settings();
  // Settings are compared on each frame, so a quality change takes effect at the next draw without
  // a call from outside.
  if (!fbo_ || requested_ != q.msaaSamples || smoothRequested_ != q.smoothEdges) makeTargets();
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget());
  glViewport(0, 0, size_.x, size_.y);
  // Reset before drawScene, because the smoothing pass and the interface add to the same counters.
  drawCalls_ = 0;
  triangles_ = 0;
  drawScene(scene);
  if (smoothing_) smoothEdges();
  if (auto* ui = Runtime::current().findSystem<UiSystem>()) {
    ui->buildDrawList(uiList_);
    ui_->draw(uiList_, glm::vec2(size_));
    drawCalls_ += ui_->drawCalls();
    triangles_ += ui_->triangles();
  }
  if (FrameStats* stats = FrameStats::find()) {
    // Noted before the overlay is drawn, so the readout shows this frame's counts without its own
    // draws.
    stats->noteDraws(drawCalls_, triangles_);
    if (stats->overlayShown()) drawOverlay();
  }
  if (samples_ > 0) {
    // The blit resolves the samples into fbo_. It comes after the interface and overlay, so
    // whatever was drawn into msFbo_ is included; a multisample resolve also needs both rectangles
    // to be the same size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The stats readout, small, at the top edge between the banner at the left and
// the coins, camera or skip buttons at the right: above the level clock and the
// menu's title, where no screen has a control. Over everything.
void GlRenderer::drawOverlay() {
  // Needs an existing FrameStats; drawFrame has checked for one before calling.
  const FrameStats& stats = *FrameStats::find();
  const std::vector<std::string> lines = stats.overlayLines();
  overlayList_.clear();
  overlayList_.screenSize = glm::vec2(size_);
  // Text grows with the window and stops shrinking at 12 pixels, below a height of 648. At 1080 px
  // is 20, so the panel is 440 wide and, with three lines, 90 high.
  const float px = std::max(12.f, static_cast<float>(size_.y) / 54.f), pad = px * 0.5f;
  const float w = px * 22, h = (static_cast<float>(lines.size()) * 1.3f + 0.6f) * px;
  const glm::vec2 at{static_cast<float>(size_.x) * 0.45f, pad * 0.5f};
  UiDrawCommand back;
  back.quad.min = at;
  back.quad.max = at + glm::vec2(w, h);
  back.quad.color = Color{0, 0, 0, 0.6f};
  overlayList_.commands.push_back(back);
  for (size_t i = 0; i < lines.size(); ++i) {
    UiDrawCommand t;
    t.kind = UiDrawCommand::Kind::Text;
    // Rows are 1.3 text heights apart after a margin of 0.3: with px = 20 the second starts 32
    // pixels below the panel's top.
    t.text.min = at + glm::vec2(pad, (0.3f + 1.3f * static_cast<float>(i)) * px);
    t.text.max = t.text.min + glm::vec2(w - 2 * pad, 1.3f * px);
    t.text.text = lines[i];
    t.text.sizePx = px;
    t.text.color = Color{1, 1, 0.6f, 1};
    t.text.align = UiTextAlign::Left;
    overlayList_.commands.push_back(t);
  }
  ui_->draw(overlayList_, glm::vec2(size_));
}

void GlRenderer::present() {
  // Before the first drawn frame there is nothing to copy. Swapping the window's buffers is left
  // to the caller.
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<unsigned char> GlRenderer::readPixels() {
  // Four bytes a pixel, zero-filled, and returned like that when no frame has been drawn yet.
  std::vector<unsigned char> px(static_cast<size_t>(size_.x) * size_.y * 4);
  if (!fbo_) return px;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL hands rows bottom first.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<unsigned char> tmp(row);
  // Rows are swapped in pairs from the outside in. With a height of 5, rows 0 and 4 and rows 1 and
  // 3 change places and row 2 stays.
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
