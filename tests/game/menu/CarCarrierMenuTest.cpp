// The main menu: start-up in its order, the first-run settings, the unlock
// loops and mode locks, "Vibration" normalisation, the panel transitions,
// the click-sound rule, the per-level handlers, settings and the offers.
#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/render/Quality.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "game/shell/Keys.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

// The choice does not simply rise with memory: 3500 gives Graphic 0, 3700 gives 1 and 4028 gives 0
// again, with 4027 and 4028 on either side of one edge. Graphic 0, 1 and 2 go with quality levels
// 3, 1 and 0.
TEST_F(MenuTest, FirstStartPicksGraphicsByMemoryAndWritesTheFirstRunSettings) {
  struct Case {
    int memoryMb, graphic, quality;
  };
  for (const Case c : {Case{3500, 0, 3}, Case{3700, 1, 1}, Case{2900, 2, 0}, Case{4027, 1, 1}, Case{4028, 0, 3}}) {
    SCOPED_TRACE(c.memoryMb);
    // Clears the first-start mark left by the case before; with FT still at 1 the menu would treat
    // this as a later start and pick nothing.
    engine::Prefs::reset();
    MenuRig rig;
    // Set between building the rig and starting it, because the start is when the menu reads the
    // memory.
    engine::DeviceFacts::setMemoryMb(c.memoryMb);
    CarCarrierMenu& m = rig.start();
    EXPECT_EQ(keys::Graphic.get(), c.graphic);
    EXPECT_EQ(engine::Quality::level(), c.quality);
    EXPECT_EQ(engine::DeviceFacts::qualityLevel(), c.quality);
    EXPECT_EQ(m.GraphicBtns[c.graphic]->color, engine::Color::white());
    // Looks at the next button round the ring, for example button 0 when Graphic is 2, to see that
    // the choice is not marked on more than its own button.
    EXPECT_EQ(m.GraphicBtns[(c.graphic + 1) % 3]->color, engine::Color::black());
    EXPECT_EQ(keys::FT.get(), 1);
  }
}

TEST_F(MenuTest, AfterTheFirstStartTheSteeringWheelIsChosenAndTheSlidersStandHalfWay) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  EXPECT_EQ(keys::ControlSelect.get(), 1);
  EXPECT_EQ(m.SteeringBtn->sprite, "wheel-on");
  EXPECT_EQ(m.ButtonBtn->sprite, "touch-off");
  EXPECT_EQ(m.TiltBtn->sprite, "tilt-off");
  EXPECT_FLOAT_EQ(keys::Music.get(), 0.5f);
  EXPECT_FLOAT_EQ(keys::Sound.get(), 0.5f);
  // Slider 0 goes with the Music key and slider 1 with Sound, an order the other tests depend on
  // too.
  EXPECT_FLOAT_EQ(m.music[0]->value(), 0.5f);
  EXPECT_FLOAT_EQ(m.music[1]->value(), 0.5f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
  EXPECT_EQ(keys::Vibration.get(), "True");
}

TEST_F(MenuTest, LaterStartsKeepTheStoredSettingsAndApplyTheSoundVolume) {
  // With FT already stored this is not a first start, so the values written below must survive it.
  keys::FT.set(1);
  keys::Graphic.set(2);
  keys::ControlSelect.set(0);
  keys::Music.set(0.25f);
  keys::Sound.set(0.75f);
  MenuRig rig;
  engine::DeviceFacts::setMemoryMb(3500);
  // Level 2 is chosen to expose both mistakes: re-applying Graphic 2 would give quality 0, and
  // choosing again from 3500 MB would give 3.
  engine::Quality::setLevel(2);
  CarCarrierMenu& m = rig.start();
  EXPECT_EQ(keys::Graphic.get(), 2);
  EXPECT_EQ(engine::Quality::level(), 2) << "the menu does not re-apply a stored Graphic";
  EXPECT_EQ(keys::ControlSelect.get(), 0);
  EXPECT_FLOAT_EQ(m.music[0]->value(), 0.25f);
  EXPECT_FLOAT_EQ(m.music[1]->value(), 0.75f);
  // The two volumes differ on purpose, since the value that remains in the one global volume tells
  // which slider was applied last.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.75f) << "the sound slider is applied last";
}

