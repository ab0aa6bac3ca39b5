// The game in a real window, played with the mouse: SDL mouse events pushed at
// the window pixel where a control is drawn act on that control, at two window
// sizes and after the loader has stepped the game's screen size down (the
// picture is then stretched over the window). Consent, the menu, the showroom
// and a mission's pedals (after the walk to the truck), as a new player meets
// them; then the pedals under two fingers of a touch screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <SDL2/SDL.h>

#include "app/Script.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Event.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/LocalClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menu/CarCarrierMenu.h"
#include "game/plane/PlaneFlight.h"
#include "game/shell/Keys.h"
#include "tests/engine/render/GlTestSupport.h"
#include "tests/engine/store/TempDir.h"

namespace {

using namespace engine;

struct WindowCase {
  const char* name;
  int width, height;                // the window, and the device's screen
  int steppedWidth, steppedHeight;  // the screen size the loader chooses
};

class WindowClicks : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    rendertest::prepareGl();
    Log::setEcho(false);
    Prefs::setStore(&store);
  }
  void TearDown() override {
    app.close();
    Prefs::setStore(nullptr);
    Log::setEcho(true);
  }

  bool open() {
    const WindowCase& c = GetParam();
    DeviceFacts::setResolution(c.width, c.height);
    LocalClock::set("2026-12-23 10:00:00");
    if (!rt.system<SceneManager>().loadSceneNow("Startup")) return false;
    WindowOptions o;
    o.width = c.width;
    o.height = c.height;
    o.hidden = true;
    o.vsync = false;
    return app.open(o);
  }

  // Game time without drawing (the window only has to deliver the clicks).
  bool waitFor(const std::function<bool()>& done, double seconds) {
    RenderSystem& rs = rt.system<RenderSystem>();
    RenderBackend* backend = rs.backend();
    rs.setBackend(nullptr);
    bool ok = done();
    for (int i = 0; i < static_cast<int>(seconds * 60) && !ok; ++i) {
      Input::newFrame();  // as the window's own loop does each frame
      rt.frame(1.0 / 60);
      ok = done();
    }
    rs.setBackend(backend);
    return ok;
  }
  void wait(double seconds) {
    waitFor([] { return false; }, seconds);
  }

  // The visible, pressable button whose click or press calls `method`.
  GameObject* buttonCalling(const std::string& method) {
    UiSystem& ui = rt.system<UiSystem>();
    for (Button* b : rt.findObjectsOfType<Button>()) {
      if (!b->isActiveAndEnabled() || !b->interactable || !ui.inView(b->gameObject())) continue;
      for (const auto* event : {&b->onClick, &b->onPointerDown})
        for (const BoundCall& call : event->bound())
          if (call.method == method) return &b->gameObject();
    }
    return nullptr;
  }
  GameObject* at(const std::string& path) { return app::findByPath(rt, path); }

  // The window pixel where the middle of the object is drawn: the interface
  // is laid out at the game's screen size and stretched over the window.
  glm::ivec2 pixelOf(GameObject& go) {
    auto centre = rt.system<UiSystem>().centreOf(go);
    EXPECT_TRUE(centre) << go.name << " is not in view";
    const glm::vec2 layout(Screen::width(), Screen::height());
    const glm::vec2 window(GetParam().width, GetParam().height);
    const glm::vec2 p = centre.value_or(glm::vec2(0)) * window / layout;
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
  }

  void mouse(glm::ivec2 p, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = p.x;
    e.button.y = p.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(app.step(1.0 / 60));
  }
  // A finger of a touch screen, at a window pixel (SDL gives fingers in 0..1).
  void finger(SDL_FingerID id, glm::ivec2 p, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(p.x) / static_cast<float>(GetParam().width);
    e.tfinger.y = static_cast<float>(p.y) / static_cast<float>(GetParam().height);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(app.step(1.0 / 60));
  }
  void click(GameObject* go) {
    ASSERT_NE(go, nullptr);
    const glm::ivec2 p = pixelOf(*go);
    mouse(p, true);
    mouse(p, false);
  }
  bool shown(const std::string& path) {
    GameObject* go = at(path);
    return go && go->activeInHierarchy();
  }
  // Level 1 starts on foot: the walking stick pushed forward with the mouse
  // takes the driver to the truck's door, whose button then gets him in.
  void walkToTheTruckAndGetIn() {
    ASSERT_TRUE(waitFor([&] { return shown("BeginnerMode:OnFoot/Character"); }, 5)) << "not on foot";
    GameObject* stick = at("BeginnerMode:OnFoot/Character/OnFootControls/WalkStick");
    ASSERT_NE(stick, nullptr);
    const glm::ivec2 centre = pixelOf(*stick);
    mouse(centre, true);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = centre.x;
    e.motion.y = centre.y - GetParam().height / 6;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(app.step(1.0 / 60));
    waitFor([&] { return shown("BeginnerMode:HUD/OpenDoorBtn"); }, 4);
    mouse({e.motion.x, e.motion.y}, false);
    ASSERT_TRUE(shown("BeginnerMode:HUD/OpenDoorBtn")) << "the stick did not walk him to the door";
    click(at("BeginnerMode:HUD/OpenDoorBtn"));
    ASSERT_TRUE(waitFor([&] { return shown("BeginnerMode:HUD/DrivingControls"); }, 4)) << "no driving after boarding";
  }

  testing_support::TempDir dir;
  SettingsStore store{settingsPathFor(dir.path().string())};
  Runtime rt;
  WindowApp app;
};

