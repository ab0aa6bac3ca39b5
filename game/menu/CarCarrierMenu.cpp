// The main menu: start-up, panels, mode choice, settings and outside links.
#include "game/menu/CarCarrierMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuPanels.h"
#include "game/menu/MenuServices.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

using menu::setActive;

namespace {

// The fixed colours of the graphics buttons: the chosen one white, the others black.
constexpr engine::Color kGraphicChosen = engine::Color::white();
constexpr engine::Color kGraphicOther = engine::Color::black();
// The grant of the rewarded more-money offer.
constexpr int kMoreMoneyCoins = 3000;

}  // namespace

// The five panels the handlers switch together, in the order of the menu's
// transition table.
struct CarCarrierMenu::PanelStates {
  // Off is the zero value, so a panel omitted from the end of an initialiser list is switched off;
  // leaving a panel as it is takes an explicit Keep.
  enum Panel { Off, On, Keep };
  Panel main, settings, selectMode, beginnerLevels, truckSelection;
};

// Touches just these five panels; the loading panel and the animal level list keep their state
// whatever is passed.
void CarCarrierMenu::setPanels(const PanelStates& s) {
  auto apply = [](const engine::Ref<engine::GameObject>& panel, PanelStates::Panel state) {
    if (state != PanelStates::Keep) setActive(panel, state == PanelStates::On);
  };
  apply(MainMenuPanel, s.main);
  apply(SettingPanel, s.settings);
  apply(SelectModePanel, s.selectMode);
  apply(BeginnerSelectLevelPanel, s.beginnerLevels);
  apply(TruckSelectionPanel, s.truckSelection);
}

void CarCarrierMenu::clickSound() {
  if (keys::SoundStatus.get() != keys::TrueText) return;
  if (auto* source = get<engine::AudioSource>()) source->PlayOneShot(btn_click, 1);
}

// Reads the stored balance afresh, so a handler that opens a panel with the coin display calls
// this to bring the number up to date.
void CarCarrierMenu::showCoins() {
  if (engine::Text* t = ScoreShowText.get()) t->setText(std::to_string(keys::GameScore.get()));
  setActive(ScoreShow, true);
}

// --- Start-up --------------------------------------------------------------------

void CarCarrierMenu::awake() {
  engine::Time::setTimeScale(1);
  // Written again on each awake, so the system language replaces whatever value was stored before.
  keys::LanguageSet.set(menu::systemLanguageIsChinese() ? 1 : 0);
  menu::hideLargeBanner();
}

void CarCarrierMenu::start() {
  engine::Time::setTimeScale(1);
  menu::stopSpinner();
  engine::AudioListener::setPause(false);
  setActive(BackgroundMusic, true);

  showCoins();

  setActive(LoadingPanel, true);
  // The call is made by name, so the string must stay equal to the name of loadlevelpanel(), which
  // hides the panel again. onDisable() cancels the call if it is still pending.
  invoke("loadlevelpanel", kLoadingPanelSeconds);

  // Opens levels 2 up to the stored count, within the limit lastIndexWithin() returns. With a
  // count of 5 and long enough lists, indices 2, 3, 4 and 5 lose their lock and become clickable;
  // a limit below 2 opens nothing. Index 1 is left as the scene has it. Lock and button are
  // checked separately, so an empty slot in one list does not stop the other.
  auto openFrom2 = [](const auto& levels, const auto& locks, int upTo) {
    const long last = menu::lastIndexWithin(levels, locks, upTo);
    for (long i = 2; i <= last; ++i) {
      if (engine::GameObject* lock = menu::at(locks, i)) lock->setActive(false);
      if (engine::Button* b = menu::at(levels, i)) b->setInteractable(true);
    }
  };
  openFrom2(LevelParkBtns, LockParkBtns, keys::UnlockParkLevels.get());
  openFrom2(LevelBegginerBtns, LockBegginerBtns, keys::UnlockBeginnerLevels.get());
  openFrom2(LevelForkliftBtns, LockForkliftBtns, keys::UnlockForkliftLevels.get());

  // The parking, forklift and parking-jam modes open once level 5 of the beginner list is open.
  if (keys::UnlockBeginnerLevels.get() > 4) {
    setActive(ForkliftModeLock, false);
    setActive(LockparkingMode, false);
    setActive(ParkingjamModeLock, false);
  }

  // Anything but the exact false text, an unset value included, becomes the true text. Vibration
  // therefore starts out on, and later code deals with just two values.
  if (keys::Vibration.get() != keys::FalseText) keys::Vibration.set(keys::TrueText);
  engine::Prefs::flush();

  menu::showTopLeftBanner();
  startRoutine(soundOnOff());

  // Comes before the sliders are filled, so that any volumes the first-run settings write are the
  // ones shown. The key is set to 1 afterwards, which makes later starts skip this block and keep
  // the player's own choices.
  if (keys::FT.get() == 0) {
    applyFirstRunSettings();
    keys::FT.set(1);
  }

  engine::Slider* musicSlider = menu::at(music, 0);
  engine::Slider* soundSlider = menu::at(music, 1);
  // Set without notifying, so that filling one slider does not fire its change handler halfway
  // through. The two controllers are called by hand once both sliders hold their stored values.
  if (musicSlider) musicSlider->setValueWithoutNotify(keys::Music.get());
  if (soundSlider) soundSlider->setValueWithoutNotify(keys::Sound.get());
  Music_VolumeController();
  Sound_VolumeController();

  showPrices();
}

