// Costs of the settings store: a read is a hash lookup; a flush of 100 changed
// keys should stay well under 5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 300;
// Must not exceed kKeys, because the changed keys are the first ones in the name list.
constexpr int kChanged = 100;

std::vector<std::string> keyNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kKeys; ++i) names.push_back("UnlockedLevelLikeKey" + std::to_string(i));
  return names;
}

// The index modulo 3 picks the type: 0 int, 1 float, 2 string. The read benchmarks rely on this
// pattern.
void fill(engine::SettingsStore& store, const std::vector<std::string>& names) {
  for (int i = 0; i < kKeys; ++i) {
    if (i % 3 == 0) store.setInt(names[i], i);
    if (i % 3 == 1) store.setFloat(names[i], i * 0.5f);
    if (i % 3 == 2) store.setString(names[i], "value " + std::to_string(i));
  }
}

// Declare it before the store that uses its path: locals are destroyed in reverse, so the store is
// gone before the directory is removed.
struct TempFile {
  fs::path dir;
  TempFile() {
    std::string tmpl = (fs::temp_directory_path() / "truckgame-bench-XXXXXX").string();
    // mkdtemp writes the final name into the string itself, so the directory is read from it
    // afterwards.
    if (!mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
  }
  ~TempFile() { fs::remove_all(dir); }
  std::string path() const { return (dir / "settings.db").string(); }
};

void BM_GetInt(benchmark::State& state) {
  auto names = keyNames();
  engine::SettingsStore store;
  fill(store, names);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(names[i], -1));
    // Steps of 3 from 0 stay on int keys, and 297 + 3 wraps to 0 because kKeys is a multiple of 3.
    i = (i + 3) % kKeys;  // int keys
  }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  auto names = keyNames();
  engine::SettingsStore store;
  fill(store, names);
  // Starting at 2 keeps to the string keys: 2, 5, up to 299, then 302 % 300 = 2.
  size_t i = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getString(names[i]));
    i = (i + 3) % kKeys;
  }
}
BENCHMARK(BM_GetString);

void BM_Flush100Changed(benchmark::State& state) {
  TempFile tmp;
  auto names = keyNames();
  engine::SettingsStore store(tmp.path());
  fill(store, names);
  // Writes out all 300 keys first, so the timed flushes have only the changed ones to deal with.
  store.flush();
  int32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    // The round number rises each time, so each key gets a value it did not hold before. Float and
    // string keys among the first 100 are set as ints too.
    for (int k = 0; k < kChanged; ++k) store.setInt(names[k], round);
    state.ResumeTiming();
    if (!store.flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_Flush100Changed)->Unit(benchmark::kMillisecond);

// The figure the game cares about, printed plainly: 200 flushes of 100
// changed keys each, median and worst.
void printFlushFigure() {
  TempFile tmp;
  auto names = keyNames();
  engine::SettingsStore store(tmp.path());
  fill(store, names);
  store.flush();
  std::vector<double> ms;
  for (int32_t round = 1; round <= 200; ++round) {
    for (int k = 0; k < kChanged; ++k) store.setInt(names[k], round);
    auto t0 = std::chrono::steady_clock::now();
    store.flush();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  // Of 200 sorted samples this is index 100, the upper middle one.
  double median = ms[ms.size() / 2];
  std::printf(
      "settings store: flush of %d changed keys (store of %d): median %.3f ms, worst %.3f ms, goal < 5 ms: %s\n",
      kChanged, kKeys, median, ms.back(), median < 5.0 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::setEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs after the library's benchmarks, whichever of them a filter selected.
  printFlushFigure();
  return 0;
}
