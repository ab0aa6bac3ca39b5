/*
 * Lowers certain screen resolutions at start, then goes to the menu scene after a delay.
 * steppedDown is a pure table lookup; start applies its result to the device and to the engine's
 * drawing size before it schedules LoadMenu.
 */
#include "game/shell/loadLevel.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"

namespace game {

std::optional<engine::Resolution> loadLevel::steppedDown(engine::Resolution current) {
  struct Step {
    engine::Resolution from, to;
  };
  static constexpr Step kSteps[] = {
      {{2560, 1440}, {1920, 1080}},
      {{1920, 1080}, {1600, 900}},
      {{1280, 720}, {1024, 576}},
  };
  // Width and height must both match exactly. The first hit returns, so 2560 x 1440 stops at 1920
  // x 1080 and does not fall through to 1600 x 900.
  for (const Step& s : kSteps)
    if (current == s.from) return s.to;
  return std::nullopt;
}

void loadLevel::start() {
  const engine::Resolution current = engine::DeviceFacts::resolution();
  // These keep the size read before any step down.
  screenwidth = current.width;
  screenHeight = current.height;
  if (auto to = steppedDown(current)) {
    engine::DeviceFacts::setResolution(to->width, to->height, true);
    engine::Screen::setSize(to->width, to->height);  // the game draws at the new size at once
  }
  invoke("LoadMenu", kMenuAfterSeconds);
}

void loadLevel::LoadMenu() { engine::SceneManager::get().loadScene(kMenuScene); }

void loadLevel::reflect(engine::Reflector<loadLevel>& r) {
  r.field("screenwidth", &loadLevel::screenwidth)
      .field("screenHeight", &loadLevel::screenHeight)
      .method("LoadMenu", &loadLevel::LoadMenu);
}

}  // namespace game

REGISTER_COMPONENT(game::loadLevel)
