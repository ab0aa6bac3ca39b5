#pragma once
// The GL backend: draws the scene seen by the drawing camera (sky, shadows
// from the sun, flat-shaded meshes, fog) and the interface over it, into an
// off-screen image of the window's size that is then copied to the window.
// Needs a current GL 3.3 core context for its whole life.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GlTextures;
class GlUiRenderer;
class RenderSettings;

class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  bool ok() const { return ok_; }

  // The size of the window's drawable area in pixels.
  void setSize(int width, int height);
  glm::ivec2 size() const { return size_; }

  // Draws a frame of the current runtime into the off-screen image.
  void drawFrame(RenderSystem& scene) override;
  // Copies the last frame to the window (the default framebuffer).
  void present();
  // The last frame, RGBA, rows from the top.
  std::vector<unsigned char> readPixels();

 private:
  void makeTargets();
  void freeTargets();
  void drawScene(RenderSystem& scene);
  void drawShadows(RenderSystem& scene, const glm::vec3& sunDir, const glm::mat4& lightViewProj);
  // One mesh instance as the shaders take it.
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::mat3 normal;
  };
  struct Batched {
    uint64_t key;    // what must match to share a draw (mesh; texture and facing when lit)
    float distance;  // from the eye
    Instance instance;
    glm::vec2 uvOffset{0, 0};  // a textured mesh's scrolled texture; runs break where it changes
  };
  void drawBatches(bool lit);
  void bindInstances(size_t first);
  void drawOverlay();
  GLuint sceneTarget() const { return samples_ > 0 ? msFbo_ : smoothing_ ? sceneFbo_ : fbo_; }
  void smoothEdges();

  bool ok_ = false;
  glm::ivec2 size_{1, 1};
  int requested_ = -1;  // anti-aliasing samples the quality level asked for when the targets were made
  int samples_ = 0;     // what the targets have
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;         // multisampled, when anti-aliasing
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;               // resolved image
  bool smoothRequested_ = false;                         // what the quality level asked for when the targets were made
  bool smoothing_ = false;                               // what the targets do
  GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;  // the 3D image before edge smoothing
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  std::vector<Batched> batch_;
  std::vector<Instance> instances_;
  int drawCalls_ = 0;
  int64_t triangles_ = 0;
  UiDrawList overlayList_;
  struct MeshBuffers {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  std::array<MeshBuffers, 6> meshes_{};
  GlProgram lit_, sky_, depth_prog_, smooth_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<GlUiRenderer> ui_;
  UiDrawList uiList_;
  std::unique_ptr<RenderSettings> defaultLook_;  // for scenes without RenderSettings
};

}  // namespace engine
