#pragma once
// The window front end: an SDL window with a GL 3.3 core context, the GL
// renderer installed on the current Runtime, and the loop that feeds SDL's
// events to Input and the Runtime:
//   each frame: Input::newFrame(), events -> keys, gamepad, pointer, focus,
//   pause and quit; Runtime::frame(real time); the picture to the window.
//
//   WindowApp app;
//   if (!app.open({.title = "Truck"})) return 1;
//   app.run();                          // until the game or the window asks to quit
//
// Screenshots: app.screenshot("shot.png") draws the current state and writes
// a PNG of the window's size; renderScreenshot() does the same without a
// visible window (under the offscreen video driver when there is no display).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine {

class GlRenderer;
class Runtime;

struct WindowOptions {
  std::string title = "Truck Game";
  int width = 1280;
  int height = 720;
  bool hidden = false;
  bool fullscreen = false;
  bool vsync = true;
};

// True when SDL can open a real display (a video driver other than
// "offscreen" and "dummy" starts).
bool displayAvailable();

class WindowApp {
 public:
  WindowApp();
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Opens the window for the current Runtime. False (with the reason in
  // error()) when no window or GL 3.3 context can be had.
  bool open(const WindowOptions& options = {});
  bool isOpen() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  glm::ivec2 size() const;

  // One frame of `dt` seconds. False once quitting was asked for.
  // `beforeFrame` runs once the frame's input is in (events polled, the last
  // frame's presses cleared), just before the frame: what it presses counts.
  bool step(double dt, const std::function<void()>& beforeFrame = {});
  // Frames in real time until quitting is asked for.
  void run();
  // Draws the current state and writes it as a PNG of the window's size.
  bool screenshot(const std::string& path);
  void close();

 private:
  void pollEvents();
  void handle(const SDL_Event& e);
  void resized();
  void touch(const SDL_Event& e);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  Runtime* runtime_ = nullptr;
  std::string error_;
  bool paused_ = false;
  bool sdlStarted_ = false;
  // Fingers on the screen by SDL's id, as the interface's pointer ids (1..99,
  // the ids the interface leaves to front ends; 0 is the mouse).
  std::map<long long, int> fingers_;
};

enum class ScreenshotResult { Written, NoGl, Failed };

// Renders the current Runtime's scene and interface at width x height into a
// PNG, through a hidden window. NoGl when no GL context can be opened at all.
ScreenshotResult renderScreenshot(const std::string& path, int width, int height, std::string* error = nullptr);

}  // namespace engine
