/*
 * Drives two menus that start a level by its position in a list, and the component that turns the
 * chosen level into a mission. In MenuZZ the click handlers change a few counters and stored keys
 * and switch panels, while update() redraws locks, truck models and vibration buttons from that
 * state each frame. A level click fills LevelCounter, the truck step stores TruckSelected, and
 * startLevel() loads the scene at that place. LevelLauncher then translates the stored truck and
 * passes mode, level and truck on through keys. MenuTest goes straight from a button to its scene.
 */
#include "game/menu/ClassicMenus.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuServices.h"
#include "game/shell/Keys.h"

namespace {

// This menu's numbering of the control schemes.
constexpr int kSteering = 0;
// These values are stored in ControlSelect and compared again in highlight(), so changing one also
// changes the meaning of a choice that is already saved.
constexpr int kTouch = 1;
constexpr int kTilt = 2;
constexpr engine::Color kRed{1, 0, 0, 1};
// The purchase keys of trucks 2 .. 5.
const keys::IntKey* const kTruckKeys[] = {&keys::Car2Unlocked, &keys::Car3Unlocked, &keys::Car4Unlocked,
                                          &keys::Car5Unlocked};

// Sets the normal, highlighted and pressed colours alike, so the mark of the chosen scheme does
// not change while the button is touched.
void paint(engine::Button* b, const engine::Color& c) {
  if (!b) return;
  b->normalColor = c;
  b->highlightedColor = c;
  b->pressedColor = c;
}

// Starts the scene at place n of a menu's list; a place the list does not hold is logged.
void loadPlace(const std::vector<std::string>& list, int n) {
  // The range test has to come first, since list[n] is read only once n is known to be inside the
  // list. An empty name counts as no scene.
  if (n < 0 || n >= static_cast<int>(list.size()) || list[n].empty()) {
    engine::Log::error("No scene at place " + std::to_string(n) + " of this menu's scene list");
    return;
  }
  engine::SceneManager::get().loadSceneAsync(list[n]);
}

// Shared by the Load() routines of both menus.
engine::Routine spinnerRoutine() {
  engine::ActivitySpinner::setStyle(engine::SpinnerStyle::InvertedLarge);
  engine::ActivitySpinner::start();
  co_await engine::wait(0);
}

// "True" stays, "False" stays, anything else becomes "True".
void normalise(const keys::StringKey& key) {
  // The readers test for different texts: clickSound() wants TrueText, while update() looks for
  // FalseText. A value that is neither would count as off for one test and as on for the other, so
  // start() passes both settings through here.
  if (key.get() != keys::FalseText) key.set(keys::TrueText);
  engine::Prefs::flush();
}

}  // namespace

// ---- MenuZZ -----------------------------------------------------------------------------

void MenuZZ::awake() { keys::LanguageSet.set(menu::systemLanguageIsChinese() ? 1 : 0); }

// Puts the time scale and the audio pause back to normal play, then resets the menu. The two
// counters are also reflected fields, but values given to them there are replaced here. Showing
// only ColorModels[0] agrees with truck 1 being selected.
void MenuZZ::start() {
  engine::Time::setTimeScale(1);
  menu::stopSpinner();
  engine::AudioListener::setPause(false);
  showOnly(MainMenu);
  for (size_t i = 0; i < ColorModels.size(); ++i) engine::setActiveIf(ColorModels[i], i == 0);
  LevelCounter = 0;
  TruckSelectionCounter = 1;
  normalise(keys::SoundStatus);
  normalise(keys::Vibration);
  if (Scoretext) Scoretext->setText(std::to_string(keys::GameScore.get()));
}

// Rebuilds the view from the counter and the keys, which is why the Next, Previous and purchase
// handlers change only data. Trucks count from 1 and the lists start at different trucks: truck 3
// uses UnLockCars[1] and kTruckKeys[1] but ColorModels[2]. The size checks allow lists shorter
// than kTrucks.
void MenuZZ::update() {
  for (int k = 2; k <= kTrucks; ++k)
    if (k - 2 < static_cast<int>(UnLockCars.size()))
      engine::setActiveIf(UnLockCars[k - 2], TruckSelectionCounter == k && kTruckKeys[k - 2]->get() == 0);
  for (int k = 1; k <= kTrucks; ++k)
    if (k - 1 < static_cast<int>(ColorModels.size()))
      engine::setActiveIf(ColorModels[k - 1], TruckSelectionCounter == k);
  const bool off = keys::Vibration.get() == keys::FalseText;
  engine::setActiveIf(VibrationOffBtn, off);
  engine::setActiveIf(VibrationONBtn, !off);
}

