// The window front end: SDL events reach Input, the interface and the
// Runtime, and the window's size becomes the Screen size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GlTestSupport.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

class FocusRecorder : public Component {
 public:
  std::vector<std::string> seen;
  void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// A small hidden window. Without a GL driver the test fails where GL is
// required (CI) and is skipped elsewhere; the caller returns on either.
void openSmallHidden(WindowApp& app) {
  WindowOptions o;
  o.width = 480;
  o.height = 270;
  o.hidden = true;
  o.vsync = false;
  if (app.open(o)) return;
  if (rendertest::glRequired()) FAIL() << "no GL driver could be opened: " << app.error();
  GTEST_SKIP() << "no GL driver could be opened: " << app.error();
}

SDL_Event key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event mouseButton(int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(WindowApp, EventsReachInputTheInterfaceAndTheRuntime) {
  rendertest::prepareGl();
  Runtime rt;
  GameObject* canvas = rt.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* play = rt.createObject("Play", &canvas->transform());
  auto* r = play->addComponent<RectTransform>();
  r->anchorMin = {0.5f, 0.5f};
  r->anchorMax = {0.5f, 0.5f};
  r->offsetMin = {-200, -100};
  r->offsetMax = {200, 100};
  play->addComponent<Image>();
  int clicks = 0;
  play->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  auto* rec = rt.createObject("Recorder")->addComponent<FocusRecorder>();

  WindowApp app;
  openSmallHidden(app);
  if (testing::Test::HasFatalFailure() || testing::Test::IsSkipped()) return;
  EXPECT_EQ(Screen::width(), 480);
  EXPECT_EQ(Screen::height(), 270);

  push(key(SDLK_SPACE, true));
  push(key(SDLK_a, true));
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_TRUE(Input::getKeyDown("space"));
  EXPECT_TRUE(Input::getKey("a"));
  push(key(SDLK_SPACE, false));
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_TRUE(Input::getKeyUp("space"));
  EXPECT_FALSE(Input::getKey("space"));
  // What the step's caller presses once the input is in (a script's keys) counts in that frame.
  ASSERT_TRUE(app.step(1.0 / 60, [] { Input::setKey("v", true); }));
  EXPECT_TRUE(Input::getKeyDown("v"));

  // A click in the middle of the window taps the button once.
  push(mouseButton(240, 135, true));
  ASSERT_TRUE(app.step(1.0 / 60));
  push(mouseButton(240, 135, false));
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_EQ(clicks, 1);

  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(app.step(1.0 / 60));
  EXPECT_TRUE(rt.quitRequested());
}

// A panel that alternates pictures and labels (the daily reward's days) is
// one draw, not one for each change between them: the font stays bound
// beside the sprites.
TEST(WindowApp, PicturesAndLabelsInTurnShareOneDraw) {
  rendertest::prepareGl();
  Runtime rt;
  rt.system<FrameStats>();
  GameObject* canvas = rt.createObject("Canvas");
  canvas->addComponent<Canvas>();
  const char* sprites[] = {"MenuCoin", "MenuGift", "MenuCard"};
  for (int i = 0; i < 12; ++i) {
    GameObject* cell = rt.createObject("Cell", &canvas->transform());
    auto* r = cell->addComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->offsetMin = {20.f + 36.f * i, -60};
    r->offsetMax = {50.f + 36.f * i, -30};
    if (i % 2 == 0) {
      cell->addComponent<Image>()->sprite = sprites[(i / 2) % 3];
    } else {
      auto* t = cell->addComponent<Text>();
      t->text = "Day " + std::to_string(i);
      t->fontSize = 12;
    }
  }
  WindowApp app;
  openSmallHidden(app);
  if (testing::Test::HasFatalFailure() || testing::Test::IsSkipped()) return;
  canvas->setActive(false);
  ASSERT_TRUE(app.step(1.0 / 60));
  const int bare = FrameStats::find()->figures().drawCalls;
  canvas->setActive(true);
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_EQ(FrameStats::find()->figures().drawCalls, bare + 1);
}

}  // namespace
