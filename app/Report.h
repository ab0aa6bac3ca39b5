#pragma once
// The JSON report of a headless run.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace app {

struct RunSummary {
  size_t stepsDone = 0;
  size_t stepsTotal = 0;
  std::string failure;
  double startMs = 0;  // from entering main() to the first frame
  double loopMs = 0;   // the frames themselves
};

// The clock a run's start is measured from: main() calls it first thing.
void markProcessStart();
double msSinceProcessStart();

nlohmann::json buildReport(engine::Runtime& rt, const RunSummary& run);
bool writeReport(const std::string& path, const nlohmann::json& report, std::string& error);

// Other parts of the front end add sections (ads, analytics, notifications...).
void addReportSection(std::string name, std::function<nlohmann::json()> build);

}  // namespace app
