#pragma once
// The parking camera's two views: chasing the truck (the bay ahead shows) and
// high above it looking down (the lines round a reverse bay show). On the
// display, ToggleView (the VIEW button, key C) swaps them; on a level record,
// `startView` is the view the level opens with once its record comes on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class VehicleCamera;
template <class T>
class Reflector;
}  // namespace engine

class ParkingView : public engine::Component {
 public:
  engine::Ref<engine::VehicleCamera> camera;  // the scene's vehicle camera when not set
  int startView = -1;                         // 0 chase, 4 top-down; -1 leaves the view alone

  void ToggleView();
  void onEnable() override;
  static void reflect(engine::Reflector<ParkingView>& r);

 private:
  engine::VehicleCamera* cam();
};
