#pragma once
// Dates of the daily reward: the texts "PlayDate" holds and the countdown.
//
// "PlayDate" is first written as "MM/dd/yyyy HH:mm:ss" (two-digit month and
// day, the year, the hour on the 24-hour clock, so that it reads back as the
// moment it was) and later in the device's general form, which here is
// "YYYY-MM-DD HH:MM:SS". The reader takes both, in local time, and the form
// earlier versions wrote at first start (the hour on the 12-hour clock with no
// marker, read as it stands); a trailing "AM" or "PM" is honoured when present.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace menu {

using TimePoint = std::chrono::system_clock::time_point;

std::string firstStartDateText(TimePoint moment);
std::string laterDateText(TimePoint moment);
std::optional<TimePoint> readPlayDate(std::string_view text);

// "h:m:s" of the remaining time, each part a plain decimal number without
// leading zeros; the hours are those within a day (0..23). Once the time has
// run out every part carries a minus sign ("-0:-0:-5").
std::string countdownText(std::chrono::milliseconds remaining);

}  // namespace menu
