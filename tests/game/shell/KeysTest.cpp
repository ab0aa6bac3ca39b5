/*
 * Checks the saved settings from the spelling of their keys to the values that survive closing and
 * reopening the store file. The table tests compare the listed keys with a second, handwritten
 * list, while the store tests write through the key objects and read back through Prefs from a
 * temporary folder. Prefs is shared by the whole program, so tests that touch it reset it or
 * attach their own store. The last tests cover two neighbours of the keys: the star ratings of won
 * levels and the player's choice of driving keys.
 */
#include "game/shell/Keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/shell/DrivingKeys.h"
#include "game/shell/LevelStars.h"
#include "tests/engine/store/TempDir.h"

namespace {

using engine::SettingType;

// Opens a store file as the game does and hands it to Prefs.
class GameKeysStore : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    reopen();
  }
  // Runs before the members are destroyed, so Prefs is reset while the store it was given still
  // exists.
  void TearDown() override {
    engine::Prefs::reset();
    engine::Log::setEcho(true);
  }
  // The old store must go first: it flushes as it closes, and the new one then reads the finished
  // file. Creating the new store before that would miss the latest writes. Between the first and
  // last line Prefs must not be used, since its store is already gone.
  void reopen() {
    store.reset();
    store = std::make_unique<engine::SettingsStore>(engine::settingsPathFor(dir.path().string()));
    engine::Prefs::setStore(store.get());
  }

  // Declared before the store and therefore destroyed after it, so the store's closing flush still
  // finds its folder.
  testing_support::TempDir dir;
  // This pointer owns the store; Prefs is handed the plain address and has to be given a new one
  // whenever the store is replaced.
  std::unique_ptr<engine::SettingsStore> store;
};

// The saved-state table, written out independently: a typo in a key string
// would lose every player's progress under that key.
TEST(GameKeys, MatchesTheSavedStateTable) {
  std::map<std::string, SettingType> expected = {
      {"SetGDPRonce", SettingType::Int},
      {"npa", SettingType::Int},
      {"GDRP", SettingType::Int},
      {"policyshow", SettingType::Int},
      {"FT", SettingType::Int},
      {"FTime", SettingType::Int},
      {"FirstTimeTut", SettingType::Int},
      {"ShootTutorial", SettingType::Int},
      {"disablebuttonsanim", SettingType::Int},
      {"Sound", SettingType::Float},
      {"Music", SettingType::Float},
      {"Sound Status", SettingType::String},
      {"Vibration", SettingType::String},
      {"Graphic", SettingType::Int},
      {"ControlSelect", SettingType::Int},
      {"LanguageSet", SettingType::Int},
      {"GameMode", SettingType::Int},
      {"CurrentLevel", SettingType::Int},
      {"TruckSelectDb", SettingType::Int},
      {"UnlockBeginnerLevels", SettingType::Int},
      {"UnlockExtremeLevels", SettingType::Int},
      {"UnlockParkLevels", SettingType::Int},
      {"UnlockForkliftLevels", SettingType::Int},
      {"UnlockAnimalLevels", SettingType::Int},
      {"SelectedLevel", SettingType::Int},
      {"CurrentLevelStunt", SettingType::Int},
      {"CurrentLevelStuntMode", SettingType::Int},
      {"TruckSelected", SettingType::Int},
      {"GameScore", SettingType::Int},
      {"Car2Unlocked", SettingType::Int},
      {"Car3Unlocked", SettingType::Int},
      {"Car4Unlocked", SettingType::Int},
      {"Car5Unlocked", SettingType::Int},
      {"PlayDate", SettingType::String},
      {"ClaimRewardDB", SettingType::Int},
      {"ClaimedDB", SettingType::Int},
      {"BikeFivePurcahsed", SettingType::Int},
      {"BikeElevenPurcahsed", SettingType::Int},
      {"LoadAdCallDB", SettingType::Int},
      {"PauseAdCallDB", SettingType::Int},
      {"LvlCompleteAdCallDB", SettingType::Int},
      {"RewardAdCallDB", SettingType::Int},
      {"UnlockedExtremeMode", SettingType::Int},
      {"ModesPanelOn", SettingType::Int},
      {"AnimalLvlNu", SettingType::Int},
      {"SelectedTruck", SettingType::Int},
      {"SelectedVehicle", SettingType::Int},
      {"BestTime", SettingType::Float},
      {"Damage", SettingType::Int},
      {"GiveReward", SettingType::Int},
      {"RewardAd_For_Money", SettingType::Int},
  };
  // The numbering starts at 2 and ends at 34, which adds 33 keys.
  for (int n = 2; n <= 34; ++n) expected["UnlockedLevel" + std::to_string(n)] = SettingType::Int;

  std::map<std::string, SettingType> listed;
  // A second entry with the same name makes emplace report false. Puzzle keys leave the map only
  // at the end of the loop body, so they still go through the type and default checks.
  for (const keys::KeyInfo& k : keys::allKeys()) {
    EXPECT_TRUE(listed.emplace(std::string(k.name), k.type).second) << "listed twice: " << k.name;
    // Every default is the zero of its type.
    EXPECT_EQ(engine::typeOf(k.def), k.type) << k.name;
    EXPECT_TRUE(k.def == engine::SettingValue(int32_t{0}) || k.def == engine::SettingValue(0.f) ||
                k.def == engine::SettingValue(std::string()))
        << k.name;
    // The puzzle's own entries are ours to name; everything else is the table.
    if (k.group == "puzzle") listed.erase(std::string(k.name));
  }
  // Comparing whole maps works both ways: a missing key, an extra key and a key of the wrong type
  // all fail. A new key outside the puzzle group therefore needs a line in the expected table too.
  EXPECT_EQ(listed, expected);
}