void CarCarrierMenu::applyFirstRunSettings() {
  // Read once and used twice, so the settings written and the graphics choice applied rest on the
  // same figure.
  const int memory = menu::deviceMemoryMb();
  keys::writeFirstRunSettings(memory);
  GraphicsController(keys::firstRunGraphic(memory));
  highlightControlScheme();
}

// The overlays and vibration buttons are refreshed every frame from stored state, so a handler
// that changes that state need not redraw them itself.
void CarCarrierMenu::update() {
  truckLockOverlays();
  vibrationButtons();
}

void CarCarrierMenu::onDisable() { cancelInvoke(); }

void CarCarrierMenu::loadlevelpanel() { setActive(LoadingPanel, false); }

engine::Routine CarCarrierMenu::soundOnOff() {
  SoundBtn_Click();
  co_await engine::wait(1);
  SoundBtn_Click();
}

void CarCarrierMenu::vibrationButtons() {
  // Just one of the two buttons is shown at a time, and any value other than the false text counts
  // as on.
  const bool off = keys::Vibration.get() == keys::FalseText;
  setActive(VibrationOffBtn, off);
  setActive(VibrationONBtn, !off);
}

// --- Main panel and mode selection ------------------------------------------------

void CarCarrierMenu::Play_Click() {
  menu::sendEvent("playbtn_click");
  setPanels({PanelStates::Off, PanelStates::Off, PanelStates::On, PanelStates::Off, PanelStates::Off});
  showCoins();
  menu::playUiClip(game::SoundManager::ButtonClick1);
}

void CarCarrierMenu::BeginnerMode_Click() {
  // The mode goes to the store, while ModeLevelShowCounter stays in the component to remember
  // which list was open. The matching back handler returns the counter to 0.
  keys::GameMode.set(0);
  ModeLevelShowCounter = 1;
  setPanels({PanelStates::Off, PanelStates::Off, PanelStates::Off, PanelStates::On, PanelStates::Off});
  clickSound();
}

void CarCarrierMenu::ExtremeMode_Click() {
  keys::GameMode.set(1);
  ModeLevelShowCounter = 2;
  // All five go off because the extreme list is not among the panels setPanels() handles.
  setPanels({PanelStates::Off, PanelStates::Off, PanelStates::Off, PanelStates::Off, PanelStates::Off});
  clickSound();
}

void CarCarrierMenu::BeginnerModeBack_Click() {
  setPanels({PanelStates::Off, PanelStates::Off, PanelStates::On, PanelStates::Off, PanelStates::Off});
  ModeLevelShowCounter = 0;
  clickSound();
}

void CarCarrierMenu::ExtremeModeBack_Click() {
  setPanels({PanelStates::Off, PanelStates::Off, PanelStates::On, PanelStates::Off, PanelStates::Off});
  ModeLevelShowCounter = 0;
  // Undoes the 1 stored on entering the extreme list, so backing out leaves the beginner mode
  // selected.
  keys::GameMode.set(0);
  clickSound();
}

void CarCarrierMenu::showTruckSelection() {
  setPanels({PanelStates::Off, PanelStates::Off, PanelStates::Off, PanelStates::Off, PanelStates::On});
  // The showroom has its own camera, which setPanels() knows nothing about, so it is enabled
  // separately here.
  if (engine::Camera* cam = TruckSelectionCam.get()) cam->setEnabled(true);
}

void CarCarrierMenu::Settings_Click() {
  setPanels({PanelStates::Off, PanelStates::On, PanelStates::Off, PanelStates::Off, PanelStates::Off});
  showCoins();
  // Brings the three buttons into line with the stored scheme before the player sees them.
  highlightControlScheme();
  clickSound();
}

void CarCarrierMenu::OptionBack_Click() {
  setPanels({PanelStates::On, PanelStates::Off, PanelStates::Off, PanelStates::Off, PanelStates::Off});
  clickSound();
}

// --- Settings ------------------------------------------------------------------------