TEST_F(MenuTest, StartUpShowsCoinsAndMusicAndLiftsTheLoadingPanelAfterTwoSeconds) {
  keys::GameScore.set(4321);
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  EXPECT_EQ(m.ScoreShowText->text, "4321");
  EXPECT_TRUE(rig.active(m.ScoreShow));
  EXPECT_TRUE(rig.active(m.BackgroundMusic));
  EXPECT_TRUE(rig.active(m.LoadingPanel));
  // Stops just short of two seconds and then runs just past, to 2.1, so the panel must lift
  // between the two checks.
  rig.rt.runFor(1.9);
  EXPECT_TRUE(rig.active(m.LoadingPanel));
  rig.rt.runFor(0.2);
  EXPECT_FALSE(rig.active(m.LoadingPanel));
}

TEST_F(MenuTest, ModesOpenOnceTheFifthBeginnerLevelIsOpen) {
  // Tries both sides of the edge: at 4 the three locks are shown, at 5 they are gone. The
  // preferences are cleared each time so that nothing carries over.
  for (const int unlocked : {4, 5}) {
    SCOPED_TRACE(unlocked);
    engine::Prefs::reset();
    keys::UnlockBeginnerLevels.set(unlocked);
    MenuRig rig;
    CarCarrierMenu& m = rig.start();
    const bool open = unlocked > 4;
    EXPECT_EQ(rig.active(m.LockparkingMode), !open);
    EXPECT_EQ(rig.active(m.ForkliftModeLock), !open);
    EXPECT_EQ(rig.active(m.ParkingjamModeLock), !open);
  }
}

TEST_F(MenuTest, UnlockLoopsOpenButtonsFromTwoUpToTheStoredValue) {
  struct Case {
    int unlocked;
    std::vector<int> open;  // parking buttons 2.. that end up open
  };
  // The loop starts at button 2, so stored values 0 and 1 open nothing new, while 3 opens buttons
  // 2 and 3. Buttons 0 and 1 are open from the scene in every case.
  for (const Case& c : {Case{0, {}}, Case{1, {}}, Case{3, {2, 3}}}) {
    SCOPED_TRACE(c.unlocked);
    engine::Prefs::reset();
    keys::UnlockParkLevels.set(c.unlocked);
    MenuRig rig;
    CarCarrierMenu& m = rig.start();
    for (int i = 0; i < MenuRig::kParkButtons; ++i) {
      const bool sceneOpen = i < 2;
      const bool opened = std::find(c.open.begin(), c.open.end(), i) != c.open.end();
      EXPECT_EQ(m.LevelParkBtns[i]->interactable, sceneOpen || opened) << "button " << i;
      // Lock and button must always disagree: a lock left showing on a usable button, or the
      // reverse, fails here.
      EXPECT_EQ(rig.active(m.LockParkBtns[i]), !(sceneOpen || opened)) << "lock " << i;
    }
  }
}

TEST_F(MenuTest, UnlockLoopsStopAtTheEndOfTheirArrays) {
  // Far beyond any list but still a valid int, so the loop has to be limited by the array and not
  // by the stored number.
  keys::UnlockBeginnerLevels.set(2'000'000'000);
  keys::UnlockForkliftLevels.set(MenuRig::kParkButtons);  // one past the last button
  keys::UnlockAnimalLevels.set(99);
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  // The rescue list is unlocked when its mode is opened, not at start-up, so the click is needed
  // before its buttons are checked.
  m.AnimalModeClick();
  for (auto& lock : m.LockBegginerBtns) EXPECT_FALSE(lock->activeSelf());
  for (auto& b : m.LevelForkliftBtns) EXPECT_TRUE(b->interactable);
  for (auto& b : m.LevelAnimalBtns) EXPECT_TRUE(b->interactable);
  // The loops must end at their limit; running off an array and logging the failure would not do.
  EXPECT_FALSE(engine::Log::containsError("Exception"));
}

TEST_F(MenuTest, TheFirstRescueLevelIsAlwaysOpen) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  EXPECT_FALSE(m.LevelAnimalBtns[0]->interactable) << "the scene gives it locked";
  m.AnimalModeClick();
  // The click opens level 0 with nothing stored for this list, while level 1 stays locked, so only
  // the first is given for free.
  EXPECT_TRUE(m.LevelAnimalBtns[0]->interactable);
  EXPECT_FALSE(rig.active(m.LockAnimalBtns[0]));
  EXPECT_FALSE(m.LevelAnimalBtns[1]->interactable);
  EXPECT_TRUE(rig.active(m.AnimalLevelSelectionPanel));
  EXPECT_FALSE(rig.active(m.MainMenuPanel));
}

