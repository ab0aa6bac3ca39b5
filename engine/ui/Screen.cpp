/*
 * Holds one screen size shared by the whole process and maps window points onto it.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct Size {
  int w = 1920;
  int h = 1080;
};
Size& size() {
  static Size s;
  return s;
}
}  // namespace

ENGINE_RESET_STATIC(size() = Size{});

int Screen::width() { return size().w; }
int Screen::height() { return size().h; }
void Screen::setSize(int width, int height) { size() = {std::max(1, width), std::max(1, height)}; }

glm::vec2 Screen::fromWindow(glm::vec2 windowPoint, glm::vec2 windowSize) {
  const glm::vec2 screen(size().w, size().h);
  // Example: for a 1280 x 720 screen in a 2560 x 1440 window, (2560, 720) maps to (1280, 360).
  return windowPoint * screen / glm::max(windowSize, glm::vec2(1));
}

}  // namespace engine
