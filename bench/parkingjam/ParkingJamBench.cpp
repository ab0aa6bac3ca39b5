// Parking-jam figures, each printed beside its goal:
//   - the solver on every level of the committed database: median and worst
//     time a level (goal: worst under 5 ms);
//   - generating 100 levels with the level tool's generator (goal: under 10 s);
//   - one frame of the puzzle with 30 cars on the board, some driving and
//     bouncing (goal: under 0.1 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/parkingjam/LevelFile.h"
#include "game/parkingjam/LevelGenerator.h"
#include "game/parkingjam/PuzzleData.h"
#include "game/parkingjam/PuzzleLevelController.h"
#include "game/parkingjam/PuzzleSolver.h"
#include "game/parkingjam/PuzzleSpawner.h"
#include "game/parkingjam/PuzzleTouchHandler.h"

using Clock = std::chrono::steady_clock;

namespace {

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Sorts its own copy, so the caller's samples keep their order. With an even count it returns the
// upper of the two middle values: four samples give the third smallest. An empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void solverOnDatabase() {
  std::ifstream in(std::string(TRUCKGAME_ASSET_DIR) + "/parkingjam/levels.json");
  std::stringstream ss;
  ss << in.rdbuf();
  jam::LevelFile f;
  std::string error;
  if (!jam::parseLevelFile(ss.str(), f, error)) {
    std::printf("solver: the database cannot be read: %s\n", error.c_str());
    return;
  }
  std::vector<double> perLevel;
  int solved = 0;
  for (const auto& level : f.levels) {
    constexpr int kRepeats = 50;
    const auto t = Clock::now();
    // Counts solves, not levels: ten solvable levels add 10 x 50 = 500 to the printed figure.
    for (int i = 0; i < kRepeats; ++i) solved += jam::solve(level).solvable;
    perLevel.push_back(since(t) / kRepeats);
  }
  std::printf("solver over %zu levels (%d solves): median %.4f ms, worst %.4f ms a level (goal: worst < 5 ms)\n",
              f.levels.size(), solved, median(perLevel) * 1e3,
              *std::max_element(perLevel.begin(), perLevel.end()) * 1e3);
}

void generating() {
  const auto t = Clock::now();
  const jam::LevelFile f = jam::generateDatabase(100, 2026);
  std::printf("generating %zu levels: %.2f s (goal: < 10 s)\n", f.levels.size(), since(t));
}

void frameWith30Cars() {
  engine::Log::setEcho(false);
  engine::Runtime rt;
  jam::LevelFile cat = jam::emptyFile();
  jam::Level level;
  // Stops at the first seed whose level has at least 30 movable objects. If seeds 11 to 199 all
  // fall short, the run goes on with the last level, which is why the report prints the board's
  // own car count.
  for (uint32_t seed = 11; level.movableObjects.size() < 30 && seed < 200; ++seed)
    jam::generateLevel(cat, {{12, 12}, 30, 2, 3}, seed, level);
  auto* kit = rt.createObject("Kit");
  auto* cfg = kit->addComponent<jam::GameConfigurations>();
  cfg->collisionData = {{27, 0.25f, 0.35f}, {30, 0.35f, 0.5f}};
  auto* spawner = kit->addComponent<jam::PuzzleSpawner>();
  auto* touch = kit->addComponent<jam::PuzzleTouchHandler>();
  auto* lc = kit->addComponent<jam::PuzzleLevelController>();
  lc->spawner = spawner;
  lc->configurations = cfg;
  lc->touch = touch;
  touch->levelController = lc;
  // The links between the components are set before this first frame, so whatever runs in it
  // already finds them.
  rt.runFrames(1);
  lc->SetupLevel(level, jam::PuzzleLevelController::Setup::Plain, false);
  lc->LoadLevel();
  // A second of game time passes untimed, so loading the level stays out of the samples.
  rt.runFor(1);
  // Keep the blocked cars bouncing so that the frame always has cars moving.
  auto keepBusy = [&] {
    const jam::Board& b = lc->board();
    // Swipes only cars still on the board whose probe, given the same flag as the swipe, does not
    // exit.
    for (int c = 0; c < b.carCount(); ++c)
      if (b.present(c) && !b.probe(c, true).exits) lc->Swipe(c, true);
  };
  std::vector<double> frames;
  double moving = 0;
  for (int i = 0; i < 600; ++i) {
    // Every tenth frame, so 60 times in the run. The clock starts after it, which keeps the cost
    // of probing and swiping out of the frame time.
    if (i % 10 == 0) keepBusy();
    const auto t = Clock::now();
    rt.frame(1.0 / 60);
    frames.push_back(since(t));
    // Adds one for each busy car in each frame, skipping empty slots. Divided by the 600 frames it
    // gives the average: a sum of 6000 means 10.0 cars moving.
    for (const auto& c : spawner->cars()) moving += c && c->busy();
  }
  std::printf(
      "puzzle frame with %d cars (%.1f moving on average): median %.4f ms, worst %.4f ms (goal: median < 0.1 ms)\n",
      lc->board().remaining(), moving / 600, median(frames) * 1e3,
      *std::max_element(frames.begin(), frames.end()) * 1e3);
}

}  // namespace

int main() {
  solverOnDatabase();
  generating();
  frameWith30Cars();
  return 0;
}
