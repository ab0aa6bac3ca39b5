#pragma once
// The puzzle's data components: the car movement settings, the level database
// and the integer settings wrapper the puzzle keeps its progress in.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/parkingjam/LevelFile.h"

namespace engine {
template <class T>
class Reflector;
}

namespace jam {

// The bounce a car plays when it hits something.
struct CollisionData {
  int easeFunction = 27;  // an engine ease kind (27: out-back)
  float duration = 0.3f;  // seconds
  float offset = 0.35f;   // metres it springs back from the contact
  static void reflect(engine::Reflector<CollisionData>& r);
};

// Car movement settings. collisionData holds one bounce per car length: entry
// 0 for 1x2 cars, entry 1 for 1x3 cars (the last entry serves longer ones).
class GameConfigurations : public engine::Component {
 public:
  float maxSpeed = 14;      // m/s, a car driving out
  float acceleration = 40;  // m/s²
  std::vector<CollisionData> collisionData;

  const CollisionData& bounceFor(int carLength) const;
  static void reflect(engine::Reflector<GameConfigurations>& r);
};

// The ordered puzzle levels, read from an asset when the scene wakes. Levels
// that cannot be played are left out with a log line naming them; a file that
// cannot be read leaves the two built-in levels, so the mode always plays.
class LevelDatabase : public engine::Component {
 public:
  std::string file = "parkingjam/levels.json";  // under the asset folder

  int count() const { return static_cast<int>(file_.levels.size()); }
  // The level at an index; an index outside the list gives the first level.
  const Level& levelAt(int index) const;
  const LevelFile& levels() const { return file_; }

  // Reads the levels from text (the asset's or a test's); false when it fell back.
  bool load(const std::string& text, const std::string& name);
  void awake() override;
  static void reflect(engine::Reflector<LevelDatabase>& r);

 private:
  void fallBack();
  LevelFile file_;
};

// The settings wrapper: the puzzle's integers by entry.
enum class PuzzleEntry {
  LevelNumber,
  LevelIndex,
  CarSkin,
  EnvironmentSkin,
  Coins,
  OwnedCarSkins,
  OwnedEnvironmentSkins
};
struct PuzzleSettings {
  static int get(PuzzleEntry entry);
  static void set(PuzzleEntry entry, int value);
};

}  // namespace jam
