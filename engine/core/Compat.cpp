/*
 * Turns floats into their shortest exact text and back, with the standard conversions where the
 * library has them and with printf and strtof elsewhere. The feature-test macro decides which body
 * floatText and parseFloatText get. The printf and strtof pair is compiled in both cases and is
 * meant to give the same answers, so a change to its rules has to keep to what to_chars and
 * from_chars do.
 */
#include "engine/core/Compat.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

// libstdc++ has the floating-point conversions (and says so); libc++ 13 has not.
#if defined(__cpp_lib_to_chars)

std::string floatText(float value) {
  char buf[64];
  // to_chars writes no terminating null, so the string is cut at the end pointer it returns.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

bool parseFloatText(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

#else

std::string floatText(float value) { return floatTextByPrintf(value); }
bool parseFloatText(std::string_view text, float& value) { return parseFloatTextByStrtof(text, value); }

#endif

namespace {

bool readsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }

}  // namespace

std::string floatTextByPrintf(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.f) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the same float.
  char sci[64];
  int count = 1;
  // Tries 1 to 8 digits; 9 are enough for any float, so that count needs no check.
  for (; count < 9; ++count) {
    std::snprintf(sci, sizeof sci, "%.*e", count - 1, static_cast<double>(value));
    if (readsBack(sci, value)) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", count - 1, static_cast<double>(value));
  const char* e = std::strchr(sci, 'e');
  const int exponent = std::atoi(e + 1);
  std::string digits;
  for (const char* c = sci; c != e; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  // The same digits written out without an exponent.
  std::string fixed = value < 0 ? "-" : "";
  const int n = static_cast<int>(digits.size());
  // 1500 has digits "15" and exponent 3, so it lands here. printf writes the sign itself, hence
  // fixed is replaced, not appended to.
  if (exponent >= n - 1) {  // a whole number: its exact digits, as to_chars writes them
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed +=
        digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  } else {
    // 0.05 has digit "5" and exponent -2: one zero after the point, then the digit.
    fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return fixed.size() <= std::strlen(sci) ? fixed : std::string(sci);
}

bool parseFloatTextByStrtof(std::string_view text, float& value) {
  // strtof would skip leading spaces and accept a plus sign; from_chars does neither.
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  std::string s(text);
  const std::string_view digits = s[0] == '-' ? std::string_view(s).substr(1) : std::string_view(s);
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  // ERANGE alone is no reason to refuse: strtof may also set it for a subnormal result, which is a
  // valid float.
  if (errno == ERANGE && (std::isinf(v) || v == 0.f)) return false;  // too large or too small to be a float
  value = v;
  return true;
}

}  // namespace engine