TEST_F(MenuTest, VibrationIsNormalisedAtStartAndFlushed) {
  // The process id keeps test programs that run at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("menu-vibration-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  struct Case {
    const char* stored;  // nullptr: never written
    const char* after;
  };
  for (const Case c :
       {Case{nullptr, "True"}, Case{"", "True"}, Case{"yes", "True"}, Case{"False", "False"}, Case{"True", "True"}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(unset)");
    // Every case has its own file. The unset case is named apart from the empty string, as
    // "sunset.db" and "s.db", so neither reads what the other wrote.
    const std::string file = (dir / (std::string("s") + (c.stored ? c.stored : "unset") + ".db")).string();
    {
      engine::SettingsStore store(file);
      engine::Prefs::setStore(&store);
      keys::FT.set(1);  // not the first start, which writes "True" itself
      if (c.stored) keys::Vibration.set(c.stored);
      // Puts the raw value on disk before the menu starts, so the check further down can only see
      // a corrected one if the menu wrote and flushed it.
      store.flush();
      {
        // This inner block ends the menu before the store is detached and destroyed, so the rig
        // never outlives the store it uses.
        MenuRig rig;
        CarCarrierMenu& m = rig.start();
        rig.rt.runFrames(1);
        EXPECT_EQ(rig.active(m.VibrationOffBtn), std::string(c.after) == "False");
        EXPECT_EQ(rig.active(m.VibrationONBtn), std::string(c.after) == "True");
        engine::SettingsStore onDisk(file);  // what the file holds while the game still runs
        EXPECT_EQ(onDisk.getString("Vibration"), c.after) << "normalised and flushed at start";
      }
      // Prefs was given the address of a local store, so it must let go of it before the store
      // leaves scope.
      engine::Prefs::setStore(nullptr);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(MenuTest, VibrationButtonTogglesOnlyTrueAndFalse) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.VibrationBtn_Click();
  EXPECT_EQ(keys::Vibration.get(), "False");
  // The key changes at once, but the on and off pictures are looked at after a frame, when the
  // menu has had an update to follow it.
  rig.rt.runFrames(1);
  EXPECT_TRUE(rig.active(m.VibrationOffBtn));
  m.VibrationBtn_Click();
  EXPECT_EQ(keys::Vibration.get(), "True");
  keys::Vibration.set("maybe");
  // A value that is neither "True" nor "False" is left alone by the button; only start-up turns it
  // into "True".
  m.VibrationBtn_Click();
  EXPECT_EQ(keys::Vibration.get(), "maybe");
}

// The five managed panels after each handler: main, settings, modes, beginner levels, truck selection.
TEST_F(MenuTest, PanelTransitions) {
  using H = void (CarCarrierMenu::*)();
  // The counter says which level list the player came from: 1 for beginner, 2 for extreme, 0 for
  // none. TruckSelectBack_Click uses it to decide where to return.
  struct Case {
    const char* name;
    H handler;
    int counterBefore;
    const char* expected;  // 1 on, 0 off, - untouched (starts as the opposite of "on" below)
  };
  const Case cases[] = {
      {"Play_Click", &CarCarrierMenu::Play_Click, 0, "00100"},
      {"BeginnerMode_Click", &CarCarrierMenu::BeginnerMode_Click, 0, "00010"},
      {"ExtremeMode_Click", &CarCarrierMenu::ExtremeMode_Click, 0, "00000"},
      {"BeginnerModeBack_Click", &CarCarrierMenu::BeginnerModeBack_Click, 1, "00100"},
      {"ExtremeModeBack_Click", &CarCarrierMenu::ExtremeModeBack_Click, 2, "00100"},
      {"Settings_Click", &CarCarrierMenu::Settings_Click, 0, "01000"},
      {"OptionBack_Click", &CarCarrierMenu::OptionBack_Click, 0, "10000"},
      {"TruckSelectBack_Click from beginner", &CarCarrierMenu::TruckSelectBack_Click, 1, "00010"},
      {"TruckSelectBack_Click from extreme", &CarCarrierMenu::TruckSelectBack_Click, 2, "00000"},
      {"TruckSelectBack_Click from none", &CarCarrierMenu::TruckSelectBack_Click, 0, "000-0"},
  };
  for (const Case& c : cases) {
    // Each handler runs from all panels off and from all on, because from one state alone a panel
    // that was merely left as it was could pass for one that was switched.
    for (const bool startOn : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (startOn ? ", all on before" : ", all off before"));
      MenuRig rig;
      CarCarrierMenu& m = rig.start();
      // The order here must match the characters of the expected string, since both are read with
      // the same index.
      const Ref<GameObject>* panels[] = {&m.MainMenuPanel, &m.SettingPanel, &m.SelectModePanel,
                                         &m.BeginnerSelectLevelPanel, &m.TruckSelectionPanel};
      for (auto* p : panels) (*p)->setActive(startOn);
      m.ModeLevelShowCounter = c.counterBefore;
      (m.*c.handler)();
      for (int i = 0; i < 5; ++i) {
        // For "000-0" the beginner level panel keeps whatever startOn gave it, while the other
        // four must be off from either start.
        const bool want = c.expected[i] == '-' ? startOn : c.expected[i] == '1';
        EXPECT_EQ(rig.active(*panels[i]), want) << "panel " << i;
      }
    }
  }
}

TEST_F(MenuTest, ModeButtonsWriteTheListAndTheCounter) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.ExtremeMode_Click();
  EXPECT_EQ(keys::GameMode.get(), 1);
  EXPECT_EQ(m.ModeLevelShowCounter, 2);
  // Called out of turn, straight after the extreme mode, so that GameMode is 1 and any write by
  // this handler would show.
  m.BeginnerModeBack_Click();
  EXPECT_EQ(keys::GameMode.get(), 1) << "the beginner back button leaves GameMode alone";
  EXPECT_EQ(m.ModeLevelShowCounter, 0);
  // Unlike the beginner one, this back button does return GameMode to 0.
  m.ExtremeModeBack_Click();
  EXPECT_EQ(keys::GameMode.get(), 0);
  m.BeginnerMode_Click();
  EXPECT_EQ(keys::GameMode.get(), 0);
  EXPECT_EQ(m.ModeLevelShowCounter, 1);
}

