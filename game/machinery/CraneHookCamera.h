#pragma once
// The crane's own camera: it stands behind the slewing body, opposite the
// boom, raised and a little to the side, and looks at a point between the
// boom tip and the hook, so that the hook and what hangs from it stay in the
// picture however the crane turns, luffs or pays out. It follows smoothly.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class CraneHookCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> body;  // the slewing body; the boom points along its local +X
  engine::Ref<engine::Transform> tip;   // the boom tip
  engine::Ref<engine::Transform> hook;
  float distance = 9;       // m behind the body
  float height = 11;        // m above it
  float side = 9;           // m to the side
  float hookWeight = 0.7f;  // 0 looks at the tip, 1 at the hook
  float follow = 6;         // 1/s: how fast it catches up

  void onEnable() override;
  void lateUpdate() override;
  static void reflect(engine::Reflector<CraneHookCamera>& r);

 private:
  bool place(float share);
  glm::vec3 look_{0.f};
  bool placed_ = false;
};