TEST(GameKeys, NumberedKeysAreSpelledInDecimal) {
  EXPECT_EQ(keys::FirstAttempt(3).name, "FirstAttempt3");
  EXPECT_EQ(keys::FirstAttempt(0).name, "FirstAttempt0");
  EXPECT_EQ(keys::FirstAttempt(27).name, "FirstAttempt27");
  EXPECT_EQ(keys::UnlockedLevel(2).name, "UnlockedLevel2");
  EXPECT_EQ(keys::UnlockedLevel(34).name, "UnlockedLevel34");
  // A later call hands out the same name; earlier keys stay valid.
  keys::IntKey first = keys::FirstAttempt(3);
  // Makes many more names while the first key is still held; whatever stores the text must not
  // move or overwrite it.
  for (int i = 0; i < 1000; ++i) keys::FirstAttempt(i);
  EXPECT_EQ(first.name, "FirstAttempt3");

  // A number counts only in the form the keys themselves produce, so a leading zero, a sign, a
  // trailing letter or no digits at all is refused. UnlockedLevel ends at 34, while FirstAttempt
  // accepts numbers as high as 120 here.
  const std::pair<const char*, bool> names[] = {
      {"FirstAttempt3", true},   {"FirstAttempt120", true},  {"FirstAttempt", false}, {"FirstAttempt03", false},
      {"FirstAttempt-1", false}, {"FirstAttempt3x", false},  {"Sound Status", true},  {"SoundStatus", false},
      {"UnlockedLevel34", true}, {"UnlockedLevel35", false},
  };
  for (const auto& [name, known] : names) EXPECT_EQ(keys::isGameKey(name), known) << name;
}

TEST_F(GameKeysStore, FreshInstallReadsDefaults) {
  EXPECT_EQ(keys::CurrentLevel.get(), 0);
  EXPECT_EQ(keys::GameMode.get(), 0);
  EXPECT_EQ(keys::TruckSelectDb.get(), 0);
  EXPECT_EQ(keys::GameScore.get(), 0);
  EXPECT_EQ(keys::ControlSelect.get(), 0);
  EXPECT_EQ(keys::Sound.get(), 0.f);
  // Never written: not "True", so no click sound.
  EXPECT_FALSE(keys::SoundStatus.isSet());
  EXPECT_EQ(keys::SoundStatus.get(), "");
  EXPECT_NE(keys::SoundStatus.get(), keys::TrueText);
  EXPECT_EQ(keys::FirstAttempt(3).get(), 0);
}

TEST(GameKeys, GraphicFollowsDeviceMemory) {
  // The rows sit on both sides of each step: below 3000 gives 2, 3000 to 3600 gives 0, 3601 to
  // 4027 gives 1, and from 4028 it is 0 again. The result does not simply rise with memory.
  const std::pair<int, int> cases[] = {
      {0, 2},    {2900, 2}, {2999, 2}, {3000, 0}, {3500, 0}, {3600, 0},
      {3601, 1}, {3700, 1}, {4027, 1}, {4028, 0}, {8192, 0},
  };
  for (auto [memory, graphic] : cases) EXPECT_EQ(keys::firstRunGraphic(memory), graphic) << memory << " MB";
}

TEST_F(GameKeysStore, FirstRunSettingsAreWrittenAndSaved) {
  // 3700 lies in the band that gives 1, which differs from the default 0, so the value read after
  // reopening cannot be mistaken for a key that was not written.
  keys::writeFirstRunSettings(3700);
  EXPECT_TRUE(engine::Prefs::flush());
  reopen();
  EXPECT_EQ(keys::Graphic.get(), 1);
  EXPECT_EQ(keys::ControlSelect.get(), 1);  // steering wheel
  EXPECT_EQ(keys::Vibration.get(), keys::TrueText);
  EXPECT_EQ(keys::Music.get(), 0.5f);
  EXPECT_EQ(keys::Sound.get(), 0.5f);
  EXPECT_FALSE(keys::FT.isSet()) << "the menu writes FT itself";
}

