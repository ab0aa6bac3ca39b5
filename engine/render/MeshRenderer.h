#pragma once
// Draws one primitive mesh (see Mesh.h for their sizes) at its object's
// transform, in a colour, optionally textured with assets/textures/NAME.png.
// When the renderer first finds it inside the drawing camera's view it calls
// onBecameVisible on every component of its object; it does so again each
// time it comes back into view after leaving it.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class Reflector;

class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color = Color::white();
  std::string texture;            // empty: plain colour
  glm::vec2 textureOffset{0, 0};  // added to the texture coordinates (a texture repeats)
  bool castShadows = true;

  // Inside the drawing camera's view at the last render phase (or, for a
  // renderer whose object has no other component to tell, now).
  bool isVisible() const;

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<MeshRenderer>& r);

 private:
  friend class RenderSystem;
  bool visible_ = false;
  bool swept_ = true;  // the render phase keeps visible_ (else it is worked out when asked)
  size_t slot_ = 0;    // place in the render system's list
};

}  // namespace engine
