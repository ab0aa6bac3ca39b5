// Analytics events: kept in order with the local time, in the record file of
// the data directory, and exported as JSON lines.
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/LocalClock.h"
#include "engine/services/LocalRecords.h"
#include "tests/engine/services/ServicesTempDir.h"

namespace {

using namespace engine;

// Logs analytics events, reads them back in order and exports them through runAnalyticsCommand.
// Each Runtime scope stands for one run of the game: its events stay in memory until
// LocalRecords::open ties them to a data directory, where a later run adds to them. exportCommand
// runs the command on that directory and packs the exit code and both output streams into this
// struct, and jsonLines turns the output back into objects to compare.
struct Result {
  int code;
  std::string out;
  std::string err;
};

Result exportCommand(const std::vector<std::string>& args, const std::string& dir) {
  std::ostringstream out, err;
  const int code = runAnalyticsCommand(args, dir, out, err);
  return {code, out.str(), err.str()};
}

// parse throws on a line that isn't complete JSON, a blank one included, so an event spread over
// several lines would fail the test.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
  // gtest builds a new fixture for each test, so no two tests share this object.
  services_test::TempDir dir;
};

TEST_F(AnalyticsTest, EventsKeepTheirOrderAndTheLocalTime) {
  Runtime rt;
  LocalClock::set("2024-03-01 23:59:50");
  // Read after the clock is set, so that the bounds below are measured on the same clock as the
  // events.
  const int64_t before = LocalClock::nowMs();
  for (const char* name : {"clear_beginner1_overall", "menu_start", "clear_beginner1_overall"})
    Analytics::logEvent(name);
  const auto events = Analytics::events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "clear_beginner1_overall");
  EXPECT_EQ(events[1].name, "menu_start");
  EXPECT_EQ(events[2].name, "clear_beginner1_overall");
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_GE(events[i].atMs, before);
    EXPECT_LT(events[i].atMs, before + 5000);
    // The first event has nothing before it to compare with. Sequence numbers must rise strictly,
    // while times may be equal because several events can fall in one millisecond.
    if (i) {
      EXPECT_GT(events[i].seq, events[i - 1].seq);
      EXPECT_GE(events[i].atMs, events[i - 1].atMs);
    }
  }
  // An empty name is refused before anything is stored, so the count stays at 3.
  EXPECT_THROW(Analytics::logEvent(""), std::invalid_argument);
  EXPECT_EQ(Analytics::events().size(), 3u);
}

TEST_F(AnalyticsTest, EachRunStartsWithNoEventsUntilItOpensItsDataDirectory) {
  {
    Runtime rt;
    Analytics::logEvent("in_memory_only");
  }
  Runtime rt;
  EXPECT_TRUE(Analytics::events().empty()) << "records of a run without a file must not leak into the next";
  EXPECT_FALSE(LocalRecords::persistent());
}

TEST_F(AnalyticsTest, ExportPrintsOneJsonObjectALineFromTheFileOfTheDataDirectory) {
  {
    Runtime rt;
    ASSERT_TRUE(LocalRecords::open(dir.str()));
    LocalClock::set("2024-03-01 10:00:00");
    Analytics::logEvent("first");
    Analytics::logEvent("with \"quotes\" and ünïcode");
  }
  {
    Runtime rt;  // a later run adds to the same file
    ASSERT_TRUE(LocalRecords::open(dir.str()));
    Analytics::logEvent("third");
    // Two events read from the file plus the one just logged.
    EXPECT_EQ(Analytics::events().size(), 3u);
  }
  // Runs with no Runtime alive, so everything it prints has to come from the directory. The
  // leading "analytics" is optional: the next test passes "export" alone.
  const Result r = exportCommand({"analytics", "export"}, dir.str());
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = jsonLines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].at("name"), "first");
  EXPECT_EQ(lines[0].at("seq"), 1);
  // The first 19 characters cover the date and time down to the second. What follows isn't
  // compared.
  EXPECT_EQ(lines[0].at("time").get<std::string>().substr(0, 19), "2024-03-01 10:00:00");
  EXPECT_TRUE(lines[0].at("atMs").is_number_integer());
  EXPECT_EQ(lines[1].at("name"), "with \"quotes\" and ünïcode");
  EXPECT_EQ(lines[2].at("name"), "third");
}

TEST_F(AnalyticsTest, ExportOfAnEmptyDirectoryPrintsNothingAndBadUsageSaysHow) {
  const Result empty = exportCommand({"export"}, dir.str());
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out, "");
  // No word, an unknown word and one word too many all end with code 2 and the usage line, unlike
  // an empty export, which succeeds.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"list"}, {"export", "extra"}}) {
    const Result bad = exportCommand(args, dir.str());
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("usage: truckgame analytics export"), std::string::npos);
  }
}

// The braces end the temporary stream's scope, so the text is written out and the file closed
// before open() reads it.
TEST_F(AnalyticsTest, AFileThatIsNotARecordDatabaseIsMovedAsideAndTheRunGoesOn) {
  { std::ofstream(dir.file("records.db")) << "not a database at all, just some text that is long enough"; }
  Runtime rt;
  EXPECT_TRUE(LocalRecords::open(dir.str()));
  Analytics::logEvent("after_recovery");
  EXPECT_EQ(Analytics::events().size(), 1u);
  bool movedAside = false;
  // rfind with position 0 can match only at the start of the name, so this looks for a prefix
  // whatever suffix follows it.
  for (const auto& e : std::filesystem::directory_iterator(dir.str()))
    movedAside |= e.path().filename().string().rfind("records.db.bad-", 0) == 0;
  EXPECT_TRUE(movedAside);
  EXPECT_TRUE(Log::containsError("is not a record database"));
}

}  // namespace
