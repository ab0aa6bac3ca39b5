// Render figures: the menu and carrier level 4 as the game draws them in a
// 1920x1080 window (software GL; run it under xvfb-run -a), 300 frames
// each, at the quality level the game picks on this machine:
//  - frame time: the wall time of 330 frames less that of 30, over 300, so
//    start-up and scene loading drop out; median of three rounds;
//  - draw calls and triangles of a frame, from the game's stats readout.
// Named a baseline build of the game, the bench times it the same way in the
// same run, round for round beside this one, and prints the ratio (goal: at
// most half of the baseline's frame time, and at most 60 draw calls).
//
//   xvfb-run -a build/release/bench/render/bench_render [BASELINE_TRUCKGAME]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/common/QuietProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 300, kLead = 30, kRounds = 3;

struct Scene {
  const char* name;
  const char* script;  // run from the menu scene
};

const Scene kScenes[] = {
    {"menu (the daily reward over it)", "[]"},
    {"carrier level 4",
     R"([{"set": "GameMode", "int": 0}, {"set": "CurrentLevel", "int": 4}, {"set": "TruckSelectDb", "int": 0},
         {"load": "BeginnerMode"}])"},
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs a game binary in a window for `frames` frames; the wall time in ms, or -1 when it failed.
double runFrames(const std::string& game, const fs::path& scratch, const fs::path& script, int frames,
                 const fs::path& report = {}) {
  const fs::path data = scratch / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  std::vector<std::string> args = {
      game,           "--fast",       "--data-dir", data.string(),         "--scene",  "MenuLiveFinal",
      "--resolution", "1920x1080",    "--now",      "2026-12-23T10:00:00", "--frames", std::to_string(frames),
      "--script",     script.string()};
  if (!report.empty()) args.insert(args.end(), {"--report", report.string()});
  const benchproc::QuietRun p = benchproc::runQuiet(std::move(args));
  return p.ok ? p.wallMs : -1;
}

// Milliseconds a frame: the difference of a long and a short run.
double frameMs(const std::string& game, const fs::path& scratch, const fs::path& script) {
  const double lead = runFrames(game, scratch, script, kLead);
  const double full = runFrames(game, scratch, script, kLead + kFrames);
  return lead < 0 || full < 0 ? -1 : (full - lead) / kFrames;
}

const char* verdict(bool ok) { return ok ? "ok" : "OVER"; }

}  // namespace

int main(int argc, char** argv) {
  const std::string baseline = argc > 1 ? argv[1] : "";
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) {
    std::printf("bench_render needs a display for the game's window: run it under xvfb-run -a\n");
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path scratch = fs::temp_directory_path() / ("bench-render-" + std::to_string(::getpid()));
  fs::create_directories(scratch);

  for (const Scene& scene : kScenes) {
    const fs::path script = scratch / "scene.script.json";
    std::ofstream(script) << scene.script;
    std::vector<double> ours, theirs;
    for (int r = 0; r < kRounds; ++r) {
      ours.push_back(frameMs(TRUCKGAME_BIN, scratch, script));
      if (!baseline.empty()) theirs.push_back(frameMs(baseline, scratch, script));
    }
    const fs::path report = scratch / "report.json";
    runFrames(TRUCKGAME_BIN, scratch, script, kLead + kFrames, report);
    nlohmann::json stats;
    try {
      stats = nlohmann::json::parse(std::ifstream(report)).at("stats");
    } catch (const std::exception&) {
      std::printf("%s: the game wrote no stats (%s)\n", scene.name, report.c_str());
      continue;
    }
    const double ms = median(ours);
    const int draws = stats.value("drawCalls", -1);
    std::printf(
        "%-32s quality %d, %d frames at 1920x1080: %6.1f ms a frame (inside: median %.1f ms, worst %.1f), "
        "%d draw calls (goal <= 60: %s), %lld triangles\n",
        scene.name, stats.value("quality", -1), kFrames, ms, stats["frameMs"].value("median", 0.0),
        stats["frameMs"].value("worst", 0.0), draws, verdict(draws >= 0 && draws <= 60),
        static_cast<long long>(stats.value("triangles", 0LL)));
    if (!baseline.empty()) {
      const double base = median(theirs);
      std::printf("%-32s baseline %6.1f ms a frame; this build takes %.2f of it (goal <= 0.50: %s)\n", scene.name, base,
                  ms / base, verdict(ms > 0 && base > 0 && ms / base <= 0.5));
    }
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