TEST_P(WindowClicks, TheMouseAloneTakesANewPlayerFromConsentToTheDrivingPedals) {
  if (!open()) GTEST_SKIP() << "no GL window could be opened: " << app.error();
  const WindowCase& c = GetParam();

  // Consent: the dialog's own button, where it is drawn.
  ASSERT_TRUE(waitFor([&] { return shown("Startup:Canvas/GDPR_Popup/Dialog/Accept"); }, 2));
  click(at("Startup:Canvas/GDPR_Popup/Dialog/Accept"));
  ASSERT_TRUE(waitFor([&] { return rt.findScene("MenuLiveFinal") != nullptr; }, 12)) << "the consent was not taken";
  EXPECT_EQ(Screen::width(), c.steppedWidth) << "the loader steps the screen size down";
  EXPECT_EQ(Screen::height(), c.steppedHeight);
  wait(2.5);  // the menu's loading panel

  // The first day's reward, then the settings and back.
  click(buttonCalling("DailyReward_Claim_Btn_Click"));
  EXPECT_EQ(keys::GameScore.get(), 100) << "Claim did nothing";
  click(buttonCalling("Settings_Click"));
  EXPECT_TRUE(shown("MenuLiveFinal:Canvas/SettingPanel")) << "Settings did not open";
  EXPECT_FALSE(shown("MenuLiveFinal:Canvas/SelectModePanel")) << "Settings opened Play";
  click(buttonCalling("OptionBack_Click"));
  EXPECT_TRUE(shown("MenuLiveFinal:Canvas/MainMenuPanel")) << "Back did nothing";

  // The modes: a locked card stays shut, the beginner card opens its list.
  click(buttonCalling("Play_Click"));
  ASSERT_TRUE(shown("MenuLiveFinal:Canvas/SelectModePanel"));
  click(at("MenuLiveFinal:Canvas/SelectModePanel/Parking/Lock"));
  EXPECT_TRUE(shown("MenuLiveFinal:Canvas/SelectModePanel"));
  EXPECT_FALSE(shown("MenuLiveFinal:Canvas/BeginnerSelectLevelPanel")) << "a locked card opened Beginner";
  click(at("MenuLiveFinal:Canvas/SelectModePanel/Beginner/Card"));
  ASSERT_TRUE(shown("MenuLiveFinal:Canvas/BeginnerSelectLevelPanel"));

  // Level 1, the showroom's next truck, drive.
  click(at("MenuLiveFinal:Canvas/BeginnerSelectLevelPanel/Level1/Tile"));
  ASSERT_TRUE(shown("MenuLiveFinal:Canvas/TruckSelectionPanel"));
  auto* menu = rt.findObjectOfType<CarCarrierMenu>();
  ASSERT_NE(menu, nullptr);
  click(buttonCalling("NextTruck_Select"));
  EXPECT_EQ(menu->TruckSelectionCounter, 1) << "the showroom's next button did nothing";
  wait(1);
  click(buttonCalling("PreviousTruck_Select"));
  EXPECT_EQ(menu->TruckSelectionCounter, 1) << "truck 1 is reached by its thumbnail only";
  click(at("MenuLiveFinal:Canvas/TruckSelectionPanel/Strip/Thumb1"));
  EXPECT_EQ(menu->TruckSelectionCounter, 0) << "the first truck's thumbnail did nothing";
  wait(1);
  click(buttonCalling("LevelLoad_Click"));
  ASSERT_TRUE(waitFor([&] { return rt.findScene("BeginnerMode") != nullptr; }, 5)) << [] {
    std::string all;
    for (const auto& l : Log::lines()) all += l.text + "\n";
    return all;
  }();
  EXPECT_EQ(keys::TruckSelectDb.get(), 0);

  // The mission: skip the opening, then the gas pedal answers the mouse.
  ASSERT_TRUE(waitFor([&] { return shown("Level01:CutScene/DialogueCanvas/SkipBtn") || shown("CarrierTruck1"); }, 20));
  if (shown("Level01:CutScene/DialogueCanvas/SkipBtn")) click(at("Level01:CutScene/DialogueCanvas/SkipBtn"));
  ASSERT_TRUE(waitFor([&] { return shown("CarrierTruck1"); }, 40)) << "no truck";
  walkToTheTruckAndGetIn();
  GameObject* gas = at("BeginnerMode:HUD/DrivingControls/GasBtn");
  ASSERT_TRUE(gas && gas->activeInHierarchy());
  const glm::ivec2 pedal = pixelOf(*gas);
  mouse(pedal, true);
  EXPECT_TRUE(DrivingInput::state().gas) << "the pedal did not take the press";
  mouse(pedal, false);
  EXPECT_FALSE(DrivingInput::state().gas);

  // Touch: one finger on each pedal holds both; lifting one lets only that one go.
  // The mouse SDL makes of a touch is not a second press.
  GameObject* brake = at("BeginnerMode:HUD/DrivingControls/BrakeBtn");
  ASSERT_TRUE(brake && brake->activeInHierarchy());
  const glm::ivec2 brakePedal = pixelOf(*brake);
  finger(7, pedal, SDL_FINGERDOWN);
  finger(9, brakePedal, SDL_FINGERDOWN);
  EXPECT_TRUE(DrivingInput::state().gas) << "the first finger let go of the gas";
  EXPECT_TRUE(DrivingInput::state().brake) << "the second finger did not reach the brake";
  SDL_Event madeUp{};
  madeUp.type = SDL_MOUSEBUTTONUP;
  madeUp.button.which = SDL_TOUCH_MOUSEID;
  madeUp.button.button = SDL_BUTTON_LEFT;
  madeUp.button.x = pedal.x;
  madeUp.button.y = pedal.y;
  ASSERT_EQ(SDL_PushEvent(&madeUp), 1);
  ASSERT_TRUE(app.step(1.0 / 60));
  EXPECT_TRUE(DrivingInput::state().gas) << "the mouse made of a touch released a finger's press";
  finger(7, pedal, SDL_FINGERUP);
  EXPECT_FALSE(DrivingInput::state().gas);
  EXPECT_TRUE(DrivingInput::state().brake) << "lifting one finger released the other";
  finger(9, brakePedal, SDL_FINGERUP);
  EXPECT_FALSE(DrivingInput::state().brake);

  // Tilt steering by mouse: the pointer in the middle of the window steers straight.
  VehicleController::setControlScheme(ControlScheme::Tilt);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = c.width / 2;
  move.motion.y = c.height / 2;
  ASSERT_EQ(SDL_PushEvent(&move), 1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.step(1.0 / 60));
  ASSERT_NE(VehicleController::active(), nullptr);
  EXPECT_NEAR(VehicleController::active()->steer(), 0.f, 0.05f) << "tilt by mouse drifts";
  EXPECT_FALSE(Log::contains("Exception"));
}

