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
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

bool parseFloatText(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

#else

namespace {

bool readsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }

}  // namespace

std::string floatText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.f) return std::signbit(value) ? "-0" : "0";
  char sci[64], fixed[96];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    if (!readsBack(sci, value) && digits < 9) continue;
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    const int decimals = std::max(0, digits - 1 - exponent);
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
  }
  return sci;
}

bool parseFloatText(std::string_view text, float& value) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  std::string s(text);
  const std::string_view digits = s[0] == '-' ? std::string_view(s).substr(1) : std::string_view(s);
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

#endif

}  // namespace engine
