/*
 * Empties a copy of the board round by round and records the rounds and any stuck cars, from which
 * the swipe count, order and hint are read.
 */
#include "game/parkingjam/PuzzleSolver.h"

namespace jam {

int Solution::swipes() const {
  int n = 0;
  for (const auto& r : rounds) n += static_cast<int>(r.size());
  return n;
}

std::vector<SolveStep> Solution::order() const {
  std::vector<SolveStep> out;
  for (const auto& r : rounds) out.insert(out.end(), r.begin(), r.end());
  return out;
}

Solution solve(const Board& start) {
  Solution s;
  Board board = start;
  std::vector<SolveStep> round;
  while (!board.cleared()) {
    round.clear();
    for (int i = 0; i < board.carCount(); ++i)
      if (board.present(i))
        if (auto dir = board.exitDirection(i)) round.push_back({i, *dir});
    if (round.empty()) break;
    // Removal waits until the scan is over, so a car freed in this round counts for the next one
    // and depth is not understated.
    for (const auto& step : round) board.remove(step.car);
    s.rounds.push_back(round);
  }
  s.solvable = board.cleared();
  for (int i = 0; i < board.carCount(); ++i)
    if (board.present(i)) s.stuck.push_back(i);
  return s;
}

std::optional<SolveStep> hint(const Board& board) {
  Solution s = solve(board);
  // A board that is already clear counts as solvable but has no rounds, so front() needs the
  // second test.
  if (!s.solvable || s.rounds.empty()) return std::nullopt;
  return s.rounds.front().front();
}

}  // namespace jam
