#pragma once
// The visible wheel of a showroom truck, posed from its physics wheel every
// frame: spun by the wheel's revolutions, steered by its angle, and set on
// the ground found by a ray down from the wheel's centre (hanging at full
// suspension travel when there is none).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class WheelCollider;
template <class T>
class Reflector;
}  // namespace engine

class TruckSelWheelVisual : public engine::Component {
 public:
  engine::Ref<engine::Transform> wheelMesh;
  engine::Ref<engine::WheelCollider> wheel;

  void update() override;
  static void reflect(engine::Reflector<TruckSelWheelVisual>& r);
};
