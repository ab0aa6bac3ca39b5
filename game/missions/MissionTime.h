#pragma once
// The mission clock as the heads-up display shows it: minutes, seconds and
// hundredths, "{0:00}:{1:00}:{2:00}". Every field keeps the sign of the time,
// so a clock run below zero reads "00:-05:-25"; each field shows at least two
// digits after its sign.
#include <string>

struct MissionTimeFields {
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;  // hundredths
  bool operator==(const MissionTimeFields&) const = default;
};

// Whole seconds truncated toward zero; minutes = s / 60, seconds = s mod 60;
// fraction = (time x 100, truncated) mod 100.
MissionTimeFields splitMissionTime(float remainingSeconds);
std::string formatMissionTime(const MissionTimeFields& f);
inline std::string formatMissionTime(float remainingSeconds) {
  return formatMissionTime(splitMissionTime(remainingSeconds));
}
