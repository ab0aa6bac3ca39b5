#pragma once
// The sliding-car puzzle as data and rules, with no scene behind it: the level
// records the database holds, and a board that answers what a swipe does.
//
// Grid: cell (x, y) with x across the board (world +X) and y into it (world
// +Z); a level of size (w, d) has cells 0..w-1 by 0..d-1. A car stands on the
// cell `position` with its rear and covers `size.y` cells ahead of it (its
// `size.x` is its width, always 1): angle 0 faces +y, 90 faces +x, 180 faces
// -y, 270 faces -x. An obstacle covers `size.x` by `size.y` cells from
// `position`, turned by its angle about that cell's corner the same way.
//
// A swipe sends a car along its own axis, forwards or backwards. When every
// cell to the edge of the board is free it drives out; otherwise it drives up
// to the first car or obstacle and comes back to where it stood. Cars never
// end a swipe anywhere else, so the board only ever loses cars.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace jam {

// Catalogue entries: what a level places.
struct Obstacle {
  glm::ivec2 size{1, 1};
  std::string editorTexture;
};
struct MovableObject {
  int index = 0;  // which car model of the selected car skin
  glm::ivec2 size{1, 2};
  std::string editorTexture;
};

struct ObstacleData {
  Obstacle obstacle;
  glm::ivec2 position{0, 0};
  int angle = 0;
};
struct MovableObjectData {
  MovableObject movableObject;
  glm::ivec2 position{0, 0};
  int angle = 0;
};

// One puzzle level, with the figures the level tool measured for it.
struct Level {
  glm::ivec2 size{6, 6};
  std::vector<ObstacleData> obstacles;
  std::vector<MovableObjectData> movableObjects;
  int minSwipes = 0;  // swipes of a shortest clearing order
  int depth = 0;      // rounds of cars freed by cars leaving before the board is clear
};

// The unit step of a facing angle (0, 90, 180, 270; others are refused).
std::optional<glm::ivec2> facing(int angle);
// The cells a car or an obstacle covers.
std::vector<glm::ivec2> carCells(const MovableObjectData& car);
std::vector<glm::ivec2> obstacleCells(const ObstacleData& ob);

// Why a level cannot be played (cells off the board, overlaps, bad angles or
// sizes), or empty when its layout is sound. Says nothing about solvability.
std::string layoutProblem(const Level& level);

struct SwipeResult {
  bool exits = false;
  int freeCells = 0;  // cells the car can drive before it meets the blocker (or the edge)
  int blocker = -1;   // car index that stops it, or -1 (an obstacle or the edge)
  bool byObstacle = false;
};

// The occupancy of a level while it is played: which cars are still on it.
class Board {
 public:
  Board() = default;
  explicit Board(const Level& level) { reset(level); }
  void reset(const Level& level);

  const Level& level() const { return level_; }
  int carCount() const { return static_cast<int>(present_.size()); }
  bool present(int car) const { return car >= 0 && car < carCount() && present_[car]; }
  int remaining() const { return remaining_; }
  bool cleared() const { return remaining_ == 0; }

  // What a swipe of `car` would do: forwards along its facing or backwards.
  SwipeResult probe(int car, bool forwards) const;
  // The swipe that lets the car leave now (forwards first), if any.
  std::optional<bool> exitDirection(int car) const;
  // Takes the car off the board (it has started to drive out).
  void remove(int car);

  // Car index at a cell, -1 for none, -2 for an obstacle, -3 off the board.
  int at(glm::ivec2 cell) const;

 private:
  bool inside(glm::ivec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < level_.size.x && c.y < level_.size.y; }
  int& cell(glm::ivec2 c) { return grid_[c.y * level_.size.x + c.x]; }
  int cell(glm::ivec2 c) const { return grid_[c.y * level_.size.x + c.x]; }

  Level level_;
  std::vector<int> grid_;  // per cell: car index, -1 free, -2 obstacle
  std::vector<bool> present_;
  int remaining_ = 0;
};

}  // namespace jam
