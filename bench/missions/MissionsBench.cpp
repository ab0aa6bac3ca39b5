// Headless whole-mission speed: every end-to-end script of tests/e2e (with
// its follow-ups, on one saved game, as the tests play them) run by the game
// headless and fast; speed is game time over wall time, process start to
// exit. Goal: every script at least 300 times real time. Named a baseline
// build, the bench plays each script with it too, in turn with this one, and
// prints the ratio of the two speeds. Medians of three rounds.
//
//   build/release/bench/missions/bench_missions [BASELINE_TRUCKGAME]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

extern char** environ;

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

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

// Plays a script with its follow-ups on one fresh saved game: game seconds
// over wall seconds, or -1 when a run failed.
double speedOf(const std::string& game, const std::vector<fs::path>& chain, const fs::path& scratch) {
  const fs::path data = scratch / "data", report = scratch / "report.json";
  fs::remove_all(data);
  fs::create_directories(data);
  double gameSeconds = 0, wallSeconds = 0;
  for (const fs::path& script : chain) {
    std::vector<std::string> args = {game,       "--headless",    "--fast",   "--data-dir",   data.string(),
                                     "--script", script.string(), "--report", report.string()};
    for (auto& a : argsOf(script)) args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto a = SteadyClock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    wallSeconds += std::chrono::duration<double>(SteadyClock::now() - a).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    try {
      gameSeconds += nlohmann::json::parse(std::ifstream(report)).at("gameTime").get<double>();
    } catch (const std::exception&) {
      return -1;
    }
  }
  return wallSeconds > 0 ? gameSeconds / wallSeconds : -1;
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

  double slowest = 1e30, slowestBase = 1e30;
  std::string slowestName;
  bool allOk = true;
  for (const auto& chain : chains) {
    std::vector<double> ours, theirs;
    for (int r = 0; r < kRounds; ++r) {
      ours.push_back(speedOf(TRUCKGAME_BIN, chain, scratch));
      if (!baseline.empty()) theirs.push_back(speedOf(baseline, chain, scratch));
    }
    const double v = median(ours);
    const std::string name = chain.front().filename().string();
    std::printf("%-36s %7.0fx real time", name.substr(0, name.size() - 12).c_str(), v);
    if (!baseline.empty()) {
      const double b = median(theirs);
      std::printf("   baseline %7.0fx   ratio %.2f", b, b > 0 ? v / b : 0);
      slowestBase = std::min(slowestBase, b);
    }
    std::printf("%s\n", v < 0 ? "   (a run failed)" : v < kGoal ? "   (under the goal)" : "");
    allOk = allOk && v >= kGoal;
    if (v < slowest) {
      slowest = v;
      slowestName = name;
    }
  }
  std::printf("slowest script: %s at %.0fx real time (goal >= %.0fx for every script: %s)", slowestName.c_str(),
              slowest, kGoal, allOk ? "ok" : "OVER");
  if (!baseline.empty()) std::printf("; the baseline's slowest: %.0fx", slowestBase);
  std::printf("\n");
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
