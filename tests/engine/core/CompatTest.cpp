// The printf and strtof stand-ins for the float conversions that the web
// build's library lacks write and read exactly what std::to_chars and
// std::from_chars do, over edge cases and a sweep of bit patterns.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/Compat.h"

namespace {

std::string byLibrary(float f) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
  return std::string(buf, res.ptr);
}

TEST(CompatFloatText, WritesWhatToCharsWrites) {
  // to_chars takes the shorter of plain and exponent form, and plain form on a tie. So 0.0001
  // becomes 1e-04, while 0.00012 stays as it is because 1.2e-04 is just as long. Many of these
  // values sit near such a change of form.
  const float cases[] = {1.f,
                         -1.f,
                         0.1f,
                         100.f,
                         1e6f,
                         1e7f,
                         123456790.f,
                         0.0001f,
                         0.00012f,
                         1e-5f,
                         3.14159f,
                         -2.5e-3f,
                         1e30f,
                         -7e22f,
                         16777216.f,
                         0.3f,
                         2000.f,
                         65504.f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         -0.f,
                         0.f};
  for (float f : cases) EXPECT_EQ(engine::floatTextByPrintf(f), byLibrary(f)) << "for " << byLibrary(f);
  // The fixed seed gives the same patterns on each run, so a failure can be repeated from the bits
  // it prints.
  std::mt19937 random(25);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t bits = random();
    const float f = engine::bitCast<float>(bits);
    // Skips infinities and NaNs, which random bit patterns also produce.
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(engine::floatTextByPrintf(f), byLibrary(f)) << "bits " << bits;
  }
}

TEST(CompatFloatText, ReadsWhatFromCharsReads) {
  const char* texts[] = {
      "1",  "-0.5", "1e10", "3.4028235e+38", "1.5E-3", "0",     "-0",     ".5",  "5.",    "inf", "-inf", "1e-40", "",
      " 1", "+1",   "1 ",   "0x10",          "-0x1p3", "1e999", "1e-999", "abc", "1.2.3", "--1", "1e",   "e5"};
  for (const char* text : texts) {
    // Both start at 7, a value none of the texts spells, so a write on refusal shows.
    float mine = 7, theirs = 7;
    const bool mineOk = engine::parseFloatTextByStrtof(text, mine);
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, theirs);
    // from_chars stops at the first character it cannot use and still reports success: "1.2.3"
    // reads as 1.2. Only an end pointer at the end of the text means that all of it was a number.
    const bool theirsOk = *text && ec == std::errc() && ptr == end;
    EXPECT_EQ(mineOk, theirsOk) << '"' << text << '"';
    if (mineOk && theirsOk) {
      // Compares bits because 0 and -0 are equal as floats.
      EXPECT_EQ(engine::bitCast<uint32_t>(mine), engine::bitCast<uint32_t>(theirs)) << text;
    }
    if (!mineOk) {
      EXPECT_EQ(mine, 7) << "a refused text changed the value: " << text;
    }
  }
}

}  // namespace
