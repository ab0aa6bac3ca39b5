#pragma once
// The device's local date and time, as the daily reward and the notification
// schedule read it. It is the system clock unless set (--now, tests); once
// set it runs on from the set moment with real (monotonic) time, so a run
// started at "2024-03-01 23:59:50" sees midnight ten seconds later. The
// setting is forgotten whenever a Runtime is made or torn down.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint now();
  // Milliseconds since 1970-01-01 00:00 UTC.
  static int64_t nowMs();
  // The current moment broken down in the local time zone.
  static std::tm localNow();

  static void set(TimePoint moment);
  // "YYYY-MM-DD HH:MM:SS" (or with a "T"), read in the local time zone.
  // False (logged, nothing changed) when the text is not such a moment.
  static bool set(std::string_view localText);
  static bool isSet();
  static void reset();

  static std::optional<TimePoint> parseLocal(std::string_view text);
  // "YYYY-MM-DD HH:MM:SS" in the local time zone.
  static std::string formatLocal(TimePoint moment);
  // Moments are kept in nanoseconds, which reach from 1677 to 2262; any two
  // accepted years lie less than that span apart, so the difference of two
  // moments (the reward day's age) cannot overflow either.
  static constexpr int kEarliestYear = 1900;
  static constexpr int kLatestYear = 2150;
  // A local moment from its fields; nothing for impossible ones (31 April,
  // 25:00) and for years outside kEarliestYear..kLatestYear.
  static std::optional<TimePoint> fromLocalFields(int year, int month, int day, int hour, int minute, int second);
  // The moment in the local time zone, written with a strftime pattern.
  static std::string format(TimePoint moment, const char* pattern);
};

}  // namespace engine