void CarCarrierMenu::highlightControlScheme() {
  // Each case sets all three images, so the button chosen earlier loses its highlight. An image
  // that is not assigned is skipped.
  auto show = [](const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.get()) i->sprite = sprite;
  };
  switch (keys::ControlSelect.get()) {
    case 0:
      show(ButtonBtn, TouchBtnSprite);
      show(SteeringBtn, WhiteSteeringBtnSprite);
      show(TiltBtn, WhiteTiltBtnSprite);
      break;
    case 1:
      show(ButtonBtn, WhiteTouchBtnSprite);
      show(SteeringBtn, SteeringBtnSprite);
      show(TiltBtn, WhiteTiltBtnSprite);
      break;
    case 2:
      show(ButtonBtn, WhiteTouchBtnSprite);
      show(SteeringBtn, WhiteSteeringBtnSprite);
      show(TiltBtn, TiltBtnSprite);
      break;
    // An unknown stored scheme leaves the sprites as they were.
    default:
      break;
  }
}

void CarCarrierMenu::SetTouchControls() {
  // Stored first, because highlightControlScheme() takes the scheme from the store and not from an
  // argument. The other two scheme handlers depend on the same order.
  keys::ControlSelect.set(0);
  highlightControlScheme();
  if (auto* source = get<engine::AudioSource>()) source->PlayOneShot(btn_click, 1);
}

void CarCarrierMenu::SetSteeringControls() {
  keys::ControlSelect.set(1);
  highlightControlScheme();
  if (auto* source = get<engine::AudioSource>()) source->PlayOneShot(btn_click, 1);
}

void CarCarrierMenu::SetTiltControls() {
  keys::ControlSelect.set(2);
  highlightControlScheme();
  if (auto* source = get<engine::AudioSource>()) source->PlayOneShot(btn_click, 1);
}

void CarCarrierMenu::GraphicsController(int value) {
  keys::Graphic.set(value);
  // "Graphic" 0, 1, 2 are high, medium and low: quality levels 3, 1 and 0.
  static constexpr int kQualityOf[] = {3, 1, 0};
  const int chosen = keys::Graphic.get();
  // Keeps the index inside the three entries of kQualityOf; for other values the button colours
  // and the quality level stay unchanged.
  if (chosen < 0 || chosen > 2) return;
  for (int i = 0; i < 3; ++i)
    if (engine::Image* b = menu::at(GraphicBtns, i)) b->color = i == chosen ? kGraphicChosen : kGraphicOther;
  // A value of 1 turns the second button white and the others black and sets quality level 1; a
  // value of 2 picks the third button and level 0.
  menu::setQualityLevel(kQualityOf[chosen]);
}

void CarCarrierMenu::Music_VolumeController() {
  engine::Slider* s = menu::at(music, 0);
  // Without a slider the stored volume and the listener's volume both stay as they are.
  if (!s) return;
  keys::Music.set(s->value());
  engine::AudioListener::setVolume(s->value());
}

void CarCarrierMenu::Sound_VolumeController() {
  engine::Slider* s = menu::at(music, 1);
  if (!s) return;
  keys::Sound.set(s->value());
  engine::AudioListener::setVolume(s->value());
}

void CarCarrierMenu::VibrationBtn_Click() {
  // Only the stored text changes here; the on and off buttons follow at the next update().
  menu::toggleTrueFalse(keys::Vibration);
  clickSound();
}

void CarCarrierMenu::SoundBtn_Click() { clickSound(); }

void CarCarrierMenu::PlayButton2Sound() { menu::playUiClip(game::SoundManager::ButtonClick2); }

// --- Outside links and the more-money offer --------------------------------------------

void CarCarrierMenu::MoreGames() { menu::openConfiguredLink("moreGames"); }
void CarCarrierMenu::RateUS() { menu::openConfiguredLink("rateUs"); }
void CarCarrierMenu::showPrivacyClicked() { menu::openPrivacyPolicy(); }

void CarCarrierMenu::Share_Click() {
  menu::openConfiguredLink("share");
  clickSound();
}

void CarCarrierMenu::ShowRewardAd() {
  keys::RewardAdCallDB.set(1);
  // The grant runs when the reward is earned, even if the menu has gone by then.
  engine::Ref<CarCarrierMenu> self(this);
  // The callback holds a Ref and not a bare pointer, because it may run after the menu has been
  // destroyed. Both branches add the same 3000 coins, and a live menu also refreshes its text.
  menu::showRewardedAd([self] {
    if (CarCarrierMenu* m = self.get()) m->RewardAfter_More_MoneyAd();
    else keys::GameScore.add(kMoreMoneyCoins);
  });
}

void CarCarrierMenu::RewardAfter_More_MoneyAd() {
  // Added before the text is set, since the label reads the total back from the store: a balance
  // of 500 shows as 3500.
  keys::GameScore.add(kMoreMoneyCoins);
  if (engine::Text* t = ScoreShowText.get()) t->setText(std::to_string(keys::GameScore.get()));
}
