/*
 * Holds the grid rules of the puzzle: which cells a piece covers, whether a layout is valid, and
 * what a swipe meets. carCells and obstacleCells turn position, size and angle into cells, and
 * both layoutProblem and Board build their grids from them. Board::reset fills the grid, probe
 * reads it without changing it, and remove frees a car's cells so that later probes can pass.
 */
#include "game/parkingjam/PuzzleBoard.h"

#include <algorithm>

namespace jam {

std::optional<glm::ivec2> facing(int angle) {
  switch (angle) {
    case 0:
      return glm::ivec2{0, 1};
    case 90:
      return glm::ivec2{1, 0};
    case 180:
      return glm::ivec2{0, -1};
    case 270:
      return glm::ivec2{-1, 0};
    default:
      return std::nullopt;
  }
}

// The list starts at the rear cell and runs to the nose: length 2 at (2, 0) with angle 90 gives
// (2, 0), (3, 0). A bad angle gives an empty list, which callers treat as an error or as covering
// nothing.
std::vector<glm::ivec2> carCells(const MovableObjectData& car) {
  std::vector<glm::ivec2> out;
  const auto f = facing(car.angle);
  if (!f) return out;
  for (int k = 0; k < car.movableObject.size.y; ++k) out.push_back(car.position + *f * k);
  return out;
}

std::vector<glm::ivec2> obstacleCells(const ObstacleData& ob) {
  std::vector<glm::ivec2> out;
  const auto f = facing(ob.angle);
  if (!f) return out;
  // At angle 90 this is (0, -1), so a 2x1 obstacle at (1, 3) covers (1, 3) and (1, 2).
  const glm::ivec2 across{f->y, -f->x};  // the obstacle's own +x, turned with it
  for (int j = 0; j < ob.obstacle.size.y; ++j)
    for (int i = 0; i < ob.obstacle.size.x; ++i) out.push_back(ob.position + across * i + *f * j);
  return out;
}

// Returns the first problem found. The board size is checked before the grid is allocated, which
// limits it to 64 * 64 cells.
std::string layoutProblem(const Level& level) {
  if (level.size.x < 1 || level.size.y < 1 || level.size.x > 64 || level.size.y > 64)
    return "board size " + std::to_string(level.size.x) + "x" + std::to_string(level.size.y) + " is not 1..64";
  if (level.movableObjects.empty()) return "it has no cars";
  std::vector<int> grid(static_cast<size_t>(level.size.x * level.size.y), -1);
  auto place = [&](const std::vector<glm::ivec2>& cells, int who, const std::string& what) -> std::string {
    // An empty list can only mean a bad angle here, because the sizes are checked before each
    // call.
    if (cells.empty()) return what + " has an angle that is not 0, 90, 180 or 270";
    for (auto c : cells) {
      if (c.x < 0 || c.y < 0 || c.x >= level.size.x || c.y >= level.size.y)
        return what + " reaches off the board at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
      int& g = grid[static_cast<size_t>(c.y * level.size.x + c.x)];
      if (g != -1) return what + " overlaps something at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
      g = who;
    }
    return "";
  };
  for (size_t i = 0; i < level.obstacles.size(); ++i) {
    const auto& o = level.obstacles[i];
    if (o.obstacle.size.x < 1 || o.obstacle.size.y < 1) return "obstacle " + std::to_string(i) + " has no size";
    if (auto p = place(obstacleCells(o), -2, "obstacle " + std::to_string(i)); !p.empty()) return p;
  }
  for (size_t i = 0; i < level.movableObjects.size(); ++i) {
    const auto& m = level.movableObjects[i].movableObject;
    if (m.size.x != 1 || m.size.y < 2 || m.size.y > 3) return "car " + std::to_string(i) + " is not 1x2 or 1x3";
    if (auto p = place(carCells(level.movableObjects[i]), static_cast<int>(i), "car " + std::to_string(i)); !p.empty())
      return p;
  }
  return "";
}

// Accepts layouts that layoutProblem would refuse: cells off the board are skipped, and where
// pieces overlap the later one owns the cell, with cars written after obstacles.
void Board::reset(const Level& level) {
  level_ = level;
  grid_.assign(static_cast<size_t>(std::max(0, level.size.x * level.size.y)), -1);
  present_.assign(level.movableObjects.size(), true);
  remaining_ = static_cast<int>(present_.size());
  for (const auto& o : level.obstacles)
    for (auto c : obstacleCells(o))
      if (inside(c)) cell(c) = -2;
  for (int i = 0; i < carCount(); ++i)
    for (auto c : carCells(level.movableObjects[static_cast<size_t>(i)]))
      if (inside(c)) cell(c) = i;
}

int Board::at(glm::ivec2 c) const { return inside(c) ? cell(c) : -3; }

SwipeResult Board::probe(int car, bool forwards) const {
  SwipeResult r;
  if (!present(car)) return r;
  const auto& m = level_.movableObjects[static_cast<size_t>(car)];
  const auto f = facing(m.angle);
  if (!f) return r;
  const glm::ivec2 step = forwards ? *f : -*f;
  // Starts from the end that leads the move, the nose forwards or the rear backwards, so the car
  // never meets its own cells. A 1x2 car at (2, 1) with angle 0 on an empty 5x5 board exits with 2
  // free cells forwards and 1 backwards.
  glm::ivec2 c = forwards ? m.position + *f * (m.movableObject.size.y - 1) : m.position;
  for (;;) {
    c += step;
    if (!inside(c)) {
      r.exits = true;
      return r;
    }
    const int who = cell(c);
    if (who == -2) {
      r.byObstacle = true;
      return r;
    }
    if (who >= 0) {
      r.blocker = who;
      return r;
    }
    ++r.freeCells;
  }
}

// The value false means backwards, not "no way out"; callers must test whether there is a value
// before reading it.
std::optional<bool> Board::exitDirection(int car) const {
  if (probe(car, true).exits) return true;
  if (probe(car, false).exits) return false;
  return std::nullopt;
}

// Removing an absent car does nothing, so `remaining_` drops once per car. The car stays in
// `level_`, which keeps the other indices valid.
void Board::remove(int car) {
  if (!present(car)) return;
  present_[static_cast<size_t>(car)] = false;
  --remaining_;
  for (auto c : carCells(level_.movableObjects[static_cast<size_t>(car)]))
    if (inside(c) && cell(c) == car) cell(c) = -1;
}

}  // namespace jam
