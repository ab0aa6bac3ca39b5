/*
 * Splits a time in seconds into signed minutes, seconds and hundredths, then joins them with
 * colons for display.
 */
#include "game/missions/MissionTime.h"

#include <cmath>
#include <cstdlib>

namespace {

// One field of "00": a minus sign when negative, then at least two digits.
std::string twoDigits(int v) {
  // The sign is taken off first so that the padding counts digits alone: -5 becomes "5", "05",
  // then "-05". Longer values such as 100 are not cut.
  std::string digits = std::to_string(std::abs(v));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

}  // namespace

// 83.5 gives 83 whole seconds, so 1 minute and 23 seconds, and 8350 % 100 = 50 hundredths:
// "01:23:50". C++ remainders take the sign of the dividend, which keeps negative times negative in
// each field.
MissionTimeFields splitMissionTime(float remainingSeconds) {
  MissionTimeFields f;
  const int whole = static_cast<int>(std::trunc(remainingSeconds));
  f.minutes = whole / 60;
  f.seconds = whole % 60;
  f.fraction = static_cast<int>(std::trunc(remainingSeconds * 100.f)) % 100;
  return f;
}

std::string formatMissionTime(const MissionTimeFields& f) {
  return twoDigits(f.minutes) + ":" + twoDigits(f.seconds) + ":" + twoDigits(f.fraction);
}
