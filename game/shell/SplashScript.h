#pragma once
// The simple splash-and-accept screen. Two seconds after the first frame the
// logo goes; a player who accepted before ("GDRP" 1) goes straight on to
// loading, anyone else sees the accept panel. Accepting stores "GDRP" 1 and
// starts loading the scene at build position 1 in the background.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class Reflector;
class AsyncOperation;
}  // namespace engine

namespace game {

class SplashScript : public engine::Component {
 public:
  static constexpr float kLogoSeconds = 2;

  engine::Ref<engine::GameObject> logo;
  engine::Ref<engine::GameObject> gdrpPanel;
  engine::Ref<engine::GameObject> loadingPanel;

  void start() override;
  void ClickAccept();
  void ppClick();
  SplashScript() { skipFrameCalls(); }
  static void reflect(engine::Reflector<SplashScript>& r);

 private:
  engine::Routine afterLogo();
  std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace game
