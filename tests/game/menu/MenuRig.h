/*
 * Provides two separate helpers for menu tests: a fixture that empties the shared log and saved
 * game, and a struct that assembles a working menu component by hand. The fixture holds no
 * runtime, so a test brings its own or creates a rig. build() fills the component's fields through
 * the small object, button and list helpers, and start() then runs the first frame, building first
 * if needed. Between the two a test can still change fields or keys. The raw pointers refer to
 * objects in the rig's own runtime and must not outlive it.
 */
#pragma once
// A menu built in code for the menu tests: a fresh in-memory saved game, a
// quiet log, and a CarCarrierMenu with every panel, list, lock, showroom
// truck, thumbnail, settings widget and its own audio source, wired as the
// scene wires them. Start it with start() (one frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/CarCarrierMenu.h"

namespace menutest {

using engine::GameObject;
using engine::Ref;

// A quiet log and an empty in-memory saved game around every test.
class MenuTest : public ::testing::Test {
 protected:
  // Log and saved game are shared by the whole test program, so an earlier test's error could
  // otherwise satisfy a containsError check here.
  void SetUp() override {
    engine::Log::setEcho(false);
    engine::Log::clear();
    engine::Prefs::reset();
  }
  void TearDown() override { engine::Prefs::reset(); }
};

// One runtime with the menu in it.
struct MenuRig {
  static constexpr int kBeginnerButtons = 21;  // level numbers 0..20
  // Sizes the park list and the forklift list alike.
  static constexpr int kParkButtons = 11;
  static constexpr int kAnimalButtons = 8;

  GameObject* object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* go = rt.createObject(name, parent ? &parent->transform() : &canvas->transform());
    go->addComponent<engine::RectTransform>();
    go->setActive(active);
    return go;
  }
  engine::Button* button(const std::string& name, GameObject* parent, bool interactable) {
    GameObject* go = object(name, parent);
    go->addComponent<engine::Image>();
    auto* b = go->addComponent<engine::Button>();
    b->interactable = interactable;
    return b;
  }
  // Level buttons 0..count-1 with their locks; 0 and 1 open as the scene has them.
  void levelList(const std::string& name, int count, int openBelow, std::vector<Ref<engine::Button>>& buttons,
                 std::vector<Ref<GameObject>>& locks) {
    // Index i means the same level in both vectors. With openBelow 2, buttons 0 and 1 are
    // clickable and their locks hidden; from 2 on it is the other way round.
    GameObject* list = object(name);
    for (int i = 0; i < count; ++i) {
      engine::Button* b = button(name + "Level" + std::to_string(i), list, i < openBelow);
      buttons.emplace_back(b);
      locks.emplace_back(object(name + "Lock" + std::to_string(i), &b->gameObject(), i >= openBelow));
    }
  }

