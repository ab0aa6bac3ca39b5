/*
 * Builds puzzle levels by seeded random trial, with the solver as judge. generateDatabase takes a
 * plan from planFor for the next level number, passes it to generateLevel and lowers the wanted
 * depth when no seed meets it. generateLevel scatters obstacles, then adds cars, solving the board
 * again for each candidate that fits. Randomness comes only from generators built from the passed
 * seed.
 */
#include "game/parkingjam/LevelGenerator.h"

#include <algorithm>
#include <random>

#include "game/parkingjam/PuzzleSolver.h"

namespace jam {

namespace {

constexpr int kAngles[] = {0, 90, 180, 270};
constexpr int kCandidates = 48;     // places tried for each car
constexpr int kTriesPerLevel = 30;  // seeds tried before a plan gives up

// Board::at gives -1 only for a free cell on the board, so cells off the edge (-3) are refused as
// well. An empty list means the angle was bad and does not fit either.
bool fits(const Board& b, const std::vector<glm::ivec2>& cells) {
  for (auto c : cells)
    if (b.at(c) != -1) return false;
  return !cells.empty();
}

}  // namespace

LevelPlan planFor(int n, uint32_t seed) {
  LevelPlan p;
  if (n < 30) {
    const int t = std::max(0, n - 1);  // 0..28 after the tutorial
    // Width and depth grow in turn: t = 5 makes the board 5x6, t = 10 makes it 6x6, and t = 28
    // ends at 7x8.
    p.size = {5 + t / 10, 5 + (t + 5) / 10};
    // 3 cars at t = 0 up to 16 at t = 28; the multiplication comes first so that integer division
    // keeps the slope.
    p.cars = 3 + t * 13 / 28;
    p.obstacles = n < 5 ? 0 : 1 + t / 12;
    p.depth = 2 + t * 6 / 28;  // 2 .. 8
    return p;
  }
  // Mixing n into the seed gives each late level its own draws, yet asking again for the same n
  // and seed returns the same plan.
  std::mt19937 rng(seed ^ (static_cast<uint32_t>(n) * 2654435761u));
  p.size = {7 + static_cast<int>(rng() % 2), 7 + static_cast<int>(rng() % 3)};
  p.cars = 14 + static_cast<int>(rng() % 7);
  p.obstacles = 2 + static_cast<int>(rng() % 3);
  p.depth = 6 + static_cast<int>(rng() % 4);
  return p;
}

// generateLevel picks entries 0 and 1 of both catalogues, so each must keep at least two entries.
LevelFile emptyFile() {
  LevelFile f;
  f.obstacleCatalogue = {{{1, 1}, "cone"}, {{2, 1}, "planter"}};
  f.carCatalogue = {{0, {1, 2}, "car"}, {1, {1, 3}, "van"}};
  return f;
}

Level tutorialLevel(const LevelFile& cat) {
  Level l;
  l.size = {5, 5};
  // The car covers (2, 1) and (2, 2) on an otherwise empty board, so it can leave both forwards
  // and backwards; hence the fixed figures of 1.
  l.movableObjects.push_back({cat.carCatalogue[0], {2, 1}, 0});
  l.minSwipes = 1;
  l.depth = 1;
  return l;
}

// `out` is written only on success. generateDatabase relies on this: a level still without cars
// tells it that the plan failed.
bool generateLevel(const LevelFile& cat, const LevelPlan& plan, uint32_t seed, Level& out) {
  for (int attempt = 0; attempt < kTriesPerLevel; ++attempt) {
    std::mt19937 rng(seed + static_cast<uint32_t>(attempt) * 7919u);
    // Draws 0..n-1; the max keeps the remainder from dividing by zero.
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(std::max(1, n))); };
    Level l;
    l.size = plan.size;
    Board board(l);
    // At most eight draws per wanted obstacle, so a crowded board ends up with fewer instead of
    // looping on.
    for (int i = 0; i < plan.obstacles * 8 && static_cast<int>(l.obstacles.size()) < plan.obstacles; ++i) {
      ObstacleData o{
          cat.obstacleCatalogue[static_cast<size_t>(below(2))], {below(l.size.x), below(l.size.y)}, kAngles[below(4)]};
      if (!fits(board, obstacleCells(o))) continue;
      l.obstacles.push_back(o);
      board.reset(l);
    }
    int depth = 0;
    for (int placed = 0; placed < plan.cars; ++placed) {
      const Solution now = solve(board);
      // Cells on the free ways out of the cars that can leave first: a car
      // across one of them makes that car wait for it.
      std::vector<glm::ivec2> ways;
      if (!now.rounds.empty())
        for (const auto& step : now.rounds.front())
          for (bool fw : {true, false}) {
            const auto& m = l.movableObjects[static_cast<size_t>(step.car)];
            const glm::ivec2 f = *facing(m.angle) * (fw ? 1 : -1);
            glm::ivec2 c = fw ? m.position + *facing(m.angle) * (m.movableObject.size.y - 1) : m.position;
            // The walk starts at the car's end cell and stops at the first cell that is not free;
            // the -3 off the board ends it at the edge.
            for (c += f; board.at(c) == -1; c += f) ways.push_back(c);
          }
      Level best;
      int bestScore = -1;
      for (int k = 0; k < kCandidates; ++k) {
        MovableObjectData m{
            cat.carCatalogue[below(4) == 0 ? 1 : 0], {below(l.size.x), below(l.size.y)}, kAngles[below(4)]};
        // Three times in four the car is shifted along its own axis until one of its cells lies on
        // a chosen way. For cell (2, 3), angle 90 and a draw of 1 it stands at (1, 3) and covers
        // (2, 3).
        if (!ways.empty() && below(4) != 0) {
          const glm::ivec2 cell = ways[static_cast<size_t>(below(static_cast<int>(ways.size())))];
          m.position = cell - *facing(m.angle) * below(m.movableObject.size.y);
        }
        if (!fits(board, carCells(m))) continue;
        Level next = l;
        // Inserting at a random index renumbers the cars behind it, so indices from `now` do not
        // apply to `next`; `nb` and `s` are built after the insertion and agree with each other.
        const int newIndex = below(static_cast<int>(l.movableObjects.size()) + 1);
        next.movableObjects.insert(next.movableObjects.begin() + newIndex, m);
        Board nb(next);
        const Solution s = solve(nb);
        if (!s.solvable || s.depth() > plan.depth) continue;
        // Deeper first; then more cars waiting, and fewer free ways out of the first ones.
        int freeWays = 0;
        for (const auto& step : s.rounds.front())
          freeWays += nb.probe(step.car, true).exits + nb.probe(step.car, false).exits;
        // Depth 3 with 10 cars, 4 of them in the first round with 5 free ways, scores 30000 + 60 -
        // 5 = 30055. With the at most 20 cars planFor asks for, the smaller terms cannot outweigh
        // a step of depth.
        const int score =
            s.depth() * 10000 + (nb.carCount() - static_cast<int>(s.rounds.front().size())) * 10 - freeWays;
        if (score > bestScore) {
          bestScore = score;
          depth = s.depth();
          best = std::move(next);
        }
      }
      // No candidate was kept, so the level stays as it is; the car count check below decides
      // whether it is full enough.
      if (bestScore < 0) break;
      l = std::move(best);
      board.reset(l);
    }
    const Solution s = solve(l);
    if (!s.solvable || depth != plan.depth || s.depth() < 2) continue;
    // Three quarters of the planned cars, rounded down, are enough: 12 of 16, or 2 of 3.
    if (static_cast<int>(l.movableObjects.size()) < std::max(2, plan.cars * 3 / 4)) continue;
    l.minSwipes = s.swipes();
    l.depth = s.depth();
    out = std::move(l);
    return true;
  }
  return false;
}