void MenuZZ::clickSound() {
  if (keys::SoundStatus.get() != keys::TrueText) return;
  if (auto* source = get<engine::AudioSource>()) source->PlayOneShot(btn_click, 1);
}

// Shows one of the seven objects by comparing object pointers and hides the rest. It also turns
// the colour camera off, so a caller that wants the camera or a second object has to enable it
// after this call.
void MenuZZ::showOnly(const engine::Ref<engine::GameObject>& panel) {
  for (auto* p : {&MainMenu, &SelectLevel, &SelectTruck, &SelectColor, &SelectControls, &Option, &ColorPickObject})
    engine::setActiveIf(*p, p->get() == panel.get());
  if (ColorPickCam) ColorPickCam->setEnabled(false);
}

// Reads the scheme from the stored key, so callers that change the scheme must write ControlSelect
// first.
void MenuZZ::highlight(engine::Button* steering, engine::Button* touch, engine::Button* tilt) {
  const int scheme = keys::ControlSelect.get();
  paint(steering, scheme == kSteering ? kRed : engine::Color::white());
  paint(touch, scheme == kTouch ? kRed : engine::Color::white());
  paint(tilt, scheme == kTilt ? kRed : engine::Color::white());
}

void MenuZZ::PlayBtn_Click() {
  showOnly(SelectLevel);
  clickSound();
}
void MenuZZ::TruckSelect_Back() { PlayBtn_Click(); }
void MenuZZ::PlayBackBtn_Click() {
  showOnly(MainMenu);
  clickSound();
}
void MenuZZ::OptionBackBtn_Click() { PlayBackBtn_Click(); }

// Level 1 needs no key. A locked level gives only the click and leaves both the panel and
// LevelCounter as they were.
void MenuZZ::LevelClick(int n) {
  if (n == 1 || keys::UnlockedLevel(n).get() == 1) {
    LevelCounter = n;
    showOnly(SelectTruck);
  }
  clickSound();
}

// Stops at truck 5 without wrapping; update() swaps the model.
void MenuZZ::NextTruck_Select() {
  if (TruckSelectionCounter <= kTrucks - 1) ++TruckSelectionCounter;
  clickSound();
}

void MenuZZ::PreviousTruck_Select() {
  if (TruckSelectionCounter > 1) --TruckSelectionCounter;
  clickSound();
}

void MenuZZ::TruckSelect_Next() {
  const int k = TruckSelectionCounter;
  // The bounds on k are tested before kTruckKeys is indexed. Truck 1 is always open, and truck 4
  // looks at kTruckKeys[2], which is Car4Unlocked.
  const bool open = k == 1 || (k >= 2 && k <= kTrucks && kTruckKeys[k - 2]->get() == 1);
  if (open) {
    keys::TruckSelected.set(k);
    showOnly(SelectColor);
    // Has to follow showOnly(), which has just hidden this object and switched the camera off.
    engine::setActiveIf(ColorPickObject, true);
    if (ColorPickCam) ColorPickCam->setEnabled(true);
  }
  clickSound();
}

void MenuZZ::ColorNext_Click() {
  showOnly(SelectControls);
  highlight(FinalSteeringBtn.get(), FinalButtonBtn.get(), FinalTiltBtn.get());
  clickSound();
}

void MenuZZ::ColorBack_Click() {
  showOnly(SelectTruck);
  clickSound();
}

void MenuZZ::SeelectFinalControlsBack_Click() { showOnly(SelectColor); }

// Last step of the classic menu: saves the scheme, marks its button and loads the scene picked
// earlier in LevelClick(). LevelCounter serves directly as the list position, so level 16 needs a
// SceneList of at least 17 entries.
void MenuZZ::startLevel(int scheme) {
  keys::ControlSelect.set(scheme);
  highlight(FinalSteeringBtn.get(), FinalButtonBtn.get(), FinalTiltBtn.get());
  engine::AudioListener::setPause(false);
  clickSound();
  startRoutine(Load());
  loadPlace(SceneList, LevelCounter);
}

