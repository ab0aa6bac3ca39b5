/*
 * Registers mesh renderers with the RenderSystem while enabled, and answers whether one is in
 * view, either from the last visibility sweep or by testing on the spot.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/RenderSystem.h"

ENGINE_ENUM(engine::PrimitiveMesh, {"Box", engine::PrimitiveMesh::Box}, {"Sphere", engine::PrimitiveMesh::Sphere},
            {"Cylinder", engine::PrimitiveMesh::Cylinder}, {"Capsule", engine::PrimitiveMesh::Capsule},
            {"Plane", engine::PrimitiveMesh::Plane}, {"Wedge", engine::PrimitiveMesh::Wedge});

namespace engine {

void MeshRenderer::onEnable() { Runtime::current().system<RenderSystem>().add(this); }
void MeshRenderer::onDisable() {
  if (auto* rs = Runtime::current().findSystem<RenderSystem>()) rs->remove(this);
}

bool MeshRenderer::isVisible() const {
  // swept_ starts true and visible_ false, so a renderer no sweep has reached yet reads as not
  // visible.
  if (swept_) return visible_;
  const RenderSystem* rs = Runtime::exists() ? Runtime::current().findSystem<RenderSystem>() : nullptr;
  // seenNow() also checks the renderer's slot in the system's list, so a disabled one is not
  // reported as seen.
  return rs && rs->seenNow(*this);
}

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
  r.field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("castShadows", &MeshRenderer::castShadows);
}
REGISTER_COMPONENT(MeshRenderer)

}  // namespace engine
