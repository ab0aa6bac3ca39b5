// Headless whole-mission speed: every end-to-end script of tests/e2e (with
// its follow-ups, on one saved game, as the tests play them) run by the game
// headless and fast. For each script:
//  - whole: game time over wall time, process start to exit (the goal: at
//    least 300 times real time for every script);
//  - simulation: game time over the wall time of the frames alone (from the
//    game's report);
//  - start-up and exit: the rest of the wall time, in ms a process.
// A script of little game time is bound by start-up: its whole speed can be
// no more than its game time over its start-up, which the line says. Named a
// baseline build, the bench plays each script with it too, in turn with this
// one, and prints the ratio of the two whole speeds. Medians of three rounds.
//
//   build/release/bench/missions/bench_missions [BASELINE_TRUCKGAME]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/common/QuietProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 3;
constexpr double kGoal = 300;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> argsOf(const fs::path& script) {
  std::string name = script.string();
  name = name.substr(0, name.size() - std::string(".script.json").size()) + ".args";
  std::vector<std::string> out;
  std::ifstream in(name);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

struct Run {
  double game = 0;  // seconds of game time
  double wall = 0;  // seconds, process start to exit
  double loop = 0;  // seconds of frames
  int processes = 0;
  bool failed = false;
  double whole() const { return failed || wall <= 0 ? -1 : game / wall; }
  double simulation() const { return failed || loop <= 0 ? -1 : game / loop; }
  double startMs() const { return processes ? (wall - loop) * 1000 / processes : 0; }
};

// Plays a script with its follow-ups on one fresh saved game.
Run play(const std::string& game, const std::vector<fs::path>& chain, const fs::path& scratch) {
  const fs::path data = scratch / "data", report = scratch / "report.json";
  fs::remove_all(data);
  fs::create_directories(data);
  Run run;
  for (const fs::path& script : chain) {
    std::vector<std::string> args = {game,       "--headless",    "--fast",   "--data-dir",   data.string(),
                                     "--script", script.string(), "--report", report.string()};
    for (auto& a : argsOf(script)) args.push_back(a);
    const benchproc::QuietRun p = benchproc::runQuiet(std::move(args));
    run.wall += p.wallMs / 1000;
    ++run.processes;
    run.failed = !p.ok;
    if (run.failed) return run;
    try {
      const nlohmann::json r = nlohmann::json::parse(std::ifstream(report));
      run.game += r.at("gameTime").get<double>();
      // A baseline from before the report timed its frames counts them as the whole.
      run.loop += r.contains("timing") ? r["timing"].at("loopMs").get<double>() / 1000 : p.wallMs / 1000;
    } catch (const std::exception&) {
      run.failed = true;
      return run;
    }
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string baseline = argc > 1 ? argv[1] : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path scratch = fs::temp_directory_path() / ("bench-missions-" + std::to_string(::getpid()));
  fs::create_directories(scratch);

  // Each first script with its follow-ups (NAME.then.script.json, NAME.then2...), in name order.
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(TRUCKGAME_E2E_DIR))
    if (e.path().string().ends_with(".script.json")) scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  std::vector<std::vector<fs::path>> chains;
  for (const fs::path& s : scripts) {
    const std::string name = s.filename().string();
    if (name.find(".then") != std::string::npos) {
      if (!chains.empty()) chains.back().push_back(s);
      continue;
    }
    chains.push_back({s});
  }

  double slowest = 1e30, slowestBase = 1e30, slowestSim = 1e30;
  std::string slowestName, slowestSimName;
  std::vector<double> starts;
  bool allOk = true;
  std::printf("%-28s %8s %9s %11s %9s\n", "script", "game s", "whole", "simulation", "start-up");
  for (const auto& chain : chains) {
    std::vector<double> whole, sim, start, theirs, game;
    for (int r = 0; r < kRounds; ++r) {
      const Run ours = play(TRUCKGAME_BIN, chain, scratch);
      whole.push_back(ours.whole());
      sim.push_back(ours.simulation());
      start.push_back(ours.startMs());
      game.push_back(ours.game);
      if (!baseline.empty()) theirs.push_back(play(baseline, chain, scratch).whole());
    }
    const double v = median(whole), s = median(sim), st = median(start), g = median(game);
    starts.push_back(st);
    const std::string name = chain.front().filename().string();
    std::printf("%-28s %8.1f %8.0fx %10.0fx %6.1f ms", name.substr(0, name.size() - 12).c_str(), g, v, s, st);
    if (!baseline.empty()) {
      const double b = median(theirs);
      std::printf("   baseline %6.0fx  ratio %.2f", b, b > 0 ? v / b : 0);
      slowestBase = std::min(slowestBase, b);
    }
    if (v < 0) std::printf("   (a run failed)");
    else if (v < kGoal && st > 0 && g / (st / 1000 * static_cast<double>(chain.size())) < kGoal)
      std::printf("   (under the goal: start-up alone allows %.0fx)",
                  g / (st / 1000 * static_cast<double>(chain.size())));
    else if (v < kGoal) std::printf("   (under the goal)");
    std::printf("\n");
    allOk = allOk && v >= kGoal;
    if (v < slowest) {
      slowest = v;
      slowestName = name;
    }
    if (s < slowestSim) {
      slowestSim = s;
      slowestSimName = name;
    }
  }
  std::printf("start-up and exit: median %.1f ms a process\n", median(starts));
  std::printf("slowest simulation: %s at %.0fx real time\n", slowestSimName.c_str(), slowestSim);
  std::printf("slowest script: %s at %.0fx real time (goal >= %.0fx for every script: %s)", slowestName.c_str(),
              slowest, kGoal, allOk ? "ok" : "OVER");
  if (!baseline.empty()) std::printf("; the baseline's slowest: %.0fx", slowestBase);
  std::printf("\n");
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
