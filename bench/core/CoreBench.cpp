// Engine core figures, each printed beside its yardstick measured in the same run:
//  - frame dispatch of 10,000 components with an empty update vs a plain loop
//    of virtual calls over the same components (goal: at most 1.5x);
//  - loading a scene file of 5,000 objects with 3 components each (goal: under
//    50 ms) vs parsing the same JSON alone, the two in turn in every round;
//    beside it, the same measured as before they were interleaved (every parse
//    round first, then every load round), whose ratio the machine's drift bends;
//  - loading the game's real menu scene (about 1,200 objects of the game's own
//    components; goal: under 40 ms) vs parsing its file alone, in turn, and
//    beside the same load with every generated sound made at load time (as
//    before the build made them once).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BenchComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/GeneratedSounds.h"
#include "engine/core/Compiler.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"

// The whole file: its test strings are "text" + std::to_string(n) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

// A prefix and a number (kept out of line of `"x" + std::string`, which GCC 12
// warns about wrongly when inlined).
std::string numbered(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

// Median of several timed rounds, in microseconds.
double medianMicros(int rounds, const std::function<void()>& work) {
  std::vector<double> t;
  for (int i = 0; i < rounds; ++i) {
    const auto a = SteadyClock::now();
    work();
    t.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

void frameDispatch() {
  Runtime rt;
  std::vector<Component*> comps;
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = rt.createObject(numbered("O", i));
    comps.push_back(go->addComponent<bench::EmptyUpdate>());
  }
  rt.runFrames(3);  // starts done, lists settled
  constexpr int kFrames = 20;
  // Rounds of the two alternate so both see the same machine; the fastest
  // round of each is the least disturbed one.
  double plain = 1e30, ours = 1e30;
  for (int round = 0; round < 40; ++round) {
    plain = std::min(plain, medianMicros(1, [&] {
                              for (int f = 0; f < kFrames; ++f)
                                for (Component* c : comps) c->update();
                            }) / kFrames);
    ours = std::min(ours, medianMicros(1, [&] {
                            for (int f = 0; f < kFrames; ++f) rt.frame(1.0 / 60);
                          }) / kFrames);
  }
  std::printf(
      "frame dispatch, 10000 empty updates: %.1f us a frame; plain virtual loop %.1f us; ratio %.2f (goal <= 1.5)\n",
      ours, plain, ours / plain);
}

json bigScene() {
  json objects = json::array();
  for (int i = 0; i < 5000; ++i) {
    json o = {{"name", numbered("Obj", i)},
              {"id", numbered("o", i)},
              {"position", {i * 0.5, 0, 1}},
              {"components",
               {{{"type", "Tagged"}, {"speed", 1.5 * i}, {"label", "crate"}, {"offset", {1, 2, 3}}},
                {{"type", "Linked"}, {"target", "#o" + std::to_string((i * 7) % 5000)}, {"count", i}},
                {{"type", "Flagged"}, {"on", i % 2 == 0}, {"values", {1, 2, 3, 4}}}}}};
    objects.push_back(std::move(o));
  }
  return {{"objects", objects}};
}

// Median of a list of microseconds.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void sceneLoad() {
  const std::string text = bigScene().dump();
  // Parsing the text alone; and reading it, building every object and
  // component, resolving references and waking them all, the runtime made
  // and torn down untimed.
  auto parseOnce = [&] {
    return medianMicros(1, [&] {
      volatile size_t n = json::parse(text, nullptr, true, true).size();
      (void)n;
    });
  };
  auto loadOnce = [&] {
    Runtime rt;
    auto& sm = rt.system<SceneManager>();
    sm.setBuildList({"Big"});
    return medianMicros(1, [&] {
      sm.provideScene("Big", json::parse(text, nullptr, true, true));
      if (!sm.loadSceneNow("Big")) std::printf("the scene failed to load\n");
    });
  };
  constexpr int kRoundsEach = 7;
  // Now: each round parses, then loads.
  std::vector<double> parses, loads, ratios;
  for (int round = 0; round < kRoundsEach; ++round) {
    const double parse = parseOnce();
    const double load = loadOnce();
    parses.push_back(parse);
    loads.push_back(load);
    ratios.push_back(load / parse);
  }
  // Before: every parse round, then every load round.
  std::vector<double> parsesBefore, loadsBefore;
  for (int round = 0; round < kRoundsEach; ++round) parsesBefore.push_back(parseOnce());
  for (int round = 0; round < kRoundsEach; ++round) loadsBefore.push_back(loadOnce());
  std::printf(
      "scene load, 5000 objects x 3 components: %.1f ms (goal < 50: %s); parsing the JSON alone %.1f ms; "
      "ratio %.2f (median of the rounds, each a parse and a load in turn)\n",
      median(loads) / 1000, median(loads) < 50000 ? "ok" : "OVER", median(parses) / 1000, median(ratios));
  std::printf(
      "  measured as before (%d parse rounds, then %d load rounds): %.1f ms, parsing %.1f ms, ratio %.2f "
      "(the same run; the interleaved ratio is the one to trust)\n",
      kRoundsEach, kRoundsEach, median(loadsBefore) / 1000, median(parsesBefore) / 1000,
      median(loadsBefore) / median(parsesBefore));
}

// The game's menu scene, loaded as the game loads it.
void menuLoad() {
  const std::string file = Assets::path("scenes/MenuLiveFinal.scene.json");
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (text.empty()) {
    std::printf("menu scene load: %s cannot be read\n", file.c_str());
    return;
  }
  const std::string savedCache = AudioClips::soundCache();
  auto loadOnce = [&](bool makeSounds) {
    AudioClips::setSoundCache(makeSounds ? "" : savedCache);  // also forgets the clips loaded so far
    Prefs::reset();
    Runtime rt;
    auto& sm = rt.system<SceneManager>();
    sm.setBuildList({"MenuLiveFinal"});
    const double t = medianMicros(1, [&] {
      if (!sm.loadSceneNow("MenuLiveFinal")) std::printf("the menu scene failed to load\n");
    });
    size_t objects = 0;
    rt.forEachObject([&](GameObject&) { ++objects; });
    return std::pair{t, objects};
  };
  std::vector<double> parses, loads, made;
  size_t objects = 0;
  for (int round = 0; round < 5; ++round) {
    parses.push_back(medianMicros(1, [&] {
      volatile size_t n = json::parse(text, nullptr, true, true).size();
      (void)n;
    }));
    auto [t, n] = loadOnce(false);
    loads.push_back(t);
    objects = n;
    made.push_back(loadOnce(true).first);
  }
  // The longest any one sound takes to come, read from the cache and made.
  double worstRead = 0, worstMade = 0;
  std::string slowest;
  for (const auto& name : generatedSoundNames()) {
    AudioClips::setSoundCache(savedCache);
    const double read = medianMicros(1, [&] { AudioClips::get(name); });
    AudioClips::setSoundCache("");
    worstMade = std::max(worstMade, medianMicros(1, [&] { AudioClips::get(name); }));
    if (read > worstRead) {
      worstRead = read;
      slowest = name;
    }
  }
  std::printf(
      "slowest sound to come: %s, %.2f ms read from the sound cache (goal < 10: %s); the slowest made: %.1f ms\n",
      slowest.c_str(), worstRead / 1000, worstRead < 10000 ? "ok" : "OVER", worstMade / 1000);
  AudioClips::setSoundCache(savedCache);
  Prefs::reset();
  const double load = median(loads), parse = median(parses), making = median(made);
  std::printf(
      "menu scene load, %zu objects: %.1f ms (goal < 40: %s); parsing its file alone %.1f ms (ratio %.2f); "
      "making the sounds at load instead: %.1f ms (%.2fx)\n",
      objects, load / 1000, load < 40000 ? "ok" : "OVER", parse / 1000, load / parse, making / 1000, making / load);
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "dispatch") frameDispatch();
  if (only.empty() || only == "load") sceneLoad();
  if (only.empty() || only == "menu") menuLoad();
  return 0;
}

TRUCKGAME_GCC12_STRING_APPEND_END
