/*
 * Recomputes the level map's marks from the unlock keys every frame. update() walks the levels in
 * ascending order and markLevel() turns each into a list and position, applies the common rule,
 * then adds whatever kDifferences holds for that level. Since each unlocked level changes marks of
 * the position before it, the order of the walk is part of the result. reflect() binds the scene's
 * separately named fields to array elements, which lets the marking work by number.
 */
#include "game/menu/LevelUnlock.h"

#include <string>

#include "engine/reflect/Reflector.h"
#include "game/menu/MenuPanels.h"
#include "game/shell/Keys.h"

namespace {

using List = LevelUnlock::List;

// A mark that one level also switches on, beyond the rule.
struct ExtraMark {
  // A row's empty braces give None, which switches nothing.
  enum Kind { None, BeginnerTick, BeginnerPlay, ExtremePlay } kind = None;
  int position = 0;
};

// The levels that differ from the rule. Each row says what else the level does.
struct Difference {
  int level;
  bool unlockedSkipsOwnPlayMark;
  ExtraMark alsoWhenUnlocked;
  ExtraMark alsoWhenLocked;
  bool forkliftLockFollows;
};
constexpr Difference kDifferences[] = {
    // Level 4 also opens the forklift mode's lock.
    {4, false, {}, {}, true},
    // Level 13 leaves its own play mark alone; locked, it marks level 12 to play.
    {13, true, {}, {ExtraMark::BeginnerPlay, 12}, false},
    // Level 16, second of the extreme list, ticks the last beginner position; locked, it marks the first extreme level.
    {16, false, {ExtraMark::BeginnerTick, 20}, {ExtraMark::ExtremePlay, 1}, false},
    // Level 23, beginner position 16: locked, it marks position 15 to play.
    {23, false, {}, {ExtraMark::BeginnerPlay, 15}, false},
    // Level 34, the last extreme position: locked, it marks position 13 to play.
    {34, false, {}, {ExtraMark::ExtremePlay, 13}, false},
};

// Null means that the level follows the plain rule.
const Difference* differenceOf(int level) {
  for (const Difference& d : kDifferences)
    if (d.level == level) return &d;
  return nullptr;
}

// The scene's name of a level's lock.
std::string lockFieldName(int level) {
  // Scene names do not follow level numbers past 21: level 22 is LockLevel15_1, level 27 is
  // LockLevel15_6, level 28 is LockLevel22 and level 34 is LockLevel28.
  if (level >= 22 && level <= 27) return "LockLevel15_" + std::to_string(level - 21);
  if (level >= 28) return "LockLevel" + std::to_string(level - 6);
  return "LockLevel" + std::to_string(level);
}

void on(const LevelUnlock::ObjectRef& ref, bool active) { menu::setActive(ref, active); }

// A reflected field bound to one element of an array member.
template <size_t N>
void elementField(engine::Reflector<LevelUnlock>& r, std::string name,
                  std::array<LevelUnlock::ObjectRef, N> LevelUnlock::*member, size_t index) {
  using Codec = engine::Codec<LevelUnlock::ObjectRef>;
  // Built by hand because a member pointer can name the whole array but not one of its elements.
  engine::FieldInfo f;
  f.name = std::move(name);
  f.kind = Codec::kind();
  // Member pointer and index are captured by value, as the stored function outlives this call.
  f.read = [member, index](void* self, const engine::json& v, engine::LoadContext& ctx) {
    Codec::read((static_cast<LevelUnlock*>(self)->*member)[index], v, ctx);
  };
  f.write = [member, index](const void* self, engine::LoadContext* ctx) {
    return Codec::write((static_cast<const LevelUnlock*>(self)->*member)[index], ctx);
  };
  r.info().fields.push_back(std::move(f));
}

}  // namespace

LevelUnlock::Place LevelUnlock::placeOf(int level) {
  // The two lists interleave in level numbers: 14 is beginner position 14, 15 is extreme 1, 21 is
  // extreme 7, 22 is beginner 15, 28 is extreme 8 and 34 is extreme 14.
  if (level <= 14) return {List::Beginner, level};
  if (level <= 21) return {List::Extreme, level - 14};
  if (level <= 27) return {List::Beginner, level - 7};
  return {List::Extreme, level - 20};
}

