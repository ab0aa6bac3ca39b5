#pragma once
// The analytics SDK: named events without parameters, kept in order with the
// local time they happened at, in the local record database (LocalRecords).
//
// `truckgame analytics export` prints them as JSON lines, oldest first:
//   {"seq":1,"atMs":1709333990000,"time":"2024-03-01 23:59:50.000","name":"clear_beginner1_overall"}
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct AnalyticsEvent {
  int64_t seq = 0;   // 1, 2, ... in the order logged
  int64_t atMs = 0;  // local clock, ms since 1970-01-01 UTC
  std::string name;
};

class Analytics {
 public:
  // Records one event. An empty name is a caller's mistake and throws
  // std::invalid_argument, as an SDK rejects it; a failed write is logged and
  // the game goes on.
  static void logEvent(std::string_view name);
  static std::vector<AnalyticsEvent> events();
  // Counts the logEvent calls of this process: a reader keeping a copy of
  // events() reads again when it (or LocalRecords::generation()) changes.
  static uint64_t logCount();
  static nlohmann::json toJson(const AnalyticsEvent& event);
};

// `truckgame analytics export`. args are the words after "analytics" (a leading
// "analytics" is skipped too). Exit code 0 done, 1 unreadable file, 2 bad usage.
int runAnalyticsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                        std::ostream& err);

}  // namespace engine
