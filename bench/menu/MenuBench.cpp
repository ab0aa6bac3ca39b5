// Menu figures, each printed beside its goal:
//  - one headless frame of the menu scene, on the main panel and in the truck
//    showroom (goal: under 0.3 ms);
//  - start-up of the game process with --fast, from process start to the
//    menu's Play button taking a tap, for a returning player (goal: under
//    150 ms; named a baseline build, the same runs of it in turn with this
//    one, and the ratio); the game's own deliberate waits (5 s before the consent screen
//    loads on, 3 s in the loader, 2 s of the menu's loading panel) all run,
//    as frames with no sleep between them;
//  - peak memory of the game process playing the whole headless demo flow:
//    consent, menu, reward, beginner level 1 won and back (goal: under 100 MB).
//
//   build/release/bench/menu/bench_menu [BASELINE_TRUCKGAME]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/common/QuietProcess.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LocalClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/CarCarrierMenu.h"
#include "game/shell/Keys.h"

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A returning player: consent answered, the day's reward already claimed.
void returningPlayer() {
  keys::SetGDPRonce.set(1);
  keys::FT.set(1);
  keys::FTime.set(1);
  keys::PlayDate.set("2026-12-23 09:00:00");
}

// Microseconds per menu frame, median of rounds of `frames` frames, after
// `setup` has brought the menu to the screen to measure.
double menuFrameMicros(const std::function<void(engine::Runtime&, CarCarrierMenu&)>& setup) {
  engine::Prefs::reset();
  engine::Runtime rt;
  engine::LocalClock::set("2026-12-23 10:00:00");
  returningPlayer();
  auto& scenes = rt.system<engine::SceneManager>();
  scenes.setBuildList({"MenuLiveFinal"});
  if (!scenes.loadSceneNow("MenuLiveFinal")) return -1;
  rt.runFor(2.5);  // past the start-up loading panel
  CarCarrierMenu* menu = rt.findObjectOfType<CarCarrierMenu>();
  if (!menu) return -1;
  setup(rt, *menu);
  rt.runFrames(120);
  std::vector<double> rounds;
  constexpr int kFrames = 600;
  for (int r = 0; r < 7; ++r) {
    const auto a = SteadyClock::now();
    for (int i = 0; i < kFrames; ++i) rt.frame(1.0 / 60.0);
    rounds.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - a).count() / kFrames);
  }
  engine::Prefs::reset();
  return median(rounds);
}

// The game's scenes on a build list that holds the whole flow: the game's own
// list once it names the menu and the mission scene, else a copy of the asset
// folder with that list (the missions' positions: the menu's way in at 1, the
// mission scene at 35).
std::string flowAssets(const fs::path& scratch) {
  const fs::path root = engine::Assets::root();
  std::string error;
  auto list = engine::Assets::readJson((root / "build_list.json").string(), error);
  if (list && list->contains("scenes")) {
    const auto& names = (*list)["scenes"];
    auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    if (has("MenuLoader") && has("MenuLiveFinal") && has("BeginnerMode")) return root.string();
  }
  const fs::path copy = scratch / "assets";
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path().filename() != "build_list.json") fs::create_symlink(entry.path(), copy / entry.path().filename());
  json names = {"Startup", "MenuLoader", "Level00", "Level01", "ExtremeLevel00", "ExtremeLevel01", "MenuLiveFinal"};
  while (names.size() < 35) names.push_back("MenuLiveFinal");
  names.push_back("BeginnerMode");
  std::ofstream(copy / "build_list.json") << json{{"scenes", names}}.dump();
  return copy.string();
}

struct Run {
  bool ok = false;
  double wallMs = 0;
  long peakKb = 0;
};