class WindowPlay : public WindowClicks {
 protected:
  // Closes the house ad card when one is up; true once none is.
  bool noAdCard() {
    for (int tries = 0; tries < 8; ++tries) {
      GameObject* card = at("AdCard");
      if (!card || !card->activeInHierarchy()) return true;
      click(card->findChild("Panel/Close"));
      wait(1);
    }
    return false;
  }
  void hold(GameObject* go, double seconds) {
    ASSERT_NE(go, nullptr);
    const glm::ivec2 p = pixelOf(*go);
    mouse(p, true);
    wait(seconds);
    mouse(p, false);
  }
  // Shown and not covered (a loading panel, an ad card): a click there would reach it.
  bool reachable(const std::string& path) {
    GameObject* go = at(path);
    if (!go || !go->activeInHierarchy()) return false;
    auto centre = rt.system<UiSystem>().centreOf(*go);
    return centre && rt.system<UiSystem>().handlerAt(*centre) == go;
  }
  bool clickWhenShown(const std::string& path, double within) {
    if (!waitFor([&] { return reachable(path) || (shown(path) && !noAdCard()); }, within)) return false;
    click(at(path));
    return true;
  }
};

TEST_P(WindowPlay, TheMouseAloneWinsLevelsOneAndTwoAndReturnsToTheMenu) {
  if (!open()) GTEST_SKIP() << "no GL window could be opened: " << app.error();
  ASSERT_TRUE(clickWhenShown("Startup:Canvas/GDPR_Popup/Dialog/Accept", 2));
  ASSERT_TRUE(waitFor([&] { return rt.findScene("MenuLiveFinal") != nullptr; }, 12));
  wait(2.5);
  click(buttonCalling("DailyReward_Claim_Btn_Click"));
  click(buttonCalling("Play_Click"));
  click(at("MenuLiveFinal:Canvas/SelectModePanel/Beginner/Card"));
  click(at("MenuLiveFinal:Canvas/BeginnerSelectLevelPanel/Level1/Tile"));
  click(buttonCalling("LevelLoad_Click"));

  // Level 1: skip the opening, walk to the truck, start the engine, hold the gas to the airport.
  ASSERT_TRUE(waitFor([&] { return shown("Level01:CutScene/DialogueCanvas/SkipBtn"); }, 20));
  click(at("Level01:CutScene/DialogueCanvas/SkipBtn"));
  walkToTheTruckAndGetIn();
  ASSERT_TRUE(clickWhenShown("BeginnerMode:HUD/StartKillEngine/EngineBtn", 10));
  hold(at("BeginnerMode:HUD/DrivingControls/GasBtn"), 40);
  EXPECT_EQ(keys::GameScore.get(), 2100) << "level 1 was not won";
  ASSERT_TRUE(clickWhenShown("BeginnerMode:LevelCompleteDialogue/Window/NextBtn", 3)) << "no NEXT after level 1";

  // Level 2: the plane lands and opens its tail, then the carrier's buttons, car 1 out of
  // the hold up into the upper slot, car 2 onto the lower deck.
  const std::string rig = "CarrierLevel02:CarrierHauler/CarrierButtons/";
  ASSERT_TRUE(clickWhenShown(rig + "OpenTailBtn", 20));
  ASSERT_TRUE(clickWhenShown(rig + "ReleaseRampBtn", 10));
  ASSERT_TRUE(clickWhenShown(rig + "LowerDeckBtn", 8));
  ASSERT_TRUE(clickWhenShown(rig + "LoadCarBtn", 8));
  ASSERT_TRUE(clickWhenShown("BeginnerMode:HUD/StartKillEngine/EngineBtn", 2));
  hold(at("BeginnerMode:HUD/DrivingControls/GasBtn"), 6);
  ASSERT_TRUE(clickWhenShown(rig + "ConfirmCar1Btn", 3));
  hold(at("BeginnerMode:HUD/DrivingControls/GasBtn"), 7);
  ASSERT_TRUE(clickWhenShown(rig + "RaiseDeckBtn", 3));
  ASSERT_TRUE(clickWhenShown(rig + "RaiseRampBtn", 10));
  ASSERT_TRUE(waitFor([&] { return keys::GameScore.get() == 4100; }, 10)) << "level 2 was not won";

  // And back to the menu.
  ASSERT_TRUE(clickWhenShown("BeginnerMode:LevelCompleteDialogue/Window/MenuBtn", 3));
  EXPECT_EQ(keys::UnlockBeginnerLevels.get(), 3);
  ASSERT_TRUE(waitFor([&] { return shown("MenuLiveFinal:Canvas/MainMenuPanel") && noAdCard(); }, 10));
  EXPECT_FALSE(Log::contains("Exception"));
}

