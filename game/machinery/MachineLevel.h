#pragma once
// In a level where the player works and drives the level's own machines
// with their own panels (the excavator levels), the mission's truck driving
// controls and camera stay put away, whatever screen came and went. A
// chained level ends here when its last hand-over clears it.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class MachineLevel : public engine::Component {
 public:
  void update() override;
  static void reflect(engine::Reflector<MachineLevel>& r);

 private:
  bool ended_ = false;
};
