#pragma once
// The boost button's flame: shown on a tap, hidden again half a second later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class BoostFlameparticle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BoostFlame;

  void BoostFlame_Click();
  void Flame_False();

  void start() override;
  static void reflect(engine::Reflector<BoostFlameparticle>& r);
};
