// The console collapses a line that keeps coming back into one count.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class ThrowsEveryFrame : public Component {
 public:
  void update() override { throw std::runtime_error("the wheel is gone"); }
};

class LogRepeats : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
  }
  // Echo is a setting of the whole process, so it is turned back on for the tests that follow.
  void TearDown() override { Log::setEcho(true); }
  static size_t linesWith(const std::string& text) {
    size_t n = 0;
    for (const auto& l : Log::lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(LogRepeats, AComponentThrowingEveryFrameLeavesOneLineAndItsCount) {
  Runtime rt;
  rt.createObject("Wheel")->addComponent<ThrowsEveryFrame>();
  rt.createObject("Other")->addComponent<ThrowsEveryFrame>();  // two lines taking turns still collapse
  // Each component throws 300 times: the first writes its line and the other 299 are only counted.
  rt.runFrames(300);
  EXPECT_EQ(linesWith("the wheel is gone (ThrowsEveryFrame.update on 'Wheel')"), 1u);
  EXPECT_EQ(linesWith("the wheel is gone (ThrowsEveryFrame.update on 'Other')"), 1u);
  Log::flushRepeats();
  EXPECT_TRUE(Log::containsError("on 'Wheel') \u2026 repeated 299 times"));
  EXPECT_TRUE(Log::containsError("on 'Other') \u2026 repeated 299 times"));
  Log::flushRepeats();
  // Two lines and their two counts. The second flush finds nothing new to report, so the total
  // stays at four.
  EXPECT_EQ(Log::lines().size(), 4u) << "a count is given once";
}

TEST_F(LogRepeats, CountsComeOutWhenTheLineFallsBehindAndEveryThousand) {
  Log::error("flood");
  // The second "flood" is the one repeat that the message below reports, with "time" in the
  // singular.
  Log::error("flood");
  for (int i = 0; i < 8; ++i) Log::info("line " + std::to_string(i));  // pushes "flood" out of the recent lines
  EXPECT_TRUE(Log::containsError("flood \u2026 repeated 1 time"));
  Log::clear();
  // The first call writes the line and 2499 repeats follow. Counts come out at 1000 and 2000, and
  // the last 499 are still pending when the lines are counted.
  for (int i = 0; i < 2500; ++i) Log::error("storm");
  EXPECT_EQ(linesWith("storm"), 3u);  // the line, and a count at each thousand repeats
  EXPECT_TRUE(Log::contains("storm \u2026 repeated 1000 times"));
  Log::info("calm");
  Log::info("calm");
  EXPECT_EQ(linesWith("calm"), 1u);
  Log::clear();
  Log::info("calm");
  // clear must also forget which lines were seen lately; otherwise this "calm" would be held back
  // as a repeat and the count would be 0.
  EXPECT_EQ(linesWith("calm"), 1u) << "after clearing, a line is new again";
}

}  // namespace
