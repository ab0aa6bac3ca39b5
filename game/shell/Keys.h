#pragma once
// Every saved-state key of the game, named once.
//
// Code reads and writes the settings store only through these constants:
//   keys::GameScore.set(keys::GameScore.get() + 2000);
//   if (keys::SoundStatus.get() == keys::TrueText) ...
//   keys::FirstAttempt(level).set(1);
// A key keeps one type for good; its constant carries the type and the value a
// read returns while the key has never been written.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace keys {

struct IntKey {
  std::string_view name;
  int32_t def = 0;
  int32_t get() const { return engine::Prefs::getInt(name, def); }
  void set(int32_t value) const { engine::Prefs::setInt(name, value); }
  // get() + delta, stored; held at the limits of a 32-bit integer rather than
  // wrapping round (a full purse stays full).
  void add(int32_t delta) const {
    const int64_t sum = static_cast<int64_t>(get()) + delta;
    set(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
  }
  bool isSet() const { return engine::Prefs::hasKey(name); }
};

struct FloatKey {
  std::string_view name;
  float def = 0.f;
  float get() const { return engine::Prefs::getFloat(name, def); }
  void set(float value) const { engine::Prefs::setFloat(name, value); }
  bool isSet() const { return engine::Prefs::hasKey(name); }
};

struct StringKey {
  std::string_view name;
  std::string_view def = {};
  std::string get() const { return engine::Prefs::getString(name, def); }
  void set(std::string_view value) const { engine::Prefs::setString(name, value); }
  bool isSet() const { return engine::Prefs::hasKey(name); }
};

// The two values of the string flags ("Sound Status", "Vibration").
inline constexpr std::string_view TrueText = "True";
inline constexpr std::string_view FalseText = "False";

// --- Consent and first-run markers -----------------------------------------
inline constexpr IntKey SetGDPRonce{"SetGDPRonce"};                   // 1 once the consent dialog was answered
inline constexpr IntKey npa{"npa"};                                   // 1 = ads must not be personalised
inline constexpr IntKey GDRP{"GDRP"};                                 // 1 once the splash consent panel was accepted
inline constexpr IntKey policyshow{"policyshow", 0};                  // 1 once the privacy dialog was answered
inline constexpr IntKey FT{"FT"};                                     // 1 once the menu wrote the first-run settings
inline constexpr IntKey FTime{"FTime"};                               // 1 once the daily-reward calendar started
inline constexpr IntKey FirstTimeTut{"FirstTimeTut"};                 // 1 once the on-foot tutorial was shown
inline constexpr IntKey ShootTutorial{"ShootTutorial"};               // 1 once the rescue zoom tutorial was armed
inline constexpr IntKey disablebuttonsanim{"disablebuttonsanim", 0};  // 1 = menu buttons stop pulsing

// --- Settings ---------------------------------------------------------------
inline constexpr FloatKey Sound{"Sound"};                // master volume 0..1
inline constexpr FloatKey Music{"Music"};                // menu music volume 0..1
inline constexpr StringKey SoundStatus{"Sound Status"};  // click sounds only when exactly "True"
inline constexpr StringKey Vibration{"Vibration"};       // "True" / "False"
inline constexpr IntKey Graphic{"Graphic"};              // 0 high, 1 medium, 2 low
inline constexpr IntKey ControlSelect{"ControlSelect"};  // 0 touch buttons, 1 steering wheel, 2 tilt
inline constexpr IntKey LanguageSet{"LanguageSet"};      // 1 = Chinese texts, 0 = English

// --- Mode, level and truck choice, unlock progress --------------------------
inline constexpr IntKey GameMode{"GameMode"};  // truck mission list: 0 beginner, 1 extreme
inline constexpr IntKey CurrentLevel{"CurrentLevel"};
inline constexpr IntKey TruckSelectDb{"TruckSelectDb"};  // 0..3
inline constexpr IntKey UnlockBeginnerLevels{"UnlockBeginnerLevels"};
inline constexpr IntKey UnlockExtremeLevels{"UnlockExtremeLevels"};
inline constexpr IntKey UnlockParkLevels{"UnlockParkLevels"};
inline constexpr IntKey UnlockForkliftLevels{"UnlockForkliftLevels"};
inline constexpr IntKey UnlockAnimalLevels{"UnlockAnimalLevels"};
inline constexpr IntKey SelectedLevel{"SelectedLevel"};  // animal rescue level 0..7
inline constexpr IntKey CurrentLevelStunt{"CurrentLevelStunt"};
inline constexpr IntKey CurrentLevelStuntMode{"CurrentLevelStuntMode"};  // highest stunt level finished + 1
inline constexpr IntKey TruckSelected{"TruckSelected"};                  // alternative menu truck 1..5

// --- Coins and bought trucks -------------------------------------------------
inline constexpr IntKey GameScore{"GameScore"};  // coin balance (not the puzzle's)
inline constexpr IntKey Car2Unlocked{"Car2Unlocked"};
inline constexpr IntKey Car3Unlocked{"Car3Unlocked"};
inline constexpr IntKey Car4Unlocked{"Car4Unlocked"};
inline constexpr IntKey Car5Unlocked{"Car5Unlocked"};

// --- Daily reward --------------------------------------------------------------
inline constexpr StringKey PlayDate{"PlayDate"};         // when the current reward day began
inline constexpr IntKey ClaimRewardDB{"ClaimRewardDB"};  // next reward day 0..9
inline constexpr IntKey ClaimedDB{"ClaimedDB"};          // 1 = a new reward day is due
inline constexpr IntKey BikeFivePurcahsed{"BikeFivePurcahsed"};
inline constexpr IntKey BikeElevenPurcahsed{"BikeElevenPurcahsed"};

// --- Analytics attempt markers ---------------------------------------------------
// "FirstAttempt" + level index in decimal; shared by both truck mission lists.
IntKey FirstAttempt(int level);

// --- Advertising markers (set to 1, never read back) ----------------------------
inline constexpr IntKey LoadAdCallDB{"LoadAdCallDB"};
inline constexpr IntKey PauseAdCallDB{"PauseAdCallDB"};
inline constexpr IntKey LvlCompleteAdCallDB{"LvlCompleteAdCallDB"};
inline constexpr IntKey RewardAdCallDB{"RewardAdCallDB"};

// --- Read but never written: readers always see the default ---------------------
// "UnlockedLevel" + n for the level numbers n = 2 .. 34.
inline constexpr int UnlockedLevelFirst = 2;
inline constexpr int UnlockedLevelLast = 34;
IntKey UnlockedLevel(int n);
inline constexpr IntKey UnlockedExtremeMode{"UnlockedExtremeMode"};
inline constexpr IntKey ModesPanelOn{"ModesPanelOn"};
inline constexpr IntKey AnimalLvlNu{"AnimalLvlNu"};
inline constexpr IntKey SelectedTruck{"SelectedTruck"};
inline constexpr IntKey SelectedVehicle{"SelectedVehicle"};
inline constexpr FloatKey BestTime{"BestTime"};

// --- Kept at 0 --------------------------------------------------------------------
inline constexpr IntKey Damage{"Damage"};
inline constexpr IntKey GiveReward{"GiveReward"};
inline constexpr IntKey RewardAd_For_Money{"RewardAd_For_Money"};

// --- Parking-jam puzzle: the puzzle's own progress, apart from the keys above ------
namespace puzzle {
inline constexpr IntKey LevelNumber{"PuzzleLevelNumber"};  // level number shown
inline constexpr IntKey LevelIndex{"PuzzleLevelIndex"};    // index into the puzzle level database
inline constexpr IntKey CarSkin{"PuzzleCarSkin"};
inline constexpr IntKey EnvironmentSkin{"PuzzleEnvironmentSkin"};
inline constexpr IntKey Coins{"PuzzleCoins"};                  // the puzzle's coin balance, never "GameScore"
inline constexpr IntKey OwnedCarSkins{"PuzzleOwnedCarSkins"};  // bit k set: car skin k bought
inline constexpr IntKey OwnedEnvironmentSkins{"PuzzleOwnedEnvironmentSkins"};  // bit k: environment skin k
}  // namespace puzzle

// --- The game's own settings, beyond the saved state above (not in allKeys()) -------
namespace own {
// The camera view chosen with the camera button, per driven vehicle kind
// (0 truck, 1 car, 2 forklift, 3 crane): 0 near chase, 1 far chase, 2 cab,
// 3 top-down.
inline constexpr IntKey CameraViewTruck{"CameraViewTruck"};
inline constexpr IntKey CameraViewCar{"CameraViewCar"};
inline constexpr IntKey CameraViewForklift{"CameraViewForklift"};
inline constexpr IntKey CameraViewCrane{"CameraViewCrane"};
// The key of a vehicle kind, the truck's for an unknown kind.
IntKey cameraView(int vehicleKind);
// The keyboard keys the player chose for driving (empty: the usual key);
// game/shell/DrivingKeys.h keeps them.
inline constexpr StringKey KeyGas{"KeyGas"};
inline constexpr StringKey KeyBrake{"KeyBrake"};
inline constexpr StringKey KeyLeft{"KeyLeft"};
inline constexpr StringKey KeyRight{"KeyRight"};
inline constexpr StringKey KeyHandbrake{"KeyHandbrake"};
inline constexpr StringKey KeyHorn{"KeyHorn"};
inline constexpr StringKey KeyCamera{"KeyCamera"};
inline constexpr StringKey KeyEngine{"KeyEngine"};
}  // namespace own

// --- First-run settings, written by the main menu while "FT" is 0 ------------------
// "Graphic" for the device memory: below 3000 MB 2 (low), 3601..4027 MB 1
// (medium), otherwise 0 (high).
int firstRunGraphic(int memoryMb);
// Writes "Graphic", "ControlSelect" 1, "Vibration" "True", "Music" 0.5 and
// "Sound" 0.5. Leaves "FT" alone: the menu writes it after applying these.
void writeFirstRunSettings(int memoryMb);

// --- The table of every fixed key (tools, the headless report) ---------------------
// FirstAttempt keys are open-ended and not listed; isGameKey() knows them.
struct KeyInfo {
  std::string_view name;
  engine::SettingType type;
  engine::SettingValue def;
  std::string_view group;
};
const std::vector<KeyInfo>& allKeys();
// True for a listed key and for "FirstAttempt" followed by a decimal number.
bool isGameKey(std::string_view name);

}  // namespace keys
