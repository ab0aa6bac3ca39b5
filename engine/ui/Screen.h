#pragma once
// The size of the game's window in pixels, as the interface and the camera
// see it. The window front end keeps it in step with the real window; the
// headless game and tests may set any size. A new Runtime starts at 1920 x 1080.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int width, int height);  // sizes below 1 are raised to 1
};

}  // namespace engine
