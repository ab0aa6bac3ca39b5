/*
 * Supplies the puzzle's settings and levels to the rest of the game. LevelDatabase::awake reads
 * the asset and passes its text to load, which parses it, drops levels that levelProblem objects
 * to and falls back to generated ones when nothing is left. PuzzleSettings stores nothing itself:
 * it maps an entry to its key and reads or writes through that.
 */
#include "game/parkingjam/PuzzleData.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Assets.h"
#include "game/parkingjam/LevelGenerator.h"
#include "game/shell/Keys.h"

namespace jam {

void CollisionData::reflect(engine::Reflector<CollisionData>& r) {
  r.field("easeFunction", &CollisionData::easeFunction)
      .field("duration", &CollisionData::duration)
      .field("offset", &CollisionData::offset);
}

const CollisionData& GameConfigurations::bounceFor(int carLength) const {
  static const CollisionData standard;
  if (collisionData.empty()) return standard;
  // Length 2 maps to entry 0 and length 3 to entry 1; with two entries, length 5 also gets entry
  // 1. The max stops a length below 2 from turning into a huge unsigned index.
  const size_t i = static_cast<size_t>(std::max(0, carLength - 2));
  return collisionData[std::min(i, collisionData.size() - 1)];
}

void GameConfigurations::reflect(engine::Reflector<GameConfigurations>& r) {
  r.field("maxSpeed", &GameConfigurations::maxSpeed)
      .field("acceleration", &GameConfigurations::acceleration)
      .field("collisionData", &GameConfigurations::collisionData);
}
REGISTER_COMPONENT(GameConfigurations)

const Level& LevelDatabase::levelAt(int index) const {
  if (file_.levels.empty()) {  // not read yet: the first level of all
    static const Level first = tutorialLevel(emptyFile());
    return first;
  }
  // The reference points into `file_`, so it must not be kept across a call to load.
  if (index < 0 || index >= count()) return file_.levels.front();
  return file_.levels[static_cast<size_t>(index)];
}

void LevelDatabase::fallBack() {
  // The seed is fixed, so the fallback does not vary from run to run.
  file_ = generateDatabase(2, 1);
  engine::Log::error("Parking jam: playing the two built-in levels instead");
}

// Works on local copies and replaces `file_` only at the end, so a half-read file never becomes
// visible through levelAt.
bool LevelDatabase::load(const std::string& text, const std::string& name) {
  std::string error;
  LevelFile read;
  if (!parseLevelFile(text, read, error)) {
    engine::Log::error("Parking jam: the level database " + name + " cannot be read: " + error);
    fallBack();
    return false;
  }
  // Copying first carries over the catalogues and the note; only the levels are filtered.
  LevelFile kept = read;
  kept.levels.clear();
  for (size_t i = 0; i < read.levels.size(); ++i) {
    if (auto p = levelProblem(read.levels[i]); !p.empty()) {
      // The log counts from 1 in the file's own order. Levels after a dropped one move up, so an
      // index into the kept list can differ from the place in the file.
      engine::Log::error("Parking jam: level " + std::to_string(i + 1) + " of " + name + " is left out: " + p);
      continue;
    }
    kept.levels.push_back(read.levels[i]);
  }
  if (kept.levels.empty()) {
    engine::Log::error("Parking jam: the level database " + name + " holds no playable level");
    fallBack();
    return false;
  }
  file_ = std::move(kept);
  return true;
}

void LevelDatabase::awake() {
  std::ifstream in(engine::Assets::path(file));
  std::stringstream ss;
  if (in) ss << in.rdbuf();
  // A file that cannot be opened is passed on as empty text, which is not JSON, so it takes the
  // same fallback path as a broken one.
  load(in ? ss.str() : std::string(), file);
}

void LevelDatabase::reflect(engine::Reflector<LevelDatabase>& r) { r.field("file", &LevelDatabase::file); }
REGISTER_COMPONENT(LevelDatabase)

namespace {
const keys::IntKey& keyOf(PuzzleEntry e) {
  switch (e) {
    case PuzzleEntry::LevelNumber:
      return keys::puzzle::LevelNumber;
    case PuzzleEntry::LevelIndex:
      return keys::puzzle::LevelIndex;
    case PuzzleEntry::CarSkin:
      return keys::puzzle::CarSkin;
    case PuzzleEntry::EnvironmentSkin:
      return keys::puzzle::EnvironmentSkin;
    case PuzzleEntry::Coins:
      return keys::puzzle::Coins;
    case PuzzleEntry::OwnedCarSkins:
      return keys::puzzle::OwnedCarSkins;
    case PuzzleEntry::OwnedEnvironmentSkins:
      // Leaves the switch for the return below, which also gives the function a result for a value
      // outside the enum.
      break;
  }
  return keys::puzzle::OwnedEnvironmentSkins;
}
}  // namespace

int PuzzleSettings::get(PuzzleEntry entry) { return keyOf(entry).get(); }
void PuzzleSettings::set(PuzzleEntry entry, int value) { keyOf(entry).set(value); }

}  // namespace jam