// The sand pit's excavator by mouse alone: a held arm button lowers the boom into the pile,
// the hand-over buttons swap the rigs, a held pedal backs the machine to the first hole.
TEST_P(WindowPlay, TheMouseWorksTheExcavatorsArmPedalsAndHandOvers) {
  if (!open()) GTEST_SKIP() << "no GL window could be opened: " << app.error();
  keys::GameMode.set(1);
  keys::CurrentLevel.set(12);
  keys::TruckSelectDb.set(0);
  ASSERT_TRUE(rt.system<SceneManager>().loadSceneNow("BeginnerMode"));
  const std::string level = "ExcavatorLevel32:";
  ASSERT_TRUE(waitFor([&] { return shown(level + "ExcavatorWork"); }, 8)) << "no work rig";
  wait(1);
  hold(at(level + "ExcavatorWork/WorkControls/BoomButtons/BoomDownBtn"), 0.3);
  ASSERT_TRUE(clickWhenShown(level + "ExcavatorWork/WorkControls/DriveBtn", 3)) << "the bucket did not fill";
  ASSERT_TRUE(shown(level + "ExcavatorDrive"));
  wait(0.5);
  GameObject* back = at(level + "ExcavatorDrive/DriveControls/ExcavatorDriving/BackBtn");
  ASSERT_NE(back, nullptr);
  const glm::ivec2 pedal = pixelOf(*back);
  mouse(pedal, true);
  const bool atHole = waitFor([&] { return shown(level + "ExcavatorHud/SandDropBtn1"); }, 40);
  mouse(pedal, false);
  ASSERT_TRUE(atHole) << "the held pedal did not back the excavator to hole 1";
  wait(1);
  ASSERT_TRUE(clickWhenShown(level + "ExcavatorHud/SandDropBtn1", 2));
  EXPECT_TRUE(shown(level + "ExcavatorWork")) << "FILL HOLE did not hand back to the arm";
  ASSERT_TRUE(waitFor([&] { return reachable(level + "ExcavatorWork/WorkControls/DriveBtn"); }, 8))
      << "the hole did not fill";
  EXPECT_FALSE(Log::contains("Exception"));
}

