#pragma once
// Makes puzzle levels of rising difficulty. Cars are placed one at a time; of
// many places tried for each (most of them across the way out of a car that
// could leave first), the one that keeps the level clearable and lengthens its
// blocking chains most, up to the level's target depth, is kept. So a new car
// may itself wait for the deepest car, which is how chains grow. Levels that
// miss their target or are trivial (every car free at once) are thrown away
// and made again with the next seed.
#include <cstdint>
#include <vector>

#include "game/parkingjam/LevelFile.h"

namespace jam {

// What one level number asks for.
struct LevelPlan {
  glm::ivec2 size{5, 5};
  int cars = 3;
  int obstacles = 0;
  int depth = 2;  // the depth it must reach
};

// The plan of level number n (0 based): board, cars, obstacles and depth grow
// through the first 30 levels; later levels draw hard plans from `seed`.
LevelPlan planFor(int n, uint32_t seed);

// The catalogues the generated levels use (a cone, a planter; a short and a long car).
LevelFile emptyFile();

// Level 0 is the hand-made first level that teaches the swipe (one free car).
Level tutorialLevel(const LevelFile& catalogues);

// One level that meets the plan (tries seeds from `seed` on); false when none does.
bool generateLevel(const LevelFile& catalogues, const LevelPlan& plan, uint32_t seed, Level& out);

// A whole database of `count` levels, the tutorial first; the figures are the solver's.
LevelFile generateDatabase(int count, uint32_t seed);

}  // namespace jam