void MenuZZ::SelFinalSteeringControls() { startLevel(kSteering); }
void MenuZZ::SelFinalTouchControls() { startLevel(kTouch); }
void MenuZZ::SelFinalTiltControls() { startLevel(kTilt); }

void MenuZZ::OptionBtn_Click() {
  showOnly(Option);
  highlight(SteeringBtn.get(), ButtonBtn.get(), TiltBtn.get());
  clickSound();
}

// The options panel's counterpart to startLevel(): it saves the scheme in the same key but returns
// to the main menu.
void MenuZZ::chooseScheme(int scheme) {
  keys::ControlSelect.set(scheme);
  highlight(SteeringBtn.get(), ButtonBtn.get(), TiltBtn.get());
  showOnly(MainMenu);
  clickSound();
}
void MenuZZ::SelSteeringControls() { chooseScheme(kSteering); }
void MenuZZ::SelTouchControls() { chooseScheme(kTouch); }
void MenuZZ::SelTiltControls() { chooseScheme(kTilt); }

void MenuZZ::SoundBtn_Click() { menu::toggleTrueFalse(keys::SoundStatus); }

void MenuZZ::VibrationBtn_Click() {
  menu::toggleTrueFalse(keys::Vibration);
  clickSound();
}

// Buys a truck numbered 2 to 5, and does nothing for another number or too low a score. The two
// lists are offset differently: truck 3 costs TruckPrices[2], by default 1000, and sets
// kTruckKeys[1]. A score of 1200 would leave 200.
void MenuZZ::UnLockCar(int truck) {
  if (truck < 2 || truck > kTrucks || truck - 1 >= static_cast<int>(TruckPrices.size())) return;
  const int price = TruckPrices[truck - 1];
  if (keys::GameScore.get() < price) return;
  keys::GameScore.set(keys::GameScore.get() - price);
  kTruckKeys[truck - 2]->set(1);
}

void MenuZZ::ShareBtnClick() { menu::openConfiguredLink("share"); }
void MenuZZ::MoreBtnClick() { menu::openConfiguredLink("moreGames"); }

engine::Routine MenuZZ::Load() { return spinnerRoutine(); }

namespace {
// Serves both menus, whose names differ only in what surrounds the number: "LevelClick_" with an
// empty suffix gives LevelClick_1, and "Level_" with "_Click" gives Level_1_Click. The word
// template before levelClickN is required because T is a template parameter.
template <class T, int... N>
void levelMethods(engine::Reflector<T>& r, const std::string& prefix, const std::string& suffix,
                  std::integer_sequence<int, N...>) {
  (r.method((prefix + std::to_string(N + 1) + suffix).c_str(), &T::template levelClickN<N + 1>), ...);
}
// Counts from truck 2, because truck 1 has no purchase: N = 0 registers UnLockCar2_Click.
template <int... N>
void truckMethods(engine::Reflector<MenuZZ>& r, std::integer_sequence<int, N...>) {
  (r.method(("UnLockCar" + std::to_string(N + 2) + "_Click").c_str(), &MenuZZ::unlockCarN<N + 2>), ...);
}
}  // namespace