LevelFile generateDatabase(int count, uint32_t seed) {
  LevelFile f = emptyFile();
  f.note = "tools/parkingjam-levels --count " + std::to_string(count) + " --seed " + std::to_string(seed);
  if (count <= 0) return f;
  f.levels.push_back(tutorialLevel(f));
  // Each level number takes its plan; a plan no seed meets is eased one depth
  // step at a time, but the first levels never fall below the level before.
  for (uint32_t round = 1; static_cast<int>(f.levels.size()) < count && round < static_cast<uint32_t>(count) * 4;
       ++round) {
    // A failed round adds nothing, so the next one retries the same number with another seed. The
    // cap on rounds means the file may hold fewer than `count` levels.
    const int number = static_cast<int>(f.levels.size());
    LevelPlan plan = planFor(number, seed);
    const int floor = number < 30 ? std::max(2, f.levels.back().depth) : 2;
    plan.depth = std::max(plan.depth, floor);
    // With a planned depth of 5 after a level of depth 4, depths 5 and 4 are tried before this
    // round gives up.
    Level l;
    while (!generateLevel(f, plan, seed + round * 104729u, l) && plan.depth > floor) --plan.depth;
    if (!l.movableObjects.empty()) f.levels.push_back(std::move(l));
  }
  return f;
}

}  // namespace jam
