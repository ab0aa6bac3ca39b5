#pragma once
// The crane's hoist rope: the hook hangs from the boom tip on a spring joint
// (on the hook, connected to the tip's body). Paying out or hauling in changes
// ropeLength; UpdateSpring() then re-tunes the joint: it holds the hook at
// most ropeLength from the tip, stiff enough for the rope's own steel and the
// load. The length stays within minLength..maxLength. Every frame the rope is
// drawn as a thin bar from the tip anchor to the hook. The hook never sleeps:
// a resting hook must still follow the boom when the crane moves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpringJoint;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class RopeControllerSimple : public engine::Component {
 public:
  // Joint tuning: steel rope of 0.0012566 m² section at 7750 kg/m³, held
  // within a centimetre under gravity.
  static constexpr float kRopeSection = 0.0012566f;
  static constexpr float kSteelDensity = 7750.f;
  static constexpr float kGravity = 9.81f;
  static constexpr float kStretch = 0.01f;
  static constexpr float kDamperShare = 0.8f;

  float ropeLength = 4;  // m
  float loadMass = 0;    // kg hanging from the hook besides the rope
  float minLength = 1;
  float maxLength = 30;
  engine::Ref<engine::SpringJoint> joint;  // on the hook
  engine::Ref<engine::Transform> ropeTop;  // where the rope leaves the boom
  engine::Ref<engine::Transform> hook;
  engine::Ref<engine::GameObject> ropeLine;  // a bar stretched from top to hook

  void UpdateSpring();

  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  static void reflect(engine::Reflector<RopeControllerSimple>& r);
};
