#include "game/menu/RewardClock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/services/LocalClock.h"

namespace menu {
namespace {

std::string format(TimePoint moment, const char* pattern) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[48];
  std::strftime(buf, sizeof buf, pattern, &tm);
  return buf;
}

std::optional<TimePoint> localMoment(int year, int month, int day, int hour, int minute, int second) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || year < 1)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  // mktime moves impossible days on (31 April becomes 1 May): refuse those.
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

// "M/d/y h:m:s", optionally followed by AM or PM.
std::optional<TimePoint> readSlashForm(std::string_view text) {
  const std::string s(text);
  int month, day, year, hour, minute, second, used = 0;
  if (std::sscanf(s.c_str(), "%2d/%2d/%6d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second, &used) != 6)
    return std::nullopt;
  std::string rest = s.substr(static_cast<size_t>(used));
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (!rest.empty()) {
    if (rest.size() != 2 || std::toupper(static_cast<unsigned char>(rest[1])) != 'M') return std::nullopt;
    const char half = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    if ((half != 'A' && half != 'P') || hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (half == 'P' ? 12 : 0);
  }
  return localMoment(year, month, day, hour, minute, second);
}

std::string part(long long value, bool negative) { return (negative ? "-" : "") + std::to_string(value); }

}  // namespace

std::string firstStartDateText(TimePoint moment) { return format(moment, "%m/%d/%Y %I:%M:%S"); }

std::string laterDateText(TimePoint moment) { return engine::LocalClock::formatLocal(moment); }

std::optional<TimePoint> readPlayDate(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return readSlashForm(text);
  return engine::LocalClock::parseLocal(text);
}

std::string countdownText(std::chrono::milliseconds remaining) {
  const bool negative = remaining.count() < 0;
  const long long total = (negative ? -remaining.count() : remaining.count()) / 1000;  // whole seconds
  const long long hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  return part(hours, negative) + ":" + part(minutes, negative) + ":" + part(seconds, negative);
}

}  // namespace menu