// Runs the game headless and fast on a fresh data folder with a script.
Run runGame(const std::string& assets, const fs::path& dataDir, const fs::path& script,
            const std::vector<std::string>& extra = {}, const std::string& game = TRUCKGAME_BIN) {
  std::vector<std::string> args = {game,
                                   "--headless",
                                   "--fast",
                                   "--assets",
                                   assets,
                                   "--data-dir",
                                   dataDir.string(),
                                   "--script",
                                   script.string(),
                                   "--log",
                                   (dataDir / "log.txt").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const benchproc::QuietRun p = benchproc::runQuiet(std::move(args));
  Run run;
  run.wallMs = p.wallMs;
  run.peakKb = p.peakKb;
  run.ok = p.ok;
  return run;
}

// Seeds a data folder with a returning player's saved game.
void seedReturningPlayer(const fs::path& dataDir) {
  engine::SettingsStore store(engine::settingsPathFor(dataDir.string()));
  engine::Prefs::setStore(&store);
  returningPlayer();
  store.flush();
  engine::Prefs::setStore(nullptr);
}

const char* verdict(bool ok) { return ok ? "ok" : "OVER"; }

}  // namespace

int main(int argc, char** argv) {
  const std::string baseline = argc > 1 ? argv[1] : "";
  engine::Log::setEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path scratch = fs::temp_directory_path() / ("bench-menu-" + std::to_string(::getpid()));
  fs::create_directories(scratch);

  const double mainPanel = menuFrameMicros([](engine::Runtime&, CarCarrierMenu&) {});
  const double showroom = menuFrameMicros([](engine::Runtime&, CarCarrierMenu& m) {
    m.Play_Click();
    m.BeginnerMode_Click();
    m.LoadBeginnerLevels(1);
    m.NextTruck_Select();  // the showroom camera glides to truck 2
  });
  std::printf("menu frame, headless, main panel:       %7.1f us   (goal < 300 us: %s)\n", mainPanel,
              verdict(mainPanel >= 0 && mainPanel < 300));
  std::printf("menu frame, headless, truck showroom:   %7.1f us   (goal < 300 us: %s)\n", showroom,
              verdict(showroom >= 0 && showroom < 300));

  const std::string assets = flowAssets(scratch);
  const fs::path startScript = scratch / "startup.script.json";
  std::ofstream(startScript) << R"([
    {"expect": {"scene": "MenuLiveFinal"}, "within": 30},
    {"wait": 0.05},
    {"expect": {"inactive": "MenuLiveFinal:Canvas/LoadingPanel"}, "within": 5},
    {"tap": {"bound": "CarCarrierMenu.Play_Click"}}
  ])";
  std::vector<double> startMs, baseMs;
  bool startOk = true;
  for (int i = 0; i < 5; ++i) {
    for (int which = 0; which < (baseline.empty() ? 1 : 2); ++which) {
      const fs::path data = scratch / ("start" + std::to_string(i) + "-" + std::to_string(which));
      seedReturningPlayer(data);
      const Run r = runGame(assets, data, startScript, {"--now", "2026-12-23T10:00:00"},
                            which == 0 ? std::string(TRUCKGAME_BIN) : baseline);
      if (which == 0) {
        startOk = startOk && r.ok;
        startMs.push_back(r.wallMs);
      } else {
        baseMs.push_back(r.wallMs);
      }
    }
  }
  const double start = median(startMs);
  std::printf("start-up to a tappable menu, --fast:    %7.1f ms   (goal < 150 ms: %s%s)\n", start,
              verdict(startOk && start < 150), startOk ? "" : ", a run failed");
  if (!baseline.empty())
    std::printf("  the baseline build:                   %7.1f ms   (this build takes %.2f of it)\n", median(baseMs),
                start / median(baseMs));

  const Run flow = runGame(assets, scratch / "flow", fs::path(engine::Assets::root()) / "demo.script.json");
  std::printf("peak memory, whole headless demo flow:  %7.1f MB   (goal < 100 MB: %s%s; %.0f ms)\n",
              flow.peakKb / 1024.0, verdict(flow.ok && flow.peakKb < 100 * 1024), flow.ok ? "" : ", the run failed",
              flow.wallMs);

  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
