/*
 * Runs the settings command in-process on a temporary directory and checks its exit code, its
 * output text and the file it leaves. The run helper passes the arguments and the directory, so
 * what a set stores has to come back through a later get or dump, or through a SettingsStore
 * opened on the same file. The tests expect code 0 for success, 1 for an absent key or a damaged
 * file and 2 with a usage text for bad arguments.
 */
#include "engine/store/SettingsCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/TempDir.h"

namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

class SettingsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setEcho(false); }
  // The echo switch is global to Log, so it is turned back on for the tests that follow in the
  // same process.
  void TearDown() override { engine::Log::setEcho(true); }

  // Fresh streams for each call, so out and err hold the text of this one run.
  Result run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = engine::runSettingsCommand(args, dir.path().string(), out, err);
    return {code, out.str(), err.str()};
  }
  std::string file() const { return engine::settingsPathFor(dir.path().string()); }

  testing_support::TempDir dir;
};

TEST_F(SettingsCommandTest, SetThenGetEachType) {
  struct Case {
    const char* type;
    const char* value;
    const char* printed;
  };
  // The cases share one key, so each set also replaces a value, sometimes of another type. "1e-3"
  // comes back as "0.001": the number is printed, not the text as typed.
  const Case cases[] = {
      {"int", "2000", "2000"},
      {"int", "-2147483648", "-2147483648"},
      {"float", "0.5", "0.5"},
      {"float", "1e-3", "0.001"},
      {"string", "True", "True"},
      {"string", "", ""},
      {"string", "two words", "two words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    Result set = run({"set", "Some Key", c.type, c.value});
    // Stops here on failure, since the get below would read the value of the case before.
    ASSERT_EQ(set.code, 0) << set.err;
    Result get = run({"get", "Some Key"});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, std::string(c.printed) + "\n");
  }
  // The value went to the file with its type.
  EXPECT_EQ(engine::SettingsStore(file()).getString("Some Key", "?"), "two words");
}

TEST_F(SettingsCommandTest, DumpListsEveryKeySortedOnePerLine) {
  {
    // The block ends the store before the dump runs; its destructor writes the pending changes.
    engine::SettingsStore store(file());
    store.setString("b", "line\none\ttab");
    store.setInt("a", 3);
    store.setFloat("Sound", 0.25f);
    store.setString("c", "");
  }
  Result r = run({"dump"});
  EXPECT_EQ(r.code, 0);
  // Order is by byte, so "Sound" with its capital comes before "a". Newline and tab inside a value
  // are printed as \n and \t, which keeps one line per key and three fields per line; the empty
  // string leaves nothing after the second tab.
  EXPECT_EQ(r.out, "Sound\tfloat\t0.25\na\tint\t3\nb\tstring\tline\\none\\ttab\nc\tstring\t\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(SettingsCommandTest, RemoveDeletesAKey) {
  ASSERT_EQ(run({"set", "k", "int", "1"}).code, 0);
  EXPECT_EQ(run({"remove", "k"}).code, 0);
  EXPECT_EQ(run({"get", "k"}).code, 1);
  EXPECT_EQ(run({"remove", "k"}).code, 1);
}

TEST_F(SettingsCommandTest, AbsentKeyAndMissingFile) {
  // Reading creates nothing.
  EXPECT_EQ(run({"dump"}).code, 0);
  Result get = run({"get", "GameScore"});
  EXPECT_EQ(get.code, 1);
  EXPECT_NE(get.err.find("GameScore"), std::string::npos);
  EXPECT_EQ(get.out, "");
  // Checked before the first set below, which does create the file.
  EXPECT_FALSE(std::filesystem::exists(file()));

  ASSERT_EQ(run({"settings", "set", "x", "int", "1"}).code, 0);  // leading word accepted
  EXPECT_EQ(run({"get", "GameScore"}).code, 1);
}

TEST_F(SettingsCommandTest, BadArgumentsPrintUsageAndChangeNothing) {
  ASSERT_EQ(run({"set", "k", "int", "7"}).code, 0);
  // 2147483648 is one more than the largest int, and 1e99 is far above the largest float, about
  // 3.4e38.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"settings"},
      {"bogus"},
      {"dump", "extra"},
      {"get"},
      {"get", "k", "extra"},
      {"set", "k", "int"},
      {"set", "k", "double", "1"},
      {"set", "k", "int", "12x"},
      {"set", "k", "int", "1.5"},
      {"set", "k", "int", ""},
      {"set", "k", "int", "2147483648"},
      {"set", "k", "float", "abc"},
      {"set", "k", "float", "nan"},
      {"set", "k", "float", "inf"},
      {"set", "k", "float", "1e99"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    Result r = run(args);
    EXPECT_EQ(r.code, 2) << joined;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << joined;
  }
  // The set cases above all aim at "k", so the old 7 shows that none of them wrote before being
  // refused.
  EXPECT_EQ(run({"dump"}).out, "k\tint\t7\n");
}

TEST_F(SettingsCommandTest, ReadCommandsOnlyReadEvenADamagedFile) {
  ASSERT_EQ(run({"set", "GameScore", "int", "7"}).code, 0);
  {
    std::ofstream f(file(), std::ios::binary | std::ios::trunc);
    f << "not a settings file at all";
  }
  // Sorted because a directory is walked in no fixed order.
  const auto listing = [&] {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken after the damage, so it counts whatever the set and the overwrite left in the folder.
  const auto before = listing();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"dump"}, {"get", "GameScore"}}) {
    Result r = run(args);
    EXPECT_EQ(r.code, 1) << args[0];
    EXPECT_NE(r.err.find("left as it is"), std::string::npos) << r.err;
    EXPECT_EQ(listing(), before) << args[0] << " must neither move nor create a file";
  }
  std::ifstream in(file(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a settings file at all");
}

}  // namespace
