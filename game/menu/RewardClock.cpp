/*
 * Writes and reads the saved start of a reward day and formats the countdown. Two text forms are
 * in use, one for the first start and one for later days, and readPlayDate() tells them apart by
 * the slash, so the later form must not contain one.
 */
#include "game/menu/RewardClock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/Compiler.h"
#include "engine/services/LocalClock.h"

namespace menu {
namespace {

// "M/d/y h:m:s", optionally followed by AM or PM.
std::optional<TimePoint> readSlashForm(std::string_view text) {
  const std::string s(text);
  int month, day, year, hour, minute, second, used = 0;
  // %n stores how many characters were read but does not count as a field, hence 6 and not 7.
  if (std::sscanf(s.c_str(), "%2d/%2d/%6d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second, &used) != 6)
    return std::nullopt;
  std::string rest = s.substr(static_cast<size_t>(used));
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (!rest.empty()) {
    if (rest.size() != 2 || std::toupper(static_cast<unsigned char>(rest[1])) != 'M') return std::nullopt;
    const char half = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    // Only a marked hour is held to 1 to 12.
    if ((half != 'A' && half != 'P') || hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour = hour % 12 + (half == 'P' ? 12 : 0);
  }
  if (year < 1) return std::nullopt;
  return engine::LocalClock::fromLocalFields(year, month, day, hour, minute, second);
}

TRUCKGAME_GCC12_STRING_APPEND_BEGIN
std::string part(long long value, bool negative) { return (negative ? "-" : "") + std::to_string(value); }
TRUCKGAME_GCC12_STRING_APPEND_END

}  // namespace

// The first-start form on the 24-hour clock: an hour without a morning or
// afternoon marker must read back as the hour it was.
std::string firstStartDateText(TimePoint moment) { return engine::LocalClock::format(moment, "%m/%d/%Y %H:%M:%S"); }

std::string laterDateText(TimePoint moment) { return engine::LocalClock::formatLocal(moment); }

std::optional<TimePoint> readPlayDate(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return readSlashForm(text);
  return engine::LocalClock::parseLocal(text);
}

std::string countdownText(std::chrono::milliseconds remaining) {
  const bool negative = remaining.count() < 0;
  const long long total = (negative ? -remaining.count() : remaining.count()) / 1000;  // whole seconds
  // Hours wrap at a day, so exactly 24 hours prints 0:0:0.
  const long long hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  // Each part carries the sign and none is padded: -3725000 ms prints -1:-2:-5.
  return part(hours, negative) + ":" + part(minutes, negative) + ":" + part(seconds, negative);
}

}  // namespace menu