TEST_F(MenuTest, ClicksSoundOnlyWithSoundStatusExactlyTrueExceptTheControlSchemeButtons) {
  for (const char* status : {"", "true", "True"}) {
    SCOPED_TRACE(status);
    engine::Prefs::reset();
    keys::SoundStatus.set(status);
    MenuRig rig;
    CarCarrierMenu& m = rig.start();
    // Running past the second start-up click keeps it from landing among the clicks counted for
    // the handlers.
    rig.rt.runFor(1.2);  // the start-up routine clicks twice, a second apart
    const size_t startUp = rig.menuClicks();
    m.Settings_Click();
    m.OptionBack_Click();
    m.SoundBtn_Click();
    // Clicks are counted in total, so each group is the difference from the count before it: three
    // handlers, then three control-scheme buttons.
    const size_t handlers = rig.menuClicks() - startUp;
    m.SetTouchControls();
    m.SetSteeringControls();
    m.SetTiltControls();
    const size_t schemes = rig.menuClicks() - startUp - handlers;
    const bool sounds = std::string(status) == "True";
    EXPECT_EQ(startUp, sounds ? 2u : 0u);
    EXPECT_EQ(handlers, sounds ? 3u : 0u);
    // Three clicks are expected under every status, even with the sound off, because these buttons
    // do not ask SoundStatus.
    EXPECT_EQ(schemes, 3u);
  }
}

TEST_F(MenuTest, OnlyTheFirstLevelOfEachListActsOnAFreshInstall) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  for (int n = 1; n <= CarCarrierMenu::kLastLevelHandler; ++n) {
    SCOPED_TRACE(n);
    // Hidden before every click, so an open panel always belongs to the level just tried and not
    // to an earlier one.
    m.TruckSelectionPanel->setActive(false);
    m.levelClick(n);
    // The lists begin at levels 1 and 15. The other handlers find no unlock stored and must do
    // nothing.
    EXPECT_EQ(rig.active(m.TruckSelectionPanel), n == 1 || n == 15);
  }
  EXPECT_EQ(keys::disablebuttonsanim.get(), 1);
  EXPECT_TRUE(m.TruckSelectionCam->enabled());
  EXPECT_FALSE(keys::CurrentLevel.isSet()) << "the per-level handlers never write the level";

  m.TruckSelectionPanel->setActive(false);
  // Level 16 was refused in the loop above; storing its own unlock key is all that changes before
  // it is tried again.
  keys::UnlockedLevel(16).set(1);
  m.levelClick(16);
  EXPECT_TRUE(rig.active(m.TruckSelectionPanel));
}