TEST_F(GameKeysStore, KeysReadAndWriteThroughPrefs) {
  keys::GameScore.add(2000);
  keys::GameScore.add(3000);
  keys::PlayDate.set("01/02/2024 10:00:00");
  keys::FirstAttempt(3).set(1);
  reopen();  // the old store flushes as it closes
  EXPECT_EQ(keys::GameScore.get(), 5000);
  EXPECT_EQ(keys::PlayDate.get(), "01/02/2024 10:00:00");
  // Reads the store directly by the spelled-out name, which shows that the numbered key is saved
  // under exactly that text.
  EXPECT_EQ(store->getInt("FirstAttempt3"), 1);
  EXPECT_EQ(keys::FirstAttempt(4).get(), 0);
}

TEST_F(GameKeysStore, CoinsHoldAtTheLimitsInsteadOfWrappingRound) {
  // Starts 100 below the largest 32-bit value, so adding 2000 would overflow; the sum stops at
  // 2147483647, and a further add leaves it there.
  keys::GameScore.set(2147483647 - 100);
  keys::GameScore.add(2000);
  EXPECT_EQ(keys::GameScore.get(), 2147483647);
  keys::GameScore.add(3000);
  EXPECT_EQ(keys::GameScore.get(), 2147483647);
  keys::GameScore.set(-2147483647);
  keys::GameScore.add(-2000);
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // literal. Starting one above it, taking 2000 away stops at this limit.
  EXPECT_EQ(keys::GameScore.get(), -2147483647 - 1);
  // A balance held at the limit is not stuck: adding 2000 moves it up by the full amount.
  keys::GameScore.add(2000);
  EXPECT_EQ(keys::GameScore.get(), -2147483647 - 1 + 2000);
}

}  // namespace

// The game's own stars of won levels, in the local record database.

TEST(LevelStars, RatesByTimeLeftAndKeepsTheBestPerListAndLevel) {
  engine::Runtime rt;  // a fresh in-memory record database
  struct Case {
    float left;
    int stars;
  };
  // Both limits are inclusive: 75 left still earns three stars and 74.9 two, 40 earns two and 39
  // one. A win with no time left keeps one star, so 0 can stand for a level not yet won.
  for (const Case c : {Case{80, 3}, Case{75, 3}, Case{74.9f, 2}, Case{40, 2}, Case{39, 1}, Case{0, 1}})
    EXPECT_EQ(levelstars::starsFor(c.left, 40, 75), c.stars) << c.left;

  EXPECT_EQ(levelstars::best(0, 3), 0) << "never won";
  ASSERT_TRUE(levelstars::record(0, 3, 2));
  // Recording a lower rating still returns true; the call succeeds, but the stored best stays at
  // 2.
  ASSERT_TRUE(levelstars::record(0, 3, 1));
  EXPECT_EQ(levelstars::best(0, 3), 2) << "a slower win keeps the better rating";
  ASSERT_TRUE(levelstars::record(0, 3, 3));
  EXPECT_EQ(levelstars::best(0, 3), 3);
  EXPECT_EQ(levelstars::best(1, 3), 0) << "the extreme list's level 3 is another level";
}

TEST(DrivingKeys, AChosenKeyDrivesAndTheUsualOneNoLonger) {
  engine::Runtime rt;
  engine::Prefs::reset();
  ASSERT_TRUE(drivingkeys::bind(drivingkeys::Action::Gas, "i"));
  EXPECT_FALSE(drivingkeys::bind(drivingkeys::Action::Brake, "escape")) << "Escape keeps its own job";
  // W stays down through the next checks: it must give no gas once the action has moved to I, and
  // the full 1 must then come from I.
  engine::Input::setKey("w", true);
  EXPECT_EQ(engine::Input::getAxis("Vertical"), 0.f);
  engine::Input::setKey("i", true);
  EXPECT_EQ(engine::Input::getAxis("Vertical"), 1.f);
  // Looks up the key that now does the job of the usual one. A key with no driving action, such as
  // return, comes back unchanged.
  EXPECT_EQ(drivingkeys::keyFor("w"), "i") << "what the scenes bind to W answers I";
  EXPECT_EQ(drivingkeys::keyFor("return"), "return");
  // The bindings live in Input's static state as well as in the settings, so the usual keys are
  // restored here before Prefs is cleared.
  drivingkeys::resetAll();
  EXPECT_EQ(engine::Input::drivingKeys().gas, "w");
  engine::Prefs::reset();
}
