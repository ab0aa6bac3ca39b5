#pragma once
// The size of the game's window in pixels, as the interface and the camera
// see it. The window front end keeps it in step with the real window; the
// headless game and tests may set any size. A new Runtime starts at 1920 x 1080.
//
// The game may choose a screen size other than the window's (the start-up
// steps it down); the picture is then stretched over the window, and a
// pointer position in window coordinates maps back with fromWindow().
#include <glm/vec2.hpp>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int width, int height);  // sizes below 1 are raised to 1
  // A point in window coordinates (as the window system reports the pointer,
  // for a window of windowSize) in the interface's pixels, whatever the
  // drawable size and the chosen screen size.
  static glm::vec2 fromWindow(glm::vec2 windowPoint, glm::vec2 windowSize);
};

}  // namespace engine
