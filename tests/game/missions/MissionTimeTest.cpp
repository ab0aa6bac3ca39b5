// The mission clock's text and the registry of the level classes' flags.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/missions/MissionFlags.h"
#include "game/missions/MissionTime.h"

namespace {

// Each field is cut from the remaining seconds with its sign kept, so no field borrows from the
// next: -65 gives -1 minute and -5 seconds, shown as "-01:-05:00".
TEST(MissionsTime, ShowsMinutesSecondsAndHundredthsWithTheSignOfEachField) {
  struct Case {
    float remaining;
    const char* shown;
  };
  const Case cases[] = {
      {90.f, "01:30:00"},     {59.99f, "00:59:99"},  {0.f, "00:00:00"},
      {605.5f, "10:05:50"},   {6000.f, "100:00:00"},  // minutes keep every digit
      {-5.25f, "00:-05:-25"},                         // after the time-out offer's yes
      {-65.f, "-01:-05:00"},  {-0.5f, "00:00:-50"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMissionTime(c.remaining), c.shown) << c.remaining;
  EXPECT_EQ(splitMissionTime(-5.25f), (MissionTimeFields{0, -5, -25}));
}

// RegistryFlagA and RegistryFlagB give their flag the same member name on purpose, so the registry
// has to tell entries apart by the class in front of it.
struct RegistryFlagA {
  static inline bool LevelClear = false;
};
struct RegistryFlagB {
  static inline bool LevelClear = false;
};
struct RegistryLoading {
  static inline bool LoadCar2Bool = false;
};
MISSION_FLAG(LevelClear, RegistryFlagA::LevelClear);
MISSION_FLAG(LevelClear, RegistryFlagB::LevelClear);
MISSION_FLAG(LevelClear, RegistryFlagB::LevelClear);  // twice: kept once
MISSION_FLAG(CarLoading, RegistryLoading::LoadCar2Bool);

TEST(MissionsFlags, TakeClearsEveryFlagOfOneKindOnly) {
  engine::Runtime rt;
  EXPECT_FALSE(MissionFlags::take(MissionFlag::LevelClear));
  RegistryFlagB::LevelClear = true;
  RegistryLoading::LoadCar2Bool = true;
  // Only B's flag is up and A's is down, so a single raised flag must be enough for any and take
  // to answer true.
  EXPECT_TRUE(MissionFlags::any(MissionFlag::LevelClear));
  EXPECT_TRUE(MissionFlags::take(MissionFlag::LevelClear));
  EXPECT_FALSE(RegistryFlagB::LevelClear);
  EXPECT_TRUE(RegistryLoading::LoadCar2Bool) << "another kind is left alone";
  MissionFlags::clear(MissionFlag::CarLoading);
  EXPECT_FALSE(RegistryLoading::LoadCar2Bool);

  // Counts one entry instead of comparing the whole list, because other classes may register under
  // the same kind.
  auto names = MissionFlags::names(MissionFlag::LevelClear);
  EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryFlagB::LevelClear"), 1);
}

TEST(MissionsFlags, ANewRuntimeStartsWithEveryFlagClear) {
  // The flags go up before the Runtime exists, so only its construction can account for their
  // being down afterwards.
  RegistryFlagA::LevelClear = true;
  RegistryLoading::LoadCar2Bool = true;
  engine::Runtime rt;
  EXPECT_FALSE(RegistryFlagA::LevelClear);
  EXPECT_FALSE(RegistryLoading::LoadCar2Bool);
}

}  // namespace