LevelUnlock::ObjectRef& LevelUnlock::tick(List list, int p) {
  return list == List::Beginner ? Complete_marked[static_cast<size_t>(p)] : Complete_Emarked[static_cast<size_t>(p)];
}
LevelUnlock::ObjectRef& LevelUnlock::play(List list, int p) {
  return list == List::Beginner ? Play_marked[static_cast<size_t>(p)] : Play_Emarked[static_cast<size_t>(p)];
}

// Level 15 is always open and update() skips it, so its lock is switched off once here.
void LevelUnlock::start() { on(lockOfLevel[15], false); }

void LevelUnlock::update() {
  // Ascending order leaves the play mark on the furthest level: with 2 and 3 unlocked, level 2
  // turns mark 2 on, then level 3 turns it off and mark 3 on. Walking backwards would leave both
  // on.
  for (int level = 2; level <= 14; ++level) markLevel(level);
  const bool extremeOpen = keys::UnlockedExtremeMode.get() == 1;
  on(LockExtremeMode, !extremeOpen);
  on(LockparkingMode, !extremeOpen);
  for (int level = 16; level <= kLastLevel; ++level) markLevel(level);
}

void LevelUnlock::markLevel(int level) {
  const Place at = placeOf(level);
  const Difference* diff = differenceOf(level);
  const bool unlocked = keys::UnlockedLevel(level).get() == 1;
  auto extra = [this](const ExtraMark& m) {
    if (m.kind == ExtraMark::BeginnerTick) on(Complete_marked[static_cast<size_t>(m.position)], true);
    if (m.kind == ExtraMark::BeginnerPlay) on(Play_marked[static_cast<size_t>(m.position)], true);
    if (m.kind == ExtraMark::ExtremePlay) on(Play_Emarked[static_cast<size_t>(m.position)], true);
  };
  if (unlocked) {
    on(lockOfLevel[static_cast<size_t>(level)], false);
    // The levels passed in sit at position 2 or higher, so position - 1 never reaches the unused
    // element 0.
    on(tick(at.list, at.position - 1), true);
    on(play(at.list, at.position - 1), false);
    if (!(diff && diff->unlockedSkipsOwnPlayMark)) on(play(at.list, at.position), true);
    if (diff) extra(diff->alsoWhenUnlocked);
  } else {
    // A locked level leaves its own tick and play mark untouched.
    on(lockOfLevel[static_cast<size_t>(level)], true);
    if (diff) extra(diff->alsoWhenLocked);
  }
  // Outside both branches, so the forklift lock is switched both ways, from level 4 alone.
  if (diff && diff->forkliftLockFollows) on(LockForkliftMode, !unlocked);
}

void LevelUnlock::ExtremeModeLock_Click() { on(ExtremeLockLevelInfoPanel, true); }
void LevelUnlock::ParkingModeLock_Click() { on(ParkigLockLevelInfoPanel, true); }

void LevelUnlock::reflect(engine::Reflector<LevelUnlock>& r) {
  // Starts at 2: elements 0 and 1 of lockOfLevel have no scene field.
  for (int level = 2; level <= kLastLevel; ++level)
    elementField(r, lockFieldName(level), &LevelUnlock::lockOfLevel, static_cast<size_t>(level));
  for (int p = 1; p <= kBeginnerPositions; ++p) {
    elementField(r, "Complete_marked" + std::to_string(p), &LevelUnlock::Complete_marked, static_cast<size_t>(p));
    elementField(r, "Play_marked" + std::to_string(p), &LevelUnlock::Play_marked, static_cast<size_t>(p));
  }
  for (int p = 1; p <= kExtremePositions; ++p) {
    elementField(r, "Complete_Emarked" + std::to_string(p), &LevelUnlock::Complete_Emarked, static_cast<size_t>(p));
    elementField(r, "Play_Emarked" + std::to_string(p), &LevelUnlock::Play_Emarked, static_cast<size_t>(p));
  }
  r.field("LockExtremeMode", &LevelUnlock::LockExtremeMode)
      .field("LockparkingMode", &LevelUnlock::LockparkingMode)
      .field("LockForkliftMode", &LevelUnlock::LockForkliftMode)
      .field("ExtremeLockLevelInfoPanel", &LevelUnlock::ExtremeLockLevelInfoPanel)
      .field("ParkigLockLevelInfoPanel", &LevelUnlock::ParkigLockLevelInfoPanel)
      .method("ExtremeModeLock_Click", &LevelUnlock::ExtremeModeLock_Click)
      .method("ParkingModeLock_Click", &LevelUnlock::ParkingModeLock_Click);
}

REGISTER_COMPONENT(LevelUnlock)
