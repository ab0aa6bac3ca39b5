// The puzzle's rules, solver, level file and generator, without a scene.
#include <gtest/gtest.h>

#include "game/parkingjam/LevelFile.h"
#include "game/parkingjam/LevelGenerator.h"
#include "game/parkingjam/PuzzleSolver.h"

namespace {

using namespace jam;

// Sizes are width and length in cells. A car's position is its rear cell, and the body runs from
// there the way it faces: angle 0 is +y, 90 is +x, 180 is -y. So kCar at (1,1) with angle 90
// covers (1,1) and (2,1).
const MovableObject kCar{0, {1, 2}, "car"};
const MovableObject kVan{1, {1, 3}, "van"};
const Obstacle kCone{{1, 1}, "cone"};

// Leaves minSwipes and depth alone, so a caller that wants levelProblem() to accept the level must
// fill them in.
Level make(glm::ivec2 size, std::vector<MovableObjectData> cars, std::vector<glm::ivec2> cones = {}) {
  Level l;
  l.size = size;
  l.movableObjects = std::move(cars);
  for (auto c : cones) l.obstacles.push_back({kCone, c, 0});
  return l;
}

// A car blocked behind by a cone and ahead by a car that can leave: two rounds.
Level chain() { return make({3, 4}, {{kCar, {1, 1}, 0}, {kCar, {0, 3}, 90}}, {{1, 0}}); }
// A car wedged between cones holds up the car whose way it stands in: no way out.
Level deadlock() { return make({4, 4}, {{kCar, {1, 1}, 90}, {kCar, {3, 1}, 0}}, {{0, 1}, {3, 0}, {3, 3}}); }

TEST(PuzzleBoard, SwipesDriveOutOrStopAtTheFirstBlocker) {
  // The van covers (0,0) to (2,0), and car 1 stands at (5,0), which leaves two free cells, (3,0)
  // and (4,0).
  const Board b(make({6, 6}, {{kVan, {0, 0}, 90}, {kCar, {5, 0}, 0}, {kCar, {3, 3}, 180}}, {{3, 5}}));
  struct Case {
    int car;
    bool forwards;
    bool exits;
    int freeCells, blocker;
    bool byObstacle;
  } cases[] = {
      {0, true, false, 2, 1, false},   // the van runs into the car at the end of its row
      {0, false, true, 0, -1, false},  // backwards it is at the edge already
      {1, true, true, 0, -1, false},   // straight up the free column
      {2, true, true, 0, -1, false},   // facing -y: covers (3,3) and (3,2), out past (3,1), (3,0)
      {2, false, false, 0, -1, true},  // backwards from (3,3): (3,4) free, then the cone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car) + (c.forwards ? " forwards" : " backwards"));
    const SwipeResult r = b.probe(c.car, c.forwards);
    EXPECT_EQ(r.exits, c.exits);
    // The blocker only matters for a car that does not get out. It is the index of the car in the
    // way, or -1 with byObstacle set when a cone is.
    if (!c.exits) {
      EXPECT_EQ(r.blocker, c.blocker);
      EXPECT_EQ(r.byObstacle, c.byObstacle);
    }
  }
  EXPECT_EQ(b.probe(2, false).freeCells, 1);
  EXPECT_EQ(b.probe(0, true).freeCells, 2);
  // A cell holds the index of the car on it, -2 for an obstacle, and reads -3 outside the board.
  EXPECT_EQ(b.at({3, 2}), 2);
  EXPECT_EQ(b.at({3, 5}), -2);
  EXPECT_EQ(b.at({6, 0}), -3);
}

// Each layout breaks one rule. The van at (0,2) needs y 2 to 4 on a board that ends at 3. Of two
// overlapping cars the later one is named, and for a car on a cone it is the car.
TEST(PuzzleBoard, LayoutProblemsAreNamed) {
  struct Case {
    Level level;
    const char* says;
  } cases[] = {
      {make({4, 4}, {{kVan, {0, 2}, 0}}), "car 0 reaches off the board"},
      {make({4, 4}, {{kCar, {0, 0}, 90}, {kCar, {1, 0}, 0}}), "car 1 overlaps"},
      {make({4, 4}, {{kCar, {0, 0}, 45}}), "angle"},
      {make({4, 4}, {{kCar, {1, 1}, 0}}, {{1, 2}}), "car 0 overlaps"},
      {make({4, 4}, {}), "no cars"},
      {make({0, 4}, {{kCar, {0, 0}, 0}}), "board size"},
  };
  for (const auto& c : cases)
    EXPECT_NE(layoutProblem(c.level).find(c.says), std::string::npos) << layoutProblem(c.level);
  EXPECT_EQ(layoutProblem(chain()), "");
}

TEST(PuzzleSolver, GivesRoundsOfFreedCarsOrTheCarsThatStay) {
  // Car 0 covers (1,1) and (1,2) with a cone behind it and car 1 on (0,3) and (1,3) ahead. Car 1
  // leaves over (2,3) in the first round, which opens (1,3) for car 0 in the second: depth 2, two
  // swipes.
  const Solution s = solve(chain());
  ASSERT_TRUE(s.solvable);
  EXPECT_EQ(s.depth(), 2);
  EXPECT_EQ(s.swipes(), 2);
  ASSERT_EQ(s.order().size(), 2u);
  EXPECT_EQ(s.order()[0].car, 1);
  EXPECT_EQ(s.order()[1].car, 0);
  EXPECT_TRUE(s.order()[1].forwards);

  // Car 0 on (1,1) and (2,1) has a cone at (0,1) and car 1 at (3,1); car 1 on (3,1) and (3,2) has
  // cones at (3,0) and (3,3). Neither can ever move out, so both are listed as stuck.
  const Solution d = solve(deadlock());
  EXPECT_FALSE(d.solvable);
  EXPECT_EQ(d.stuck, (std::vector<int>{0, 1}));
  EXPECT_FALSE(hint(Board(deadlock())).has_value());

  Board b(chain());
  ASSERT_TRUE(hint(b));
  EXPECT_EQ(hint(b)->car, 1);
  b.remove(1);
  EXPECT_EQ(hint(b)->car, 0);  // from the board as it stands
}

TEST(LevelFile, RoundTripsAndNamesTheBadLevel) {
  LevelFile f = emptyFile();
  Level l = chain();
  // The file refers to cars and cones by their catalogue index, so the hand-made pieces are
  // swapped for ones from this file's catalogue before writing.
  l.obstacles[0].obstacle = f.obstacleCatalogue[0];
  for (auto& m : l.movableObjects) m.movableObject = f.carCatalogue[0];
  l.minSwipes = 2;
  l.depth = 2;
  f.levels = {tutorialLevel(f), l};
  LevelFile back;
  std::string error;
  ASSERT_TRUE(parseLevelFile(writeLevelFile(f), back, error)) << error;
  ASSERT_EQ(back.levels.size(), 2u);
  EXPECT_EQ(back.levels[1].movableObjects[1].position, glm::ivec2(0, 3));
  EXPECT_EQ(back.levels[1].movableObjects[1].angle, 90);
  EXPECT_EQ(levelProblem(back.levels[1]), "");
  // Copied now, because the failing parses below empty back.
  Level wrong = back.levels[1];

  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"not json", "parse"},
      {R"({"obstacles": [], "cars": []})", "no \"levels\""},
      {R"({"obstacles": [], "cars": [{"index": 0, "size": [1, 2]}], "levels": [
          {"size": [4, 4], "obstacles": [], "movableObjects": [{"movableObject": 3, "position": [0, 0], "angle": 0}],
           "minSwipes": 1, "depth": 1}]})",
       "level 1: \"movableObject\" 3 is not in the catalogue"},
      {R"({"obstacles": [], "cars": [], "levels": [{"size": [4], "obstacles": [], "movableObjects": []}]})",
       "level 1: \"size\" is not two whole numbers"},
  };
  for (const auto& c : cases) {
    // Back still holds two levels at the first case, so finding it empty shows that a failed parse
    // clears its output.
    EXPECT_FALSE(parseLevelFile(c.text, back, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(back.levels.empty());  // nothing half read
  }

  // The solver's figures for this level are 2 swipes and depth 2, so a stated depth of 3 is
  // refused. The deadlock never had figures set and is still reported as impossible to clear.
  wrong.depth = 3;
  EXPECT_NE(levelProblem(wrong).find("the solver finds 2 and 2"), std::string::npos);
  EXPECT_NE(levelProblem(deadlock()).find("cannot be cleared (cars 0, 1"), std::string::npos);
}

TEST(LevelGenerator, MakesClearableLevelsThatGetHarder) {
  const LevelFile f = generateDatabase(40, 7);
  ASSERT_EQ(f.levels.size(), 40u);
  EXPECT_EQ(f.levels[0].movableObjects.size(), 1u);  // the first level teaches the swipe
  for (size_t i = 0; i < f.levels.size(); ++i) {
    // An empty answer means the layout is valid, the level can be cleared, and its stated figures
    // match the solver's.
    EXPECT_EQ(levelProblem(f.levels[i]), "") << "level " << i + 1;
    if (i > 0) {
      EXPECT_GE(f.levels[i].depth, 2) << "level " << i + 1;
    }
    // Depth may stay level but not drop up to the 30th level. After that only the minimum of 2
    // holds, so later levels may vary.
    if (i > 1 && i < 30) {
      EXPECT_GE(f.levels[i].depth, f.levels[i - 1].depth) << "level " << i + 1;
    }
  }
  // The loop would accept a depth that never rises, so the ends are compared strictly, for depth
  // and for number of cars.
  EXPECT_GT(f.levels[29].depth, f.levels[1].depth);
  EXPECT_GT(f.levels[29].movableObjects.size(), f.levels[1].movableObjects.size());
}

}  // namespace
