#pragma once
// The crane's guide line: a bar from the hook to where the player should go
// next (the load, then its destination), with an arrow head standing over the
// target. startDrawing(to) remembers the target and shows the line;
// stopDrawing() hides it. Without a target the line leads to objectToPick,
// which the rescue level scripts set directly.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class LineRendererArrow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToPick;
  engine::Ref<engine::Transform> from;   // the hook
  engine::Ref<engine::GameObject> line;  // a bar stretched from the hook to the target
  engine::Ref<engine::GameObject> head;  // the arrow over the target
  float headHeight = 2.5f;               // m above the target
  bool isDrawing = false;
  glm::vec3 endPoint{0.f};

  void startDrawing(engine::GameObject* to);
  void stopDrawing();
  engine::GameObject* target() const;

  void lateUpdate() override;
  static void reflect(engine::Reflector<LineRendererArrow>& r);

 private:
  engine::Ref<engine::GameObject> to_;
  void show(bool on);
};
