// The parking-jam level tool: makes the puzzle level database, checks a
// committed one, and writes the key presses that clear a level. See
// tools/parkingjam/README.md.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/parkingjam/LevelFile.h"
#include "game/parkingjam/LevelGenerator.h"
#include "game/parkingjam/PuzzleSolver.h"

namespace {

constexpr int kMinLevels = 100;
// Counted from level 1, so the range ends at index 29.
constexpr int kRisingLevels = 30;  // depth never falls through these

int usage() {
  std::cerr << "usage: parkingjam-levels [--count N] [--seed S] [--out FILE]   make a database\n"
               "       parkingjam-levels --check FILE                         verify a database\n"
               "       parkingjam-levels --keys LEVEL FILE                    key presses that clear a level\n";
  // Exit code 2 marks a bad command line; failures while running return 1.
  return 2;
}

// Prints its own message on failure, so callers only need to return an error code.
bool readFile(const std::string& path, jam::LevelFile& file) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!jam::parseLevelFile(ss.str(), file, error)) {
    std::cerr << path << ": " << error << "\n";
    return false;
  }
  return true;
}

// Every fault of the database, one line each; the count of them.
int check(const jam::LevelFile& f, const std::string& path) {
  int faults = 0;
  auto fault = [&](const std::string& line) {
    std::cerr << path << ": " << line << "\n";
    ++faults;
  };
  if (f.levels.size() < kMinLevels)
    fault("holds " + std::to_string(f.levels.size()) + " levels, at least " + std::to_string(kMinLevels) + " wanted");
  // Levels are stored from index 0 but reported from 1, hence the i + 1 in the messages.
  for (size_t i = 0; i < f.levels.size(); ++i)
    if (auto p = jam::levelProblem(f.levels[i]); !p.empty()) fault("level " + std::to_string(i + 1) + ": " + p);
  if (!f.levels.empty() && (f.levels[0].movableObjects.size() != 1 || f.levels[0].depth != 1))
    fault("level 1: the first level teaches the swipe with one free car");
  // Starts at the second level because the first is required to have depth 1.
  for (size_t i = 1; i < f.levels.size(); ++i)
    if (f.levels[i].depth < 2) fault("level " + std::to_string(i + 1) + ": it is trivial (every car is free at once)");
  // Compares level 3 with level 2, and so on up to level 30 with level 29. Equal depths pass;
  // depths 2, 3, 3, 5 are fine, but 2, 4, 3 is a fault at the 3.
  for (size_t i = 2; i < f.levels.size() && i < kRisingLevels; ++i)
    if (f.levels[i].depth < f.levels[i - 1].depth)
      fault("level " + std::to_string(i + 1) + ": depth " + std::to_string(f.levels[i].depth) +
            " is below the level before it (" + std::to_string(f.levels[i - 1].depth) + ")");
  // The loop above accepts a flat run, such as depth 2 from level 2 to level 30, so this also asks
  // for a real rise across the range. The size test keeps the index valid.
  if (f.levels.size() >= kRisingLevels && f.levels[kRisingLevels - 1].depth <= f.levels[1].depth)
    fault("level 30: no deeper than level 2, the first levels do not get harder");
  return faults;
}

// Script steps that clear the level with the keys: Tab walks the cars still
// standing in their order (from the one after the last to leave), W and S drive.
void printKeys(const jam::Level& level) {
  jam::Board board(level);
  // Solved on the full board, before the loop below starts removing cars from it.
  const auto order = jam::solve(board).order();
  int selected = 0;
  // Searches circularly and tries from itself last: with 4 cars and from = 2 it tests 3, 0, 1, 2.
  // Returns -1 once no car is left.
  auto next = [&](int from) {
    for (int k = 1; k <= board.carCount(); ++k) {
      const int c = (from + k) % board.carCount();
      if (board.present(c)) return c;
    }
    return -1;
  };
  std::string out;
  for (const auto& step : order) {
    // Ends only if step.car is still on the board, since next never returns a car that has left.
    // With three cars and the order 2, 0, 1, the first step needs two tabs (0 to 1 to 2) and the
    // later steps need none.
    while (selected != step.car) {
      out += "  {\"key\": \"tab\", \"seconds\": 0.05}, {\"wait\": 0.05},\n";
      selected = next(selected);
    }
    out += std::string("  {\"key\": \"") + (step.forwards ? "w" : "s") + "\", \"seconds\": 0.05}, {\"wait\": 0.05},\n";
    // Remove the car before calling next, or the search could pick it again. This mirrors the
    // game's selection moving on from the car that just left.
    board.remove(step.car);
    selected = next(step.car);
  }
  std::cout << out;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 120;
  unsigned seed = 2026;
  std::string out, checkPath, keysPath;
  int keysLevel = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i itself, so the loop does not read the value as another option. A missing value
    // becomes an empty string, which atoi turns into 0.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--count") count = std::atoi(value().c_str());
    else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    else if (a == "--out") out = value();
    else if (a == "--check") checkPath = value();
    else if (a == "--keys") {
      // The level must be read before the path, because each call to value() consumes the next
      // argument.
      keysLevel = std::atoi(value().c_str());
      keysPath = value();
    } else return usage();
  }
  // Checking takes precedence over printing keys, and both return before anything is generated.
  if (!checkPath.empty()) {
    jam::LevelFile f;
    if (!readFile(checkPath, f)) return 1;
    const int faults = check(f, checkPath);
    if (faults) return 1;
    std::cout << checkPath << ": " << f.levels.size() << " levels, every one can be cleared\n";
    return 0;
  }
  if (!keysPath.empty()) {
    jam::LevelFile f;
    if (!readFile(keysPath, f)) return 1;
    // Text that is not a number arrives here as 0 and is refused. The lower bound is tested first,
    // so the cast never sees a negative number.
    if (keysLevel < 1 || static_cast<size_t>(keysLevel) > f.levels.size()) {
      std::cerr << "no level " << keysLevel << "\n";
      return 1;
    }
    printKeys(f.levels[static_cast<size_t>(keysLevel - 1)]);
    return 0;
  }
  if (count < 2) return usage();
  const jam::LevelFile f = jam::generateDatabase(count, seed);
  for (size_t i = 0; i < f.levels.size(); ++i) {
    const auto& l = f.levels[i];
    std::printf("level %3zu  %dx%d  cars %2zu  obstacles %zu  depth %d  swipes %d\n", i + 1, l.size.x, l.size.y,
                l.movableObjects.size(), l.obstacles.size(), l.depth, l.minSwipes);
  }
  const std::string text = jam::writeLevelFile(f);
  // Without --out the run only prints the table of levels; nothing is saved or checked.
  if (out.empty()) return 0;
  std::ofstream o(out);
  o << text;
  // A failed open is caught here too, because writing to a failed stream leaves it failed.
  if (!o) {
    std::cerr << out << ": cannot be written\n";
    return 1;
  }
  std::cout << "wrote " << out << "\n";
  // The check runs after the file is written, so a database with faults stays on disk while the
  // exit code is 1. One with fewer than kMinLevels levels ends this way.
  return check(f, out) ? 1 : 0;
}
