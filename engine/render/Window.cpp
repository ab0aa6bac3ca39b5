/*
 * Runs the engine in an SDL window with a GL context. open() builds SDL, window, context and
 * renderer in that order and attaches the renderer to the current Runtime's RenderSystem; close()
 * undoes it in reverse. Each step() turns pending SDL events into Input, Screen, UiSystem and
 * Runtime calls, runs one frame and swaps the buffers. run() repeats that with measured time,
 * while screenshot() draws the scene once and saves it as a PNG.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <stb/stb_image_write.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SdlLibrary.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// One mask for both starting and quitting, because SDL counts starts per subsystem and the two
// must balance.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL's key names lower-cased are the engine's: "a", "space", "left shift", "up", "f1".
std::string keyName(SDL_Keycode key) {
  std::string s = SDL_GetKeyName(key);
  // tolower() is undefined for negative values, which bytes of a non-ASCII key name can be where
  // char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Null means the engine has no name for the button; handle() then ignores the event.
const char* buttonName(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return "gamepad a";
    case SDL_CONTROLLER_BUTTON_B:
      return "gamepad b";
    case SDL_CONTROLLER_BUTTON_X:
      return "gamepad x";
    case SDL_CONTROLLER_BUTTON_Y:
      return "gamepad y";
    case SDL_CONTROLLER_BUTTON_START:
      return "gamepad start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "gamepad back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "gamepad lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "gamepad rb";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "gamepad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "gamepad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "gamepad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "gamepad right";
    default:
      return nullptr;
  }
}

// SDL reports the triggers as axes, so they are here and not with the shoulder buttons.
const char* axisName(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return "gamepad lx";
    case SDL_CONTROLLER_AXIS_LEFTY:
      return "gamepad ly";
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return "gamepad rx";
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return "gamepad ry";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return "gamepad lt";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return "gamepad rt";
    default:
      return nullptr;
  }
}

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
  // The last argument is the row stride in bytes: four channels per pixel with no padding between
  // rows.
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace

bool displayAvailable() {
  // Without an X or Wayland display and no video driver asked for, there is
  // nothing to find (and probing only makes the libraries complain).
  const auto set = [](const char* v) {
    const char* e = std::getenv(v);
    // A variable that is set but empty counts as not set.
    return e && *e;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
  if (!sdl::available()) return false;
  // Starts are counted, so the quit below takes back only this one and leaves video running if it
  // was already in use.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The offscreen and dummy drivers start successfully but show nothing, so they do not count as a
  // display.
  const bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

WindowApp::WindowApp() = default;
WindowApp::~WindowApp() { close(); }

// Needs a current Runtime. Once SDL has started, a failure stores its message first and then calls
// close(), which releases whatever had been made so far.
bool WindowApp::open(const WindowOptions& o) {
  close();
  if (!sdl::available()) {
    error_ = "no video: SDL2 could not be opened";
    return false;
  }
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error_ = std::string("no video: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // Gamepads are welcome but not needed (quitting a subsystem that did not
  // start is harmless).
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::info(std::string("No gamepad support: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
  // SDL applies these attributes when it creates the window and context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed, the drawable can have more pixels than the window has units; resized()
  // and the pointer code account for that.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 1),
                             std::max(o.height, 1), flags);
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
#ifdef __EMSCRIPTEN__
  const bool glTooOld = false;  // the context is WebGL2 or none
#else
  // epoxy reports the version as ten times major plus minor, so 33 is GL 3.3. It reads the current
  // context, which SDL_GL_CreateContext has just set.
  const bool glTooOld = context_ && epoxy_gl_version() < 33;
#endif
  if (!context_ || glTooOld) {
    error_ = context_ ? "GL 3.3 is not available" : std::string("no GL context: ") + SDL_GetError();
    close();
    return false;
  }
  // An interval of 1 waits for the display's refresh and 0 does not wait.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->ok()) {
    error_ = "the renderer could not be set up";
    close();
    return false;
  }
  runtime_ = &Runtime::current();
  runtime_->system<RenderSystem>().setBackend(renderer_.get());
  // Gives the renderer and Screen their first size; later changes arrive as events.
  resized();
  return true;
}

void WindowApp::close() {
  // The remembered runtime may be gone by now, so its pointer is only compared until it proves to
  // be the current one. The backend is cleared only if it is still this renderer, leaving one set
  // by somebody else in place.
  if (runtime_ && Runtime::exists() && &Runtime::current() == runtime_)
    if (auto* rs = runtime_->findSystem<RenderSystem>(); rs && rs->backend() == renderer_.get())
      rs->setBackend(nullptr);
  runtime_ = nullptr;
  renderer_.reset();  // while its context is still current
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // Quits only what open() started, so closing twice does not upset SDL's counts.
  if (sdlStarted_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(kSubsystems);
    sdlStarted_ = false;
  }
}

glm::ivec2 WindowApp::size() const { return renderer_ ? renderer_->size() : glm::ivec2(0); }

// Takes the size in pixels, not window units: an 800 x 600 window on a display of double density
// gives 1600 x 1200. Needs both the window and the renderer.
void WindowApp::resized() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  renderer_->setSize(w, h);
  Screen::setSize(w, h);
}

void WindowApp::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Only records the request; step() checks it once the queue is empty.
      runtime_->quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          resized();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          runtime_->applicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          runtime_->applicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // Minimizing and going to the background can both report the same pause. paused_ makes
          // sure the runtime hears of each change once.
          if (!paused_) runtime_->applicationPause(paused_ = true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (paused_) runtime_->applicationPause(paused_ = false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      if (!paused_) runtime_->applicationPause(paused_ = true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (paused_) runtime_->applicationPause(paused_ = false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key counts as one press.
      if (!e.key.repeat) Input::setKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touch comes as fingers (below); the mouse SDL makes of it would tap twice.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
      // Window coordinates to the interface's pixels: the drawable may be
      // denser than the window and the game may draw at a size of its own.
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      // Motion events carry the button state, but button events do not, so the mouse is asked.
      // This keeps the pointer held when another button changes while the left one is down.
      bool held = e.type == SDL_MOUSEMOTION ? (e.motion.state & SDL_BUTTON_LMASK) != 0
                                            : (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
      // The queried state may already be ahead of this event: with a quick press and release both
      // queued, it reads as released while the press is handled. The event's own button therefore
      // has the last word.
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) held = true;
      if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) held = false;
      const glm::vec2 at =
          e.type == SDL_MOUSEMOTION ? glm::vec2(e.motion.x, e.motion.y) : glm::vec2(e.button.x, e.button.y);
      Input::setPointer(Screen::fromWindow(at, glm::vec2(ww, wh)), held);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      touch(e);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends axis and button events only for opened controllers. Here `which` is a device
      // index, while on removal it is an instance id, hence the lookup there.
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Raw values run from -32768 to 32767, so the lowest gives about -1.00003 and needs the
      // clamp.
      if (const char* name = axisName(e.caxis.axis))
        Input::setAxis(name, std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = buttonName(e.cbutton.button)) Input::setKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

// Every finger on the screen is a pointer of its own, so that the steering
// wheel, the pedals and a button can be held at once.
void WindowApp::touch(const SDL_Event& e) {
  // With no UiSystem there is nobody to receive fingers, and the event is dropped.
  auto* ui = runtime_->findSystem<UiSystem>();
  if (!ui) return;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // SDL gives finger positions as fractions of the window: 0.5 across an 800-unit window becomes
  // 400, the units Screen::fromWindow also gets for the mouse.
  const glm::vec2 at = Screen::fromWindow(
      glm::vec2(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)), glm::vec2(ww, wh));
  const auto key = static_cast<long long>(e.tfinger.fingerId);
  auto it = fingers_.find(key);
  if (e.type == SDL_FINGERDOWN) {
    if (it == fingers_.end()) {
      const auto held = [&](int id) {
        for (const auto& [sdlId, pointer] : fingers_)
          if (pointer == id) return true;
        return false;
      };
      // With pointers 1 and 3 held, a new finger gets 2. Ids stay small however large SDL's finger
      // ids are.
      int id = 1;  // the lowest id no finger holds
      while (held(id)) ++id;
      it = fingers_.emplace(key, id).first;
    }
    ui->pointerDown(it->second, at);
  } else if (it != fingers_.end()) {
    // Only fingers whose press was seen get here; moves and releases of others are ignored.
    if (e.type == SDL_FINGERMOTION) {
      ui->pointerMove(it->second, at);
    } else {
      ui->pointerUp(it->second, at);
      // Frees the pointer id for the next finger, after the release has been delivered under it.
      fingers_.erase(it);
    }
  }
}

void WindowApp::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

// Input::newFrame() comes before the events so that what they set belongs to the frame run below.
// A quit found among the events skips the frame, while one requested during the frame still lets
// it be shown before false is returned.
bool WindowApp::step(double dt, const std::function<void()>& beforeFrame) {
  if (!window_) return false;
  Input::newFrame();
  pollEvents();
  if (runtime_->quitRequested()) return false;
  if (beforeFrame) beforeFrame();
  runtime_->frame(dt);
  renderer_->present();
  SDL_GL_SwapWindow(window_);
  return !runtime_->quitRequested();
}

void WindowApp::run() {
  using Clock = std::chrono::steady_clock;
  // Taken just before the loop, so the first step gets a time close to zero. Each later one gets
  // the full duration of the step before it, with no upper limit here.
  auto last = Clock::now();
  while (true) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!step(dt)) break;
  }
}

bool WindowApp::screenshot(const std::string& path) {
  if (!window_) return false;
  // Draws directly, without a runtime frame, so the game does not advance and
  // RenderSystem::render() with its visibility sweep is bypassed.
  renderer_->drawFrame(runtime_->system<RenderSystem>());
  const glm::ivec2 s = renderer_->size();
  if (!writePng(path, s.x, s.y, renderer_->readPixels())) {
    error_ = "cannot write " + path;
    return false;
  }
  return true;
}

// NoGl covers every failure to open the window, not just missing GL; Failed means that the picture
// could not be saved.
ScreenshotResult renderScreenshot(const std::string& path, int width, int height, std::string* error) {
  // The picture is laid out for its own size; the game's screen size comes back afterwards.
  struct KeepScreen {
    // Read before open() changes the screen size. As keep is declared before app, it is destroyed
    // after it, so the old size returns once the window has closed.
    int w = Screen::width(), h = Screen::height();
    ~KeepScreen() { Screen::setSize(w, h); }
  } keep;
  WindowApp app;
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  if (!app.open(o)) {
    if (error) *error = app.error();
    return ScreenshotResult::NoGl;
  }
  const bool ok = app.screenshot(path);
  if (error) *error = app.error();
  return ok ? ScreenshotResult::Written : ScreenshotResult::Failed;
}

}  // namespace engine
