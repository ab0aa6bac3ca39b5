// truckgame-soak: random play over the menu and every level list, headless.
//
//   truckgame-soak [--seconds S] [--seed N] [--episode-seconds G]
//
// Each episode starts at the menu with a saved game of its own kind (fresh,
// some levels open, everything open), walks into one of the level lists with
// the buttons a player would use, and then plays at random: taps at pixels
// inside visible buttons (their layout rectangles, the same positions a
// finger or the window's mouse lands on), taps anywhere, held presses, and
// the keys of the desktop controls. It fails on any "Exception" line, on a
// sanitizer report (the sanitizers stop the process) and on memory that keeps
// growing from episode to episode. Wall time is bounded by S (default 60, or
// TRUCKGAME_SOAK_SECONDS).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LocalRecords.h"
#include "engine/store/SettingsFlusher.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

#if defined(__SANITIZE_ADDRESS__)
#define TRUCKGAME_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRUCKGAME_SOAK_ASAN 1
#endif
#endif
#ifdef TRUCKGAME_SOAK_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's count of live heap bytes
#endif

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

size_t heapInUse() {
#ifdef TRUCKGAME_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The way into each level list, as a player taps it: object paths in the
// menu ("#" stands for a level number), or "Type.Operation" for the visible
// widget bound to that operation.
struct Route {
  const char* list;
  std::vector<const char*> taps;
};
const Route kRoutes[] = {
    {"beginner",
     {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/Beginner/Card",
      "Canvas/BeginnerSelectLevelPanel/Level#/Tile", "CarCarrierMenu.LevelLoad_Click"}},
    {"extreme",
     {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/Extreme/Card", "Canvas/ExtremeLevelPanel/Level#/Tile",
      "CarCarrierMenu.LevelLoad_Click"}},
    {"parking",
     {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/Parking/Card", "Canvas/ParkingLevelPanel/Level#/Tile",
      "Canvas/ParkingLevelPanel/Confirm/Card/Start"}},
    {"forklift",
     {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/Forklift/Card", "Canvas/ForkliftLevelPanel/Level#/Tile",
      "Canvas/ForkliftLevelPanel/Confirm/Card/Start"}},
    {"stunt", {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/Stunt/Card", "Canvas/StuntLevelPanel/Level#/Tile"}},
    {"animal rescue", {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/AnimalRescue/Card"}},
    {"parking jam", {"Canvas/MainMenuPanel/Play", "Canvas/SelectModePanel/ParkingJam/Card"}},
    {"settings", {"CarCarrierMenu.Settings_Click"}},
};

// The saved games the episodes start from, in turn.
void prepareSave(int kind) {
  if (kind == 0) return;                                              // a fresh install
  engine::Prefs::setInt("GameScore", kind == 2 ? 2147483000 : 5000);  // a full purse must stay full
  for (const char* key : {"UnlockBeginnerLevels", "UnlockExtremeLevels", "UnlockParkLevels", "UnlockForkliftLevels"})
    engine::Prefs::setInt(key, kind == 2 ? 40 : 5);
  engine::Prefs::setInt("UnlockAnimalLevels", kind == 2 ? 7 : 2);
  engine::Prefs::setInt("FT", 1);
}

const char* const kKeys[] = {"up", "down",  "left",   "right", "w",      "a", "s",
                             "d",  "space", "escape", "t",     "return", "e", "q"};

class Player {
 public:
  Player(engine::Runtime& rt, uint64_t seed) : rt_(rt), rng_(seed) {}

  // One frame's worth of random input.
  void act() {
    engine::UiSystem& ui = rt_.system<engine::UiSystem>();
    if (fingerFrames_ > 0 && --fingerFrames_ == 0) ui.pointerUp(kFinger, finger_);
    if (keyFrames_ > 0 && --keyFrames_ == 0) engine::Input::setKey(key_, false);
    if (fingerFrames_ == 0 && chance(0.25)) {
      finger_ = chance(0.85) ? pointInAVisibleButton(ui)
                             : glm::vec2(uniform(0, static_cast<float>(engine::Screen::width())),
                                         uniform(0, static_cast<float>(engine::Screen::height())));
      ui.pointerDown(kFinger, finger_);
      fingerFrames_ = chance(0.8) ? 1 + below(3) : 10 + below(120);  // taps, and presses held for a while
      ++taps;
    }
    if (keyFrames_ == 0 && chance(0.1)) {
      key_ = kKeys[below(std::size(kKeys))];
      engine::Input::setKey(key_, true);
      keyFrames_ = 1 + below(180);
      ++keys;
    }
  }

  void letGo() {
    engine::UiSystem& ui = rt_.system<engine::UiSystem>();
    if (fingerFrames_ > 0) ui.pointerUp(kFinger, finger_);
    if (keyFrames_ > 0) engine::Input::setKey(key_, false);
    fingerFrames_ = keyFrames_ = 0;
  }

  // Taps a route step when its widget is in view: a path, or "Type.Operation".
  bool tapStep(const std::string& step) {
    std::string why;
    GameObject* go =
        step.find('/') != std::string::npos ? app::findByPath(rt_, step) : app::findBoundWidget(rt_, step, why);
    engine::UiSystem& ui = rt_.system<engine::UiSystem>();
    if (!go || !ui.inView(*go)) return false;
    ++taps;
    return ui.tap(*go);
  }

  long long taps = 0, keys = 0;

 private:
  static constexpr int kFinger = 7;
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  glm::vec2 pointInAVisibleButton(engine::UiSystem& ui) {
    std::vector<engine::UiRect> rects;
    for (engine::Button* b : rt_.findObjectsOfType<engine::Button>())
      if (b->isActiveAndEnabled())
        if (auto r = ui.rectOf(b->gameObject())) rects.push_back(*r);
    for (engine::PointerEvents* p : rt_.findObjectsOfType<engine::PointerEvents>())
      if (p->isActiveAndEnabled())
        if (auto r = ui.rectOf(p->gameObject())) rects.push_back(*r);
    if (rects.empty()) return {uniform(0, 1920), uniform(0, 1080)};
    const engine::UiRect& r = rects[below(rects.size())];
    return r.at({uniform(0.05f, 0.95f), uniform(0.05f, 0.95f)});
  }

  engine::Runtime& rt_;
  std::mt19937_64 rng_;
  glm::vec2 finger_{0};
  int fingerFrames_ = 0;
  std::string key_;
  int keyFrames_ = 0;
};

}  // namespace

// Any new console line that tells of an exception: printed, and counted.
size_t exceptionLines(size_t& seen) {
  const auto& lines = engine::Log::lines();
  if (seen > lines.size()) seen = 0;  // the console dropped old lines
  size_t n = 0;
  for (; seen < lines.size(); ++seen)
    if (lines[seen].text.find("Exception") != std::string::npos) {
      std::cerr << "truckgame-soak: " << lines[seen].text << "\n";
      ++n;
    }
  return n;
}

int main(int argc, char** argv) {
  double seconds = 60, episodeSeconds = 40;
  uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i], v = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--seconds" && !v.empty()) seconds = std::atof(v.c_str());
    else if (a == "--seed" && !v.empty()) seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--episode-seconds" && !v.empty()) episodeSeconds = std::atof(v.c_str());
    else {
      std::cerr << "usage: truckgame-soak [--seconds S] [--seed N] [--episode-seconds G]\n";
      return 2;
    }
  }
  if (const char* env = std::getenv("TRUCKGAME_SOAK_SECONDS"); env && *env) seconds = std::atof(env);
  const bool verbose = std::getenv("TRUCKGAME_SOAK_ECHO") != nullptr;  // the game's console and the soak's own notes
  engine::Log::setEcho(verbose);

  const fs::path data = fs::temp_directory_path() / ("truckgame-soak-" + std::to_string(seed));
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

  std::vector<size_t> heap;  // in use at each episode's start, at the menu
  long long frames = 0, exceptions = 0;
  int episodes = 0;
  std::vector<int> visits(std::size(kRoutes), 0);
  {
    engine::SettingsStore store(engine::settingsPathFor(data.string()));
    engine::Runtime rt;
    engine::Prefs::setStore(&store);
    engine::LocalRecords::open(data.string());
    rt.system<engine::SettingsFlusher>();
    auto& scenes = rt.system<engine::SceneManager>();
    Player player(rt, seed);
    size_t seen = 0;
    std::map<std::string, long long> framesIn;  // frames played in each scene
    auto frame = [&](bool play = true) {
      engine::Input::newFrame();
      if (play) player.act();
      rt.frame(1.0 / 60);
      ++frames;
      if (engine::Scene* s = rt.activeScene()) ++framesIn[s->name];
      exceptions += static_cast<long long>(exceptionLines(seen));
    };
    while (elapsed() < seconds && !rt.quitRequested()) {
      // The first episode starts as the app does; the others at the menu.
      player.letGo();
      // The console keeps every line of a run (up to its cap); the lines are
      // read, so they go, and the heap samples measure the game alone.
      exceptions += static_cast<long long>(exceptionLines(seen));
      engine::Log::clear();
      seen = 0;
      const size_t route = static_cast<size_t>(episodes) % std::size(kRoutes);
      const int save = episodes / static_cast<int>(std::size(kRoutes)) % 3;
      prepareSave(save);
      if (!scenes.loadSceneNow(episodes == 0 ? "Startup" : "MenuLiveFinal")) {
        std::cerr << "truckgame-soak: the menu could not be loaded\n";
        return 1;
      }
      for (int f = 0; f < 30; ++f) {
        engine::Input::newFrame();
        rt.frame(1.0 / 60);
      }
      if (episodes > 0) heap.push_back(heapInUse());
      // Into the list the way a player goes, then anything at all.
      bool reached = true;
      const int level = save == 2 ? 1 + episodes * 7 % 10 : 1;  // only the first level is open in every save
      for (std::string step : kRoutes[route].taps) {
        if (const size_t hash = step.find('#'); hash != std::string::npos) {
          std::string numbered(step, 0, hash);
          numbered += std::to_string(level);
          numbered.append(step, hash + 1);
          step = std::move(numbered);
        }
        // Until the next widget of the way can be reached, play at random
        // (that is how a player gets past a panel over it).
        int wait = 0;
        while (!player.tapStep(step) && ++wait < 600) frame(wait > 60);
        if (wait >= 600 && verbose)
          std::fprintf(stderr, "truckgame-soak: %s: no way on at %s\n", kRoutes[route].list, step.c_str());
        reached = reached && wait < 600;
        for (int f = 0; f < 20; ++f) frame(false);
      }
      visits[route] += reached;
      for (double t = 0; t < episodeSeconds && elapsed() < seconds && !rt.quitRequested(); t += 1.0 / 60) frame();
      ++episodes;
    }
    player.letGo();
    engine::Log::flushRepeats();
    exceptions += static_cast<long long>(exceptionLines(seen));
    rt.quit();
    std::printf(
        "truckgame-soak: %d episodes, %lld frames (%.0f s of play), %lld taps, %lld key presses in %.1f s, seed %llu\n",
        episodes, frames, static_cast<double>(frames) / 60, player.taps, player.keys, elapsed(),
        static_cast<unsigned long long>(seed));
    std::printf("truckgame-soak: level lists reached:");
    for (size_t r = 0; r < std::size(kRoutes); ++r) std::printf(" %s %d", kRoutes[r].list, visits[r]);
    std::printf("\ntruckgame-soak: seconds of play by scene:");
    for (auto& [name, n] : framesIn) std::printf(" %s %.0f", name.c_str(), static_cast<double>(n) / 60);
    std::printf("\n");
    engine::Prefs::setStore(nullptr);
  }
  engine::LocalRecords::close();
  std::error_code ec;
  fs::remove_all(data, ec);

  int code = 0;
  if (exceptions) {
    std::printf("truckgame-soak: %lld exception lines\n", exceptions);
    code = 1;
  }
  // Memory: the later episodes at the menu may not hold much more than the early ones.
  if (heap.size() >= 6) {
    const size_t third = heap.size() / 3;
    size_t early = 0, late = SIZE_MAX;
    for (size_t i = 1; i <= third; ++i) early = std::max(early, heap[i]);  // the first sample warms caches
    for (size_t i = heap.size() - third; i < heap.size(); ++i) late = std::min(late, heap[i]);
    std::printf("truckgame-soak: heap at the menu %.1f MB early, %.1f MB late\n", early / 1048576.0, late / 1048576.0);
    if (late > early + early / 4 + (32u << 20)) {
      std::printf("truckgame-soak: memory keeps growing\n");
      code = 1;
    }
  } else {
    std::printf("truckgame-soak: heap samples:");
    for (size_t h : heap) std::printf(" %.1f MB", h / 1048576.0);
    std::printf(" (too few episodes to judge growth)\n");
  }
  return code;
}
