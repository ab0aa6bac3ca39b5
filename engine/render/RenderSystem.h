#pragma once
// The rendering side of the frame. It keeps the live cameras, mesh
// renderers, lights and render settings, works out in the render phase which
// renderers the drawing camera sees (for onBecameVisible), and then lets its
// backend draw. With no backend (the headless game, tests) nothing is drawn
// and nothing else is spent: the queries still answer.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
class RenderSystem;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void drawFrame(RenderSystem& scene) = 0;
};

class RenderSystem : public System {
 public:
  void render() override;
  void setBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  Camera* activeCamera() const;
  Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }
  RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }

  // The drawing camera's view volume for the current Screen size, the far
  // side limited by the quality level's draw distance.
  bool cameraFrustum(Frustum& out) const;
  // Checks every renderer against the camera's view and calls
  // onBecameVisible on the objects that just came into it.
  void updateVisibility();
  // Whether the drawing camera sees the renderer now.
  bool seenNow(const MeshRenderer& r) const;

  void add(Camera* c);
  void remove(Camera* c);
  void add(MeshRenderer* r);
  void remove(MeshRenderer* r);
  void add(Light* l);
  void remove(Light* l);
  void add(RenderSettings* s);
  void remove(RenderSettings* s);

 private:
  static bool inView(const MeshRenderer& r, const Frustum& f);
  RenderBackend* backend_ = nullptr;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<RenderSettings*> settings_;
  std::vector<Ref<GameObject>> cameIntoView_;
  bool anyVisible_ = true;  // some renderer may read as visible (false only after a sweep without a camera)
};

}  // namespace engine
