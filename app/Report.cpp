/*
 * Collects the state of a run into one JSON object and writes it to a file. Fixed fields come from
 * the runtime, the settings store, the run summary and the frame figures; then the builders
 * registered through addReportSection are called, and the log goes in last. The section list and
 * the start time live in function-local statics. Sections must be registered before buildReport is
 * called, and the start marked before it is measured.
 */
#include "app/Report.h"

#include <chrono>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Quality.h"
#include "engine/store/SettingsStore.h"

namespace app {
using nlohmann::json;

namespace {
// Made on first use, so a section can be registered at any moment, even while other statics are
// being set up.
std::vector<std::pair<std::string, std::function<json()>>>& sections() {
  static std::vector<std::pair<std::string, std::function<json()>>> s;
  return s;
}
// The stats readout's figures over the whole run (milliseconds). A headless
// run draws nothing, so its draw calls and triangles read 0.
json statsReport() {
  engine::FrameStats* stats = engine::FrameStats::find();
  // Without a FrameStats system the report shows null for the stats.
  if (!stats) return nullptr;
  const engine::FrameStats::Summary s = stats->summary();
  const engine::FrameFigures last = stats->figures();
  return {{"frames", s.frames},
          {"frameMs", {{"last", last.lastMs}, {"median", s.medianMs}, {"worst", s.worstMs}}},
          {"physicsMs", {{"last", last.physicsMs}, {"median", s.physicsMedianMs}}},
          {"logicMs", {{"last", last.logicMs}, {"median", s.logicMedianMs}}},
          {"renderMs", {{"last", last.renderMs}, {"median", s.renderMedianMs}}},
          {"quality", engine::Quality::level()},
          {"drawCalls", last.drawCalls},
          {"triangles", last.triangles}};
}

}  // namespace

namespace {
// The initial value is the time of the first call. Had markProcessStart not run before, the first
// measurement would start its own clock and read close to 0.
std::chrono::steady_clock::time_point& processStart() {
  static std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
  return t;
}
}  // namespace

void markProcessStart() { processStart() = std::chrono::steady_clock::now(); }
double msSinceProcessStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart()).count();
}

void addReportSection(std::string name, std::function<json()> build) {
  // A name that is already there gets the new builder in its old place, so registering twice does
  // not build a section twice.
  for (auto& s : sections())
    if (s.first == name) {
      s.second = std::move(build);
      return;
    }
  sections().emplace_back(std::move(name), std::move(build));
}

json buildReport(engine::Runtime& rt, const RunSummary& run) {
  json r;
  engine::Scene* active = rt.activeScene();
  r["activeScene"] = active ? json(active->name) : json(nullptr);
  r["buildIndex"] = active ? active->buildIndex : -1;
  json loaded = json::array();
  for (auto& s : rt.scenes()) loaded.push_back(s->name);
  r["scenes"] = loaded;
  r["frames"] = rt.clock().frameCount;
  r["gameTime"] = rt.clock().time;
  r["timeScale"] = rt.clock().timeScale;

  json settings = json::object();
  for (const auto& e : engine::Prefs::store().entries()) {
    // The visitor stores the alternative the entry holds, so a number stays a number and a text
    // stays a text in the JSON.
    std::visit([&](const auto& v) { settings[e.key] = v; }, e.value);
  }
  r["settings"] = settings;

  json script;
  script["stepsDone"] = run.stepsDone;
  script["steps"] = run.stepsTotal;
  // A run without a script has no failure either, so it reads as passed with 0 steps.
  script["passed"] = run.failure.empty();
  if (!run.failure.empty()) script["failure"] = run.failure;
  r["script"] = script;
  r["stats"] = statsReport();
  // Wall time of the run's parts: what the process did before its first frame,
  // and the frames (the rest, after the last frame, is writing this and closing).
  r["timing"] = {{"startMs", run.startMs}, {"loopMs", run.loopMs}};

  for (auto& [name, build] : sections()) {
    // A builder that throws costs only its own section, which then holds the reason as text. A
    // section named like a field set above replaces that field.
    try {
      r[name] = build();
    } catch (const std::exception& e) {
      r[name] = std::string("unavailable: ") + e.what();
    }
  }

  // Read after the sections, so lines logged while they were built are included.
  json log = json::array();
  for (const auto& l : engine::Log::lines())
    log.push_back(json{{"level", l.level == engine::LogLevel::Error ? "error" : "normal"}, {"text", l.text}});
  r["log"] = log;
  return r;
}

bool writeReport(const std::string& path, const json& report, std::string& error) {
  // An earlier report at this path is replaced, not added to.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the report to " + path;
    return false;
  }
  out << report.dump(2) << "\n";
  if (!out) {
    error = "writing the report to " + path + " failed";
    return false;
  }
  return true;
}

}  // namespace app
