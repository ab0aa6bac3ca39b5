#pragma once
// The gorilla's hop: a steep arc from where it stands to a way-point in one second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class GorillaAnimationController : public engine::Component {
 public:
  engine::Ref<engine::Animator> g_Animator;

  void CustomJump(engine::GameObject* to);

  GorillaAnimationController() { skipFrameCalls(); }
  static void reflect(engine::Reflector<GorillaAnimationController>& r);
};
