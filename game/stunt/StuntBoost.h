#pragma once
// The stunt car's boost: Boost() adds `boostSpeed` m/s along the car's
// forward at once, at most once every `cooldown` seconds. The boost button
// also shows the flame (BoostFlameparticle).
#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class StuntBoost : public engine::Component {
 public:
  float boostSpeed = 6;   // m/s
  float cooldown = 1.5f;  // s

  void Boost();
  static void reflect(engine::Reflector<StuntBoost>& r);

 private:
  double last_ = -1e9;
};
