// Engine core figures, each printed beside its yardstick measured in the same run:
//  - frame dispatch of 10,000 components with an empty update vs a plain loop
//    of virtual calls over the same components (goal: at most 1.5x);
//  - loading a scene file of 5,000 objects with 3 components each (goal: under
//    50 ms) vs parsing the same JSON alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Compiler.h"

// The whole file: its test strings are "text" + std::to_string(n) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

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
    GameObject* go = rt.createObject("O" + std::to_string(i));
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
  std::printf("frame dispatch, 10000 empty updates: %.1f us a frame; plain virtual loop %.1f us; ratio %.2f (goal <= 1.5)\n",
              ours, plain, ours / plain);
}

json bigScene() {
  json objects = json::array();
  for (int i = 0; i < 5000; ++i) {
    json o = {{"name", "Obj" + std::to_string(i)},
              {"id", "o" + std::to_string(i)},
              {"position", {i * 0.5, 0, 1}},
              {"components",
               {{{"type", "Tagged"}, {"speed", 1.5 * i}, {"label", "crate"}, {"offset", {1, 2, 3}}},
                {{"type", "Linked"}, {"target", "#o" + std::to_string((i * 7) % 5000)}, {"count", i}},
                {{"type", "Flagged"}, {"on", i % 2 == 0}, {"values", {1, 2, 3, 4}}}}}};
    objects.push_back(std::move(o));
  }
  return {{"objects", objects}};
}

void sceneLoad() {
  const std::string text = bigScene().dump();
  const double parse = medianMicros(7, [&] { volatile size_t n = json::parse(text, nullptr, true, true).size(); (void)n; });
  // Reading the file's text, building every object and component, resolving
  // references and waking them all; the runtime is made and torn down untimed.
  std::vector<double> times;
  for (int round = 0; round < 7; ++round) {
    Runtime rt;
    auto& sm = rt.system<SceneManager>();
    sm.setBuildList({"Big"});
    const double t = medianMicros(1, [&] {
      sm.provideScene("Big", json::parse(text, nullptr, true, true));
      if (!sm.loadSceneNow("Big")) std::printf("the scene failed to load\n");
    });
    times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  const double load = times[times.size() / 2];
  std::printf("scene load, 5000 objects x 3 components: %.1f ms (goal < 50); parsing the JSON alone %.1f ms; ratio %.2f\n",
              load / 1000, parse / 1000, load / parse);
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "dispatch") frameDispatch();
  if (only.empty() || only == "load") sceneLoad();
  return 0;
}

TRUCKGAME_GCC12_STRING_APPEND_END