void MenuZZ::reflect(engine::Reflector<MenuZZ>& r) {
  using M = MenuZZ;
  // The two counters are listed here although start() resets them. TruckPrices replaces the
  // defaults of the header when a list is supplied, and its first entry stands for truck 1.
  r.field("MainMenu", &M::MainMenu)
      .field("SelectLevel", &M::SelectLevel)
      .field("SelectTruck", &M::SelectTruck)
      .field("SelectColor", &M::SelectColor)
      .field("SelectControls", &M::SelectControls)
      .field("Option", &M::Option)
      .field("ColorPickObject", &M::ColorPickObject)
      .field("ColorPickCam", &M::ColorPickCam)
      .field("ColorModels", &M::ColorModels)
      .field("Scoretext", &M::Scoretext)
      .field("VibrationOffBtn", &M::VibrationOffBtn)
      .field("VibrationONBtn", &M::VibrationONBtn)
      .field("SteeringBtn", &M::SteeringBtn)
      .field("TiltBtn", &M::TiltBtn)
      .field("ButtonBtn", &M::ButtonBtn)
      .field("FinalSteeringBtn", &M::FinalSteeringBtn)
      .field("FinalTiltBtn", &M::FinalTiltBtn)
      .field("FinalButtonBtn", &M::FinalButtonBtn)
      .field("btn_click", &M::btn_click)
      .field("UnLockCars", &M::UnLockCars)
      .field("TruckPrices", &M::TruckPrices)
      .field("SceneList", &M::SceneList)
      .field("LevelCounter", &M::LevelCounter)
      .field("TruckSelectionCounter", &M::TruckSelectionCounter)
      .method("PlayBtn_Click", &M::PlayBtn_Click)
      .method("TruckSelect_Back", &M::TruckSelect_Back)
      .method("PlayBackBtn_Click", &M::PlayBackBtn_Click)
      .method("OptionBackBtn_Click", &M::OptionBackBtn_Click)
      .method("NextTruck_Select", &M::NextTruck_Select)
      .method("PreviousTruck_Select", &M::PreviousTruck_Select)
      .method("TruckSelect_Next", &M::TruckSelect_Next)
      .method("ColorNext_Click", &M::ColorNext_Click)
      .method("ColorBack_Click", &M::ColorBack_Click)
      .method("SeelectFinalControlsBack_Click", &M::SeelectFinalControlsBack_Click)
      .method("SelFinalSteeringControls", &M::SelFinalSteeringControls)
      .method("SelFinalTouchControls", &M::SelFinalTouchControls)
      .method("SelFinalTiltControls", &M::SelFinalTiltControls)
      .method("OptionBtn_Click", &M::OptionBtn_Click)
      .method("SelSteeringControls", &M::SelSteeringControls)
      .method("SelTouchControls", &M::SelTouchControls)
      .method("SelTiltControls", &M::SelTiltControls)
      .method("SoundBtn_Click", &M::SoundBtn_Click)
      .method("VibrationBtn_Click", &M::VibrationBtn_Click)
      .method("ShareBtnClick", &M::ShareBtnClick)
      .method("MoreBtnClick", &M::MoreBtnClick);
  levelMethods(r, "LevelClick_", "", std::make_integer_sequence<int, kLevels>{});
  // One handler fewer than there are trucks, so the numbers run from 2 to 5 and match the four
  // entries of kTruckKeys.
  truckMethods(r, std::make_integer_sequence<int, kTrucks - 1>{});
}
REGISTER_COMPONENT(MenuZZ)

// ---- MenuTest ---------------------------------------------------------------------------

void MenuTest::LevelClick(int n) {
  startRoutine(Load());
  // The same test as in loadPlace(), written out because this menu calls loadScene() and not
  // loadSceneAsync().
  if (n < 0 || n >= static_cast<int>(SceneList.size()) || SceneList[n].empty()) {
    engine::Log::error("No scene at place " + std::to_string(n) + " of this menu's scene list");
    return;
  }
  engine::SceneManager::get().loadScene(SceneList[n]);
}

engine::Routine MenuTest::Load() { return spinnerRoutine(); }

void MenuTest::reflect(engine::Reflector<MenuTest>& r) {
  r.field("SceneList", &MenuTest::SceneList);
  levelMethods(r, "Level_", "_Click", std::make_integer_sequence<int, kLevels>{});
}
REGISTER_COMPONENT(MenuTest)

// ---- LevelLauncher ----------------------------------------------------------------------

void LevelLauncher::start() {
  // The keys are written before the scene is loaded, as they are how the choice reaches the
  // mission. For the truck, a stored 5 becomes 4 and is clamped to 3, and a stored 0 becomes -1
  // and is clamped to 0.
  keys::GameMode.set(Mode);
  keys::CurrentLevel.set(Level);
  // the classic menu's trucks 1..5 onto the missions' trucks 0..3 (its fifth drives as the fourth)
  keys::TruckSelectDb.set(std::clamp(keys::TruckSelected.get() - 1, 0, 3));
  engine::SceneManager::get().loadScene(GameplayScene);
}

void LevelLauncher::reflect(engine::Reflector<LevelLauncher>& r) {
  // A launcher that leaves these fields alone opens level 1 in mode 0 with the scene
  // "BeginnerMode".
  r.field("Mode", &LevelLauncher::Mode)
      .field("Level", &LevelLauncher::Level)
      .field("GameplayScene", &LevelLauncher::GameplayScene);
}
REGISTER_COMPONENT(LevelLauncher)
