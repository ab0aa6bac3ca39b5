#pragma once
// The level map's marks: locks, completion ticks and play-here marks on the
// level buttons, recomputed every frame from the per-level keys
// "UnlockedLevel2" ... "UnlockedLevel34" and "UnlockedExtremeMode".
//
// The beginner list holds levels 1..14 and 22..27 as its positions 1..20, the
// extreme list levels 15..21 and 28..34 as its positions 1..14; levels 1 and
// 15 open each list and are always open. For an unlocked level at position p
// the lock goes off, tick p - 1 and play mark p go on and play mark p - 1
// off; a locked level shows its lock. A few levels differ (see the .cpp).
//
// The scene names each mark by its own field (LockLevel2, LockLevel15_1,
// Complete_marked1, Play_Emarked14, ...); they are kept in arrays by number.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class LevelUnlock : public engine::Component {
 public:
  static constexpr int kLastLevel = 34;
  static constexpr int kBeginnerPositions = 20;
  static constexpr int kExtremePositions = 14;
  enum class List { Beginner, Extreme };
  struct Place {
    List list;
    int position;  // 1-based within its list
  };
  static Place placeOf(int level);

  using ObjectRef = engine::Ref<engine::GameObject>;
  // By level number 2..34 (the scene's LockLevel fields).
  std::array<ObjectRef, kLastLevel + 1> lockOfLevel;
  // By position, 1-based.
  std::array<ObjectRef, kBeginnerPositions + 1> Complete_marked, Play_marked;
  std::array<ObjectRef, kExtremePositions + 1> Complete_Emarked, Play_Emarked;

  ObjectRef LockExtremeMode;
  ObjectRef LockparkingMode;
  ObjectRef LockForkliftMode;
  ObjectRef ExtremeLockLevelInfoPanel;
  ObjectRef ParkigLockLevelInfoPanel;

  void ExtremeModeLock_Click();
  void ParkingModeLock_Click();

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<LevelUnlock>& r);

 private:
  void markLevel(int level);
  ObjectRef& tick(List list, int position);
  ObjectRef& play(List list, int position);
};
