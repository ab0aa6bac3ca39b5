#pragma once
// Cuts an engine sound: five seconds of game time after it starts, the
// `EngineSound` object is switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class Soundoff : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 5;

  engine::Ref<engine::GameObject> EngineSound;

  void start() override;
  void EngineSoundOff();
  Soundoff() { skipFrameCalls(); }
  static void reflect(engine::Reflector<Soundoff>& r);
};

}  // namespace game