TEST_F(MenuTest, LevelHandlersAreReachableByTheirNames) {
  const engine::TypeInfo* info = engine::TypeRegistry::find("CarCarrierMenu");
  ASSERT_NE(info, nullptr);
  // Handlers are looked up by text, so one that is renamed or left unregistered still compiles and
  // is caught only here. The check for 35 below fixes the end of the range.
  for (int n = 1; n <= 34; ++n) EXPECT_NE(info->findMethod("Level_" + std::to_string(n) + "_Click"), nullptr) << n;
  EXPECT_EQ(info->findMethod("Level_35_Click"), nullptr);
}

TEST_F(MenuTest, LevelListsWriteTheLevelAndOpenTheShowroom) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.LoadExtremeLevels(3);
  EXPECT_EQ(keys::CurrentLevel.get(), 3);
  EXPECT_TRUE(rig.active(m.TruckSelectionPanel));
  EXPECT_TRUE(m.TruckSelectionCam->enabled());
  // Park levels share the CurrentLevel key with the extreme list, so 4 replaces the 3 from above,
  // while stunt and rescue levels have keys of their own.
  m.LoadParkLevels(4);
  EXPECT_EQ(keys::CurrentLevel.get(), 4);
  m.LoadStunt_Levels(6);
  EXPECT_EQ(keys::CurrentLevelStunt.get(), 6);
  EXPECT_TRUE(rig.active(m.LoadingPanel));
  m.LoadAnimalRescueLevel(2);
  EXPECT_EQ(keys::SelectedLevel.get(), 2);
}

TEST_F(MenuTest, GraphicsOutsideTheThreeLevelsChangesOnlyTheKey) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.GraphicsController(1);
  // An assert, because the rest compares against this state: if level 1 was not applied, finding
  // it unchanged after the 7 would mean nothing.
  ASSERT_EQ(engine::Quality::level(), 1);
  m.GraphicsController(7);
  // The number is stored as it came, without being limited, while the quality level and the marked
  // button stay as the last valid choice left them.
  EXPECT_EQ(keys::Graphic.get(), 7);
  EXPECT_EQ(engine::Quality::level(), 1);
  EXPECT_EQ(m.GraphicBtns[1]->color, engine::Color::white());
}

TEST_F(MenuTest, TheLastVolumeSliderMovedSetsTheGlobalVolume) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.music[1]->setValue(0.9f);
  // The controller takes no argument and works from the slider, so the slider has to be moved
  // first.
  m.Sound_VolumeController();
  m.music[0]->setValue(0.2f);
  m.Music_VolumeController();
  // Both sliders write the same global volume, so 0.2 replaces 0.9 there, while each key keeps its
  // own value.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.2f);
  EXPECT_FLOAT_EQ(keys::Music.get(), 0.2f);
  EXPECT_FLOAT_EQ(keys::Sound.get(), 0.9f);
}

TEST_F(MenuTest, TheMoreMoneyGrantAddsExactly3000EachTime) {
  keys::GameScore.set(150);
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  // Asking only notes the request in RewardAdCallDB; the coins come from the separate reward
  // handler, which may run more than once.
  m.ShowRewardAd();
  EXPECT_EQ(keys::RewardAdCallDB.get(), 1);
  EXPECT_EQ(keys::GameScore.get(), 150) << "asking for the offer grants nothing";
  m.RewardAfter_More_MoneyAd();
  m.RewardAfter_More_MoneyAd();
  // 150 + 2 * 3000 = 6150, and the coin text must follow the stored score.
  EXPECT_EQ(keys::GameScore.get(), 6150);
  EXPECT_EQ(m.ScoreShowText->text, "6150");
}

TEST_F(MenuTest, OutsideLinksComeFromTheConfiguration) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.MoreGames();
  m.RateUS();
  m.Share_Click();
  m.showPrivacyClicked();
  const auto& opened = engine::Links::record();
  // An assert, since the loop and the comparison of the first two entries need all four links to
  // be there, in the order of the calls.
  ASSERT_EQ(opened.size(), 4u);
  for (const auto& link : opened) {
    EXPECT_TRUE(link.accepted) << link.url;
    EXPECT_TRUE(link.url.starts_with("https://")) << link.url;
  }
  EXPECT_NE(opened[0].url, opened[1].url);
}

TEST_F(MenuTest, PlayRecordsItsEventAndShowsTheCoins) {
  keys::GameScore.set(70);
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  // Changed after start-up, when the text already showed 70, so reading 90 proves that Play_Click
  // refreshes the display itself.
  keys::GameScore.set(90);
  m.Play_Click();
  EXPECT_TRUE(engine::Log::contains("Analytics: playbtn_click"));
  EXPECT_EQ(m.ScoreShowText->text, "90");
}

}  // namespace
}  // namespace menutest
