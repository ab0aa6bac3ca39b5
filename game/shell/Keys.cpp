/*
 * Makes the keys whose names carry a number, chooses the first-run settings and lists the fixed
 * keys in a table. Keys hold only a view of their name, so internNumbered owns the built strings.
 * The table is filled on the first call of allKeys; isGameKey tests the numbered pattern first and
 * then searches that table.
 */
#include "game/shell/Keys.h"

#include <charconv>
#include <map>

namespace keys {
namespace {

constexpr std::string_view kFirstAttempt = "FirstAttempt";
constexpr std::string_view kUnlockedLevel = "UnlockedLevel";

// Names built from a prefix and a number live here for the whole run, so the
// keys handed out can keep a view of them.
std::string_view internNumbered(std::string_view prefix, int n) {
  // Map nodes do not move when others are added, so views of the stored strings stay valid. The
  // prefix in the map's key is itself a view and must live as long as the map, as the two
  // constants above do.
  static std::map<std::pair<std::string_view, int>, std::string> names;
  auto [it, inserted] = names.try_emplace({prefix, n});
  if (inserted) it->second = std::string(prefix) + std::to_string(n);
  return it->second;
}

}  // namespace

IntKey FirstAttempt(int level) { return IntKey{internNumbered(kFirstAttempt, level)}; }

IntKey UnlockedLevel(int n) { return IntKey{internNumbered(kUnlockedLevel, n)}; }

IntKey own::cameraView(int vehicleKind) {
  switch (vehicleKind) {
    case 1:
      return CameraViewCar;
    case 2:
      return CameraViewForklift;
    case 3:
      return CameraViewCrane;
    default:
      return CameraViewTruck;
  }
}

// The first test takes everything below 3000. Values from 3000 to 3600 match neither test and give
// 0, as does everything from 4028 up.
int firstRunGraphic(int memoryMb) {
  if (memoryMb < 3000) return 2;
  if (memoryMb >= 3601 && memoryMb <= 4027) return 1;
  return 0;
}

void writeFirstRunSettings(int memoryMb) {
  Graphic.set(firstRunGraphic(memoryMb));
  ControlSelect.set(1);
  Vibration.set(TrueText);
  Music.set(0.5f);
  Sound.set(0.5f);
}

namespace {

KeyInfo info(const IntKey& k, std::string_view group) { return {k.name, engine::SettingType::Int, k.def, group}; }
KeyInfo info(const FloatKey& k, std::string_view group) { return {k.name, engine::SettingType::Float, k.def, group}; }
KeyInfo info(const StringKey& k, std::string_view group) {
  return {k.name, engine::SettingType::String, std::string(k.def), group};
}

std::vector<KeyInfo> buildTable() {
  std::vector<KeyInfo> t;
  // The fold appends the keys in argument order and picks the info overload by each key's type, so
  // one call can mix integer, float and string keys.
  auto add = [&t](std::string_view group, const auto&... ks) { (t.push_back(info(ks, group)), ...); };
  add("consent", SetGDPRonce, npa, GDRP, policyshow, FT, FTime, FirstTimeTut, ShootTutorial, disablebuttonsanim);
  add("settings", Sound, Music, SoundStatus, Vibration, Graphic, ControlSelect, LanguageSet);
  add("progress", GameMode, CurrentLevel, TruckSelectDb, UnlockBeginnerLevels, UnlockExtremeLevels, UnlockParkLevels,
      UnlockForkliftLevels, UnlockAnimalLevels, SelectedLevel, CurrentLevelStunt, CurrentLevelStuntMode, TruckSelected);
  add("coins", GameScore, Car2Unlocked, Car3Unlocked, Car4Unlocked, Car5Unlocked);
  add("daily reward", PlayDate, ClaimRewardDB, ClaimedDB, BikeFivePurcahsed, BikeElevenPurcahsed);
  add("advertising", LoadAdCallDB, PauseAdCallDB, LvlCompleteAdCallDB, RewardAdCallDB);
  // Both ends are included, which gives 33 rows, UnlockedLevel2 to UnlockedLevel34.
  for (int n = UnlockedLevelFirst; n <= UnlockedLevelLast; ++n) add("never written", UnlockedLevel(n));
  add("never written", UnlockedExtremeMode, ModesPanelOn, AnimalLvlNu, SelectedTruck, SelectedVehicle, BestTime);
  add("kept at 0", Damage, GiveReward, RewardAd_For_Money);
  add("puzzle", puzzle::LevelNumber, puzzle::LevelIndex, puzzle::CarSkin, puzzle::EnvironmentSkin, puzzle::Coins,
      puzzle::OwnedCarSkins, puzzle::OwnedEnvironmentSkins);
  return t;
}

}  // namespace

const std::vector<KeyInfo>& allKeys() {
  static const std::vector<KeyInfo> table = buildTable();
  return table;
}

bool isGameKey(std::string_view name) {
  if (name.starts_with(kFirstAttempt)) {
    std::string_view digits = name.substr(kFirstAttempt.size());
    int n = 0;
    // Parsing stops at the first character that does not fit, so "12x" yields 12 and is turned
    // down only because ptr is short of the end. A number too large for int sets ec.
    // "FirstAttempt0" passes, "FirstAttempt07" does not.
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Only the spelling FirstAttempt() produces: no sign, no leading zeros.
    if (!digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size() && n >= 0 &&
        (digits.size() == 1 || digits[0] != '0'))
      return true;
  }
  for (const KeyInfo& k : allKeys())
    if (k.name == name) return true;
  return false;
}

}  // namespace keys
