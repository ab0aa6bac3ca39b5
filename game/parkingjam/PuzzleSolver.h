#pragma once
// Decides whether a puzzle level can be cleared and gives a shortest clearing
// order. Taking a car off never blocks another, so a car that can leave now
// can still leave later: the board clears exactly when repeatedly letting out
// every car with a free way empties it. The solver does that in rounds (the
// cars that can leave now, then those they free, ...); the number of rounds is
// the level's depth, and the order needs one swipe per car, which no order
// can beat.
#include <optional>
#include <vector>

#include "game/parkingjam/PuzzleBoard.h"

namespace jam {

struct SolveStep {
  int car = -1;
  bool forwards = true;  // the swipe that lets it out
};

struct Solution {
  bool solvable = false;
  std::vector<std::vector<SolveStep>> rounds;  // cars free at the start of each round
  std::vector<int> stuck;                      // cars left when nothing more can leave
  int depth() const { return static_cast<int>(rounds.size()); }
  int swipes() const;
  std::vector<SolveStep> order() const;  // the rounds one after another
};

// Solves from the cars still on the board.
Solution solve(const Board& board);
inline Solution solve(const Level& level) { return solve(Board(level)); }

// The first car of a shortest clearing order from here, if the board can still be cleared.
std::optional<SolveStep> hint(const Board& board);

}  // namespace jam
