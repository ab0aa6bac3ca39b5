#pragma once
// The device's short vibration. On the desktop an open gamepad rumbles;
// without one a line is logged. Every call is recorded.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct VibrationRecord {
  double realtime = 0;  // engine real time of the call (0 outside a runtime)
  int durationMs = 0;
  bool rumbled = false;  // a gamepad took it
};

class Vibration {
 public:
  static constexpr int kDefaultMs = 400;
  static void vibrate(int durationMs = kDefaultMs);

  static const std::vector<VibrationRecord>& record();
  static nlohmann::json toJson();
  static void reset();
};

}  // namespace engine