  // Builds the whole menu (not yet started).
  CarCarrierMenu& build() {
    canvas->addComponent<engine::Canvas>();
    // The name matters: menuClicks() counts only sounds whose source is "Menu".
    menuObject = rt.createObject("Menu");
    menuObject->addComponent<engine::AudioSource>()->playOnAwake = false;
    m = menuObject->addComponent<CarCarrierMenu>();
    m->btn_click = engine::AudioClips::get("ui1");
    m->MainMenuPanel = object("Main");
    m->SettingPanel = object("Settings", nullptr, false);
    m->SelectModePanel = object("Modes", nullptr, false);
    m->AnimalLevelSelectionPanel = object("AnimalLevels", nullptr, false);
    m->BeginnerSelectLevelPanel = object("BeginnerLevels", nullptr, false);
    m->TruckSelectionPanel = object("TruckSelection", nullptr, false);
    m->LoadingPanel = object("Loading", nullptr, false);
    m->ScoreShow = object("Coins", nullptr, false);
    // A child of the coin panel, so it is hidden along with it.
    m->ScoreShowText = object("CoinText", m->ScoreShow.get())->addComponent<engine::Text>();
    m->BackgroundMusic = object("Music", nullptr, false);
    GameObject* cam = rt.createObject("TruckCam");
    m->TruckSelectionCam = cam->addComponent<engine::Camera>();
    m->TruckSelectionCam->setEnabled(false);

    levelList("Beginner", kBeginnerButtons, 2, m->LevelBegginerBtns, m->LockBegginerBtns);
    levelList("Park", kParkButtons, 2, m->LevelParkBtns, m->LockParkBtns);
    levelList("Forklift", kParkButtons, 2, m->LevelForkliftBtns, m->LockForkliftBtns);
    // 0 leaves every animal level locked, the first included.
    levelList("Animal", kAnimalButtons, 0, m->LevelAnimalBtns, m->LockAnimalBtns);
    m->LockparkingMode = object("ParkingModeLock");
    m->ForkliftModeLock = object("ForkliftModeLock");
    m->ParkingjamModeLock = object("ParkingJamModeLock");

    for (int i = 0; i < 5; ++i) {
      // Trucks stand outside the canvas and their thumbnails on it. Trucks and TrucksImg share an
      // index, and only truck 0 starts visible.
      m->Trucks.emplace_back(rt.createObject("Truck" + std::to_string(i)));
      m->Trucks.back()->setActive(i == 0);
      GameObject* thumb = object("Thumb" + std::to_string(i));
      m->TrucksImg.emplace_back(thumb->addComponent<engine::Image>());
    }
    m->Selectedtruck = "MenuThumbSelected";
    m->UnSelectedTruck = "MenuThumb";
    m->UnLockCar2 = object("BuyTruck2", nullptr, false);
    m->UnLockCar3 = object("BuyTruck3", nullptr, false);
    m->UnLockCar4 = object("BuyTruck4", nullptr, false);
    m->garageNextBtn = object("GarageNext");
    m->DriveBtn = object("Drive", nullptr, false);

    auto image = [&](const char* name) { return object(name)->addComponent<engine::Image>(); };
    m->ButtonBtn = image("TouchScheme");
    m->SteeringBtn = image("SteeringScheme");
    m->TiltBtn = image("TiltScheme");
    // Different names for the chosen and unchosen sprite let a test read the selected scheme from
    // the images.
    m->TouchBtnSprite = "touch-on";
    m->WhiteTouchBtnSprite = "touch-off";
    m->SteeringBtnSprite = "wheel-on";
    m->WhiteSteeringBtnSprite = "wheel-off";
    m->TiltBtnSprite = "tilt-on";
    m->WhiteTiltBtnSprite = "tilt-off";
    // The order fixes the index: 0 is High, 1 Medium, 2 Low.
    for (const char* name : {"High", "Medium", "Low"}) m->GraphicBtns.emplace_back(image(name));
    for (const char* name : {"MusicSlider", "SoundSlider"}) {
      auto* s = object(name)->addComponent<engine::Slider>();
      // Setting the value without a notification keeps change handlers out of the building phase.
      // music[0] is the music slider, music[1] the sound slider.
      s->setValueWithoutNotify(1);
      m->music.emplace_back(s);
    }
    m->VibrationOffBtn = object("VibrationOff");
    m->VibrationONBtn = object("VibrationOn");
    return *m;
  }

  CarCarrierMenu& start() {
    // Only the first call builds; a later one just runs another frame.
    if (!m) build();
    rt.runFrames(1);
    return *m;
  }

  // An unset reference counts as inactive.
  bool active(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  // Clicks the menu's own source played so far.
  size_t menuClicks() {
    // A running total over the log, so compare the counts before and after a click.
    size_t n = 0;
    for (const auto& e : engine::AudioLog::entries())
      if (e.source == "Menu" && e.event == engine::AudioEvent::OneShot) ++n;
    return n;
  }

  engine::Runtime rt;
  // Uses rt, so it must stay declared after it: members are initialised in declaration order.
  GameObject* canvas = rt.createObject("Canvas");
  GameObject* menuObject = nullptr;
  CarCarrierMenu* m = nullptr;
};

}  // namespace menutest
