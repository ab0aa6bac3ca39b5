#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/render/Camera.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
template <class T>
void addOnce(std::vector<T*>& v, T* item) {
  if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
}
template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}
}  // namespace

void RenderSystem::render() {
  updateVisibility();
  if (!backend_) return;
  const auto a = std::chrono::steady_clock::now();
  backend_->drawFrame(*this);
  if (FrameStats* stats = FrameStats::find())
    stats->noteRender(std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
}

Camera* RenderSystem::activeCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_)
    if (!best || c->depth > best->depth) best = c;
  return best;
}

bool RenderSystem::cameraFrustum(Frustum& out) const {
  const Camera* cam = activeCamera();
  if (!cam) return false;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  out = Frustum::fromMatrix(cam->projectionMatrix(aspect, Quality::settings().drawDistance) * cam->viewMatrix());
  return true;
}

void RenderSystem::updateVisibility() {
  Frustum f;
  const bool haveCamera = cameraFrustum(f);
  // Without a camera nothing is in view: once every renderer knows, the sweep is skipped.
  if (!haveCamera && !anyVisible_) return;
  anyVisible_ = haveCamera;
  cameIntoView_.clear();
  for (MeshRenderer* r : renderers_) {
    // An object holding nothing but its transform and a plain renderer has no
    // one to tell: its renderer is looked at only when asked (isVisible).
    const GameObject& go = r->gameObject();
    r->swept_ = go.components().size() > 2 || typeid(*r) != typeid(MeshRenderer);
    if (!r->swept_) {
      r->visible_ = false;  // one that comes to have listeners is told when it is first seen
      continue;
    }
    const bool seen = haveCamera && inView(*r, f);
    if (seen && !r->visible_) cameIntoView_.emplace_back(&r->gameObject());
    r->visible_ = seen;
  }
  // Called after the sweep: the callbacks may switch renderers on and off.
  for (auto& ref : cameIntoView_)
    if (GameObject* go = ref.get())
      forEachLiveComponent(*go, "onBecameVisible", [](Component& c) { c.onBecameVisible(); });
  cameIntoView_.clear();
}

bool RenderSystem::inView(const MeshRenderer& r, const Frustum& f) {
  const MeshData& mesh = primitiveMesh(r.mesh);
  return f.intersects(r.transform().localToWorldMatrix(), mesh.boundsMin, mesh.boundsMax);
}

bool RenderSystem::seenNow(const MeshRenderer& r) const {
  Frustum f;
  return r.slot_ < renderers_.size() && renderers_[r.slot_] == &r && cameraFrustum(f) && inView(r, f);
}

void RenderSystem::add(Camera* c) { addOnce(cameras_, c); }
void RenderSystem::remove(Camera* c) { eraseOne(cameras_, c); }
void RenderSystem::add(Light* l) { addOnce(lights_, l); }
void RenderSystem::remove(Light* l) { eraseOne(lights_, l); }
void RenderSystem::add(RenderSettings* s) { addOnce(settings_, s); }
void RenderSystem::remove(RenderSettings* s) { eraseOne(settings_, s); }

// Renderers come and go often (effects, traffic): swap-remove by slot.
void RenderSystem::add(MeshRenderer* r) {
  r->slot_ = renderers_.size();
  renderers_.push_back(r);
}
void RenderSystem::remove(MeshRenderer* r) {
  if (r->slot_ >= renderers_.size() || renderers_[r->slot_] != r) return;
  renderers_[r->slot_] = renderers_.back();
  renderers_[r->slot_]->slot_ = r->slot_;
  renderers_.pop_back();
  r->visible_ = false;
}

}  // namespace engine
