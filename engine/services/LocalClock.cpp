/*
 * Supplies the current moment, either from the system clock or from a set moment that keeps
 * running, and converts between moments and local date text. Setting from text parses it, checks
 * the fields, then stores the moment together with a steady clock reading; now() adds the time
 * passed since that reading. The other readers of the current time go through now(), so a set
 * clock reaches them too.
 */
#include "engine/services/LocalClock.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// An empty base means the system clock is in use. setAt has meaning only while base holds a value,
// so reset clears base alone.
struct ClockState {
  std::optional<LocalClock::TimePoint> base;
  std::chrono::steady_clock::time_point setAt;
};

ClockState& clockState() {
  static ClockState s;
  return s;
}

ENGINE_RESET_STATIC(LocalClock::reset());

}  // namespace

LocalClock::TimePoint LocalClock::now() {
  const ClockState& s = clockState();
  if (!s.base) return std::chrono::system_clock::now();
  const auto elapsed = std::chrono::steady_clock::now() - s.setAt;
  return *s.base + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

int64_t LocalClock::nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

std::tm LocalClock::localNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

void LocalClock::set(TimePoint moment) {
  clockState().base = moment;
  clockState().setAt = std::chrono::steady_clock::now();
}

bool LocalClock::set(std::string_view text) {
  auto moment = parseLocal(text);
  if (!moment) {
    Log::error("Clock: \"" + std::string(text) + "\" is not a local time (YYYY-MM-DD HH:MM:SS, years " +
               std::to_string(kEarliestYear) + " to " + std::to_string(kLatestYear) + ")");
    return false;
  }
  set(*moment);
  return true;
}

bool LocalClock::isSet() { return clockState().base.has_value(); }
void LocalClock::reset() { clockState().base.reset(); }

std::optional<LocalClock::TimePoint> LocalClock::parseLocal(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  std::string s(text);
  int y, mo, d, h, mi, se;
  char sep;
  int used = 0;
  // %n is not among the 7 counted conversions; it reports how far the scan got. "2024-3-1
  // 1:2:3xxxxx" has 19 characters and fills all 7 fields, but stops at 14 and is refused.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &se, &used) != 7 || used != 19 ||
      (sep != ' ' && sep != 'T'))
    return std::nullopt;
  return fromLocalFields(y, mo, d, h, mi, se);
}

std::optional<LocalClock::TimePoint> LocalClock::fromLocalFields(int y, int mo, int d, int h, int mi, int se) {
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59 || h < 0 || mi < 0 || se < 0 ||
      y < kEarliestYear || y > kLatestYear)
    return std::nullopt;
  // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. The -1 in
  // tm_isdst makes mktime work out daylight saving for that date.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime normalises impossible days (31 April becomes 1 May): refuse those.
  if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::string LocalClock::formatLocal(TimePoint moment) { return format(moment, "%Y-%m-%d %H:%M:%S"); }

std::string LocalClock::format(TimePoint moment, const char* pattern) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, pattern, &tm);
  return buf;
}

}  // namespace engine