TEST_P(WindowPlay, TheMouseFliesThePlaneOnItsHeldButtons) {
  if (!open()) GTEST_SKIP() << "no GL window could be opened: " << app.error();
  keys::GameMode.set(0);
  keys::CurrentLevel.set(21);
  keys::TruckSelectDb.set(0);
  ASSERT_TRUE(rt.system<SceneManager>().loadSceneNow("BeginnerMode"));
  const std::string level = "FlightLevel:";
  ASSERT_TRUE(waitFor([&] { return reachable(level + "PlaneUI/RightBtn"); }, 8)) << "no flight panel";
  GameObject* planeObject = at(level + "CargoPlane");
  ASSERT_NE(planeObject, nullptr);
  auto* plane = planeObject->getComponent<PlaneFlight>();
  ASSERT_NE(plane, nullptr);
  // Each held button moves the stick its way while the mouse is down, and the
  // plane answers: a bank to the right, the nose up.
  struct Held {
    const char* button;
    glm::vec2 stick;
  };
  for (const Held& h :
       {Held{"RightBtn", {1, 0}}, Held{"LeftBtn", {-1, 0}}, Held{"ClimbBtn", {0, 1}}, Held{"DiveBtn", {0, -1}}}) {
    GameObject* button = at(level + "PlaneUI/" + h.button);
    ASSERT_NE(button, nullptr) << h.button;
    const glm::ivec2 p = pixelOf(*button);
    const float bank = plane->bank(), pitch = plane->pitch();
    mouse(p, true);
    wait(0.2);
    EXPECT_EQ(plane->stick(), h.stick) << h.button;
    if (h.stick.x != 0) {
      EXPECT_GT((plane->bank() - bank) * h.stick.x, 1.f) << h.button << " did not bank the plane";
    } else {
      EXPECT_GT((plane->pitch() - pitch) * h.stick.y, 1.f) << h.button << " did not pitch the plane";
    }
    mouse(p, false);
    wait(0.1);
    EXPECT_EQ(plane->stick(), glm::vec2(0)) << h.button << " stayed held after the mouse let go";
  }
  EXPECT_TRUE(plane->flying());
  EXPECT_FALSE(Log::contains("Exception"));
}

INSTANTIATE_TEST_SUITE_P(Size, WindowPlay, ::testing::Values(WindowCase{"w1280x720", 1280, 720, 1024, 576}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Sizes, WindowClicks,
                         ::testing::Values(WindowCase{"w1280x720", 1280, 720, 1024, 576},
                                           WindowCase{"w1920x1080", 1920, 1080, 1600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
