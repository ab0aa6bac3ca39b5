#pragma once
// The static flags that the level classes share with the mission manager,
// gathered in one registry so that the manager walks them instead of naming
// every level's class.
//
// Kinds of flag and what the manager does with them:
//   LevelClear       one per completion class (Level01Clear::LevelClearbool,
//                    Level02Clear::LevelClear ... Level28Clear::LevelClear).
//                    Every frame the manager copies any set flag into
//                    GameManagerzz::LevelClear and clears it; it clears all of
//                    them when a mission starts and on the way to the menu.
//   CarLoading       LoadCar2Bool of each car-loading class (LoadCar2,
//                    Level4LoadCar2, UnLoadCar2, ...). Cleared at mission start
//                    and on the way to the menu.
//   CarCheck         CarCheck1::CarCheckBool1 ... CarCheck4::CarCheckBool4.
//                    Cleared when the manager is created; 1.5 s after play
//                    resumes from a rewind, any set flag fails the mission.
//   ForkliftControl  LifterController::forkLiftControl; switched on when the
//                    manager spawns a forklift.
//
// A class registers its flag once, in its own .cpp, next to REGISTER_COMPONENT:
//
//   class Level05Clear : public ParkingClearFamily<Level05Clear> { ... };
//   MISSION_FLAG(LevelClear, Level05Clear::LevelClear);
//   MISSION_FLAG(CarLoading, Level4LoadCar2::LoadCar2Bool);
//   MISSION_FLAG(CarCheck, CarCheck1::CarCheckBool1);
//
// The flag must be a static bool that lives for the whole program (a static
// data member). Registration runs from a static initialiser, which is why the
// component libraries are linked whole. Registering the same flag twice is
// harmless (it is kept once). Every registered flag is cleared whenever a
// Runtime is made or torn down, so each test and each run starts clean.
#include <string>
#include <vector>

enum class MissionFlag { LevelClear, CarLoading, CarCheck, ForkliftControl };

class MissionFlags {
 public:
  // Adds a flag under a kind; `name` is for messages ("Level05Clear::LevelClear").
  static bool add(MissionFlag kind, bool* flag, const char* name);

  // True when some flag of the kind is set.
  static bool any(MissionFlag kind);
  // Clears every flag of the kind.
  static void clear(MissionFlag kind);
  // Clears every set flag of the kind; true when at least one was set.
  static bool take(MissionFlag kind);
  // Sets every flag of the kind to the value.
  static void setAll(MissionFlag kind, bool value);

  // The registered names of a kind, in registration order (diagnostics, tests).
  static std::vector<std::string> names(MissionFlag kind);
  // Clears every registered flag of every kind.
  static void clearAll();
};

#define MISSION_FLAG_CONCAT2(a, b) a##b
#define MISSION_FLAG_CONCAT(a, b) MISSION_FLAG_CONCAT2(a, b)
#define MISSION_FLAG(kind, flag)                                            \
  static const bool MISSION_FLAG_CONCAT(missionFlagRegistered_, __LINE__) = \
      ::MissionFlags::add(::MissionFlag::kind, &(flag), #flag)
