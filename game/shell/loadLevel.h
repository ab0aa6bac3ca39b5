#pragma once
// The loader on the way to the menu. Before the first frame it reads the
// screen resolution and steps the three common large sizes down one notch,
// full screen (2560 x 1440 -> 1920 x 1080, 1920 x 1080 -> 1600 x 900,
// 1280 x 720 -> 1024 x 576); any other size is left alone. Three seconds
// later it loads the menu scene.
#include <optional>

#include "engine/core/Component.h"
#include "engine/services/DeviceFacts.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class loadLevel : public engine::Component {
 public:
  static constexpr float kMenuAfterSeconds = 3;
  static constexpr const char* kMenuScene = "MenuLiveFinal";

  int screenwidth = 0;
  int screenHeight = 0;

  // The size a resolution is stepped down to, or nothing to leave it.
  static std::optional<engine::Resolution> steppedDown(engine::Resolution current);

  void start() override;
  void LoadMenu();
  loadLevel() { skipFrameCalls(); }
  static void reflect(engine::Reflector<loadLevel>& r);
};

}  // namespace game
