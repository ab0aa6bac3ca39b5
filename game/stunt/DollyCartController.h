#pragma once
// Slows or stops the camera cart of a show shot: StopObject() takes 2 m/s off
// its speed every second until it stands; SlowObject() eases the speed
// towards half of itself every frame, so it falls away without ever stopping.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DollyCart;
class Routine;
template <class T>
class Reflector;
}  // namespace engine

class DollyCartController : public engine::Component {
 public:
  engine::Ref<engine::DollyCart> dollyCart;

  void StopObject();
  void SlowObject();
  static void reflect(engine::Reflector<DollyCartController>& r);

 private:
  engine::Routine stop();
  engine::Routine slow();
};
