// The headless script runner: taps and holds go through hit testing, and a
// failing expectation names its step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TestPaths.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
using nlohmann::json;

namespace {

// Records what the interface does to it. A tap is stored both as the "Taps" setting and as a
// numbered analytics event, so a script can check it either way, and the frame updates add up how
// long the gas is held.
class TapCounter : public Component {
 public:
  int taps = 0;
  float gasHeldFor = 0;
  bool gas = false;
  void Tap() {
    // Counting up before storing makes the first tap write 1 and log "tap_1".
    Prefs::setInt("Taps", ++taps);
    Analytics::logEvent("tap_" + std::to_string(taps));
  }
  void GasDown() { gas = true; }
  void GasUp() { gas = false; }
  void update() override {
    if (gas) gasHeldFor += Time::deltaTime();
  }
  static void reflect(Reflector<TapCounter>& r) {
    // A step such as {"tap": {"bound": "TapCounter.Tap"}} refers to a method by the name given
    // here.
    r.method("Tap", &TapCounter::Tap).method("GasDown", &TapCounter::GasDown).method("GasUp", &TapCounter::GasUp);
  }
};
REGISTER_COMPONENT(TapCounter)

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log and the settings are reached through static calls rather than through rt, so a new
    // runtime alone would not clear what an earlier test left in them.
    Log::clear();
    Log::setEcho(false);
    Prefs::reset();
    auto& sm = rt.system<SceneManager>();
    sm.setBuildList({"ScriptFixture"});
    std::string err;
    auto doc = Assets::readJson(std::string(TRUCKGAME_TEST_DATA) + "/fixtures/ScriptFixture.scene.json", err);
    ASSERT_TRUE(doc) << err;
    // The parsed document is handed over under the name used in the build list, before the load
    // asks for that name.
    sm.provideScene("ScriptFixture", *doc);
    ASSERT_NE(sm.loadSceneNow("ScriptFixture"), nullptr);
  }
  // Runs the script to its end (or a frame limit); returns the failure, empty on success.
  std::string run(const char* steps, int frames = 2000) {
    // Each call gets a new runner, but rt and its scene carry on, so several scripts in one test
    // act on the same counter.
    app::ScriptRunner runner;
    std::string err;
    EXPECT_TRUE(runner.loadJson(json::parse(steps), err)) << err;
    // The default of 2000 frames is about 33 seconds of game time, which keeps a script that never
    // ends from hanging the test.
    for (int i = 0; i < frames && !runner.finished() && !runner.failed(); ++i) {
      runner.beforeFrame(rt);
      // beforeFrame may itself end or fail the script, and then no further frame is simulated.
      if (runner.finished() || runner.failed()) break;
      rt.frame(1.0 / 60);
    }
    return runner.failure();
  }
  TapCounter& counter() { return *rt.find("Logic")->getComponent<TapCounter>(); }
  Runtime rt;
};

TEST_F(Scripts, TapsHoldsAndExpectationsPlayThroughTheInterface) {
  // Taps once by scene-qualified path and once by bound method, which together make the 2 that the
  // script expects.
  const std::string failure = run(R"([
    {"tap": "ScriptFixture:Canvas/Count"},
    {"tap": {"bound": "TapCounter.Tap"}},
    {"expect": {"key": "Taps", "int": 2}},
    {"hold": "Canvas/Gas", "seconds": 1.0},
    {"expect": {"active": "Canvas/Gas"}},
    {"wait": 0.5, "at": 2.0},
    {"expect": {"scene": "ScriptFixture"}}
  ])");
  EXPECT_EQ(failure, "");
  EXPECT_EQ(counter().taps, 2) << "each tap reaches the bound operation exactly once";
  // The tolerance is three frames of 1/60 s, since press and release can only fall on frame
  // boundaries.
  EXPECT_NEAR(counter().gasHeldFor, 1.0f, 0.05f);
  EXPECT_FALSE(counter().gas) << "the hold ends with a release";
  // The wait of 0.5 "at" 2.0 ends no earlier than 2.5 s; the tiny allowance covers rounding in the
  // summed frame times.
  EXPECT_GE(rt.clock().time, 2.5 - 1e-6);
}

TEST_F(Scripts, FailuresNameTheStepAndTheReason) {
  struct Case {
    const char* steps;
    const char* expected;
  };
  // The expected texts are fragments looked for anywhere in the failure. Steps are counted from 1,
  // and the space after "step 2" keeps a step 20 from matching.
  const Case cases[] = {
      {R"([{"tap": "Canvas/Count"}, {"expect": {"key": "Taps", "int": 5}}])", "step 2 "},
      {R"([{"tap": "Canvas/Under"}])", "did not reach \"Canvas/Under\""},
      {R"([{"tap": "Canvas/Nothing"}])", "no object \"Canvas/Nothing\""},
      {R"([{"where": "Canvas/Nothing"}])", "no object \"Canvas/Nothing\""},
      {R"([{"expect": {"inactive": "Canvas/Gas"}, "within": 0.5}])", "\"Canvas/Gas\" is active"},
      {R"([{"tap": {"bound": "TapCounter.Nope"}}])", "no visible, pressable widget calls TapCounter.Nope"},
  };
  for (const Case& c : cases) {
    const std::string failure = run(c.steps);
    EXPECT_NE(failure.find(c.expected), std::string::npos) << c.steps << " gave: " << failure;
  }
  // The counter lives through all the cases. Only the first one lands a tap, because the other
  // targets are covered, absent or bound to nothing.
  EXPECT_EQ(counter().taps, 1) << "the covered button was never pressed";
}

TEST_F(Scripts, WherePrintsTheObjectsWorldPose) {
  rt.find("Logic")->transform().setPosition({1.5f, 0, -2});
  // An empty failure shows only that the step ran; the pose itself goes to the log, with three
  // decimals.
  EXPECT_EQ(run(R"([{"where": "Logic"}])"), "");
  EXPECT_TRUE(Log::contains("script: Logic is at (1.500, 0.000, -2.000)"));
}

TEST_F(Scripts, ExpectationsCanWaitForWhatTheyWant) {
  // "within" gives the expectation up to a second to come true.
  const std::string failure = run(R"([
    {"hold": "Canvas/Gas", "seconds": 0.2},
    {"tap": "Canvas/Count"},
    {"expect": {"key": "Taps", "int": 1}, "within": 1}
  ])");
  EXPECT_EQ(failure, "");
}

TEST_F(Scripts, AnalyticsEventsAreExpectedInOrder) {
  // These are logged before any runner exists, so the expectations must also see events sent
  // before the script started.
  Analytics::logEvent("beginner1_start");
  Analytics::logEvent("clear_beginner1_1stattempt");
  Analytics::logEvent("clear_beginner1_overall");
  // The middle event is left out of the list: other events may lie between the expected ones.
  EXPECT_EQ(run(R"([{"expect": {"events": ["beginner1_start", "clear_beginner1_overall"]}}])"), "");
  // The same two names swapped must fail, because the one "beginner1_start" was sent first and
  // none follows the later event.
  const std::string failure = run(R"([{"expect": {"events": ["clear_beginner1_overall", "beginner1_start"]}}])");
  EXPECT_NE(failure.find("\"beginner1_start\" was not sent after \"clear_beginner1_overall\""), std::string::npos)
      << failure;

  // Events that come after the script has read them are seen too.
  EXPECT_EQ(run(R"([
    {"expect": {"event": "beginner1_start"}},
    {"tap": "Canvas/Count"},
    {"expect": {"events": ["beginner1_start", "tap_1"]}},
    {"tap": "Canvas/Count"},
    {"expect": {"event": "tap_2"}, "within": 1}
  ])"),
            "");
}

// The whole front end: a failing script exits non-zero with the step named.
TEST(ScriptCommandLine, AFailingExpectExitsNonZeroNamingTheStep) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "failing_script.json";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts.
  std::ofstream(script) << R"([{"wait": 0.1}, {"expect": {"key": "GameScore", "int": 1}}])";
  const std::string out = dir + "failing_script.out";
  // The program runs as a separate process because its exit code is under test; its error stream
  // goes to a file that is searched below.
  const std::string cmd = std::string(TRUCKGAME_BINARY) + " --headless --fast --assets " + TRUCKGAME_TEST_DATA +
                          "/fixtures/assets --data-dir " + dir + "failing-data --script " + script + " --report " +
                          dir + "failing_report.json 2>" + out;
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only after
  // a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  // 3 stands for a script that ran and failed, while a script refused on reading gives 2.
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("script failed: step 2 "), std::string::npos) << text;
  // The report has to be written even when the script fails.
  std::ifstream report(dir + "failing_report.json");
  ASSERT_TRUE(report.good());
  json r = json::parse(report);
  EXPECT_EQ(r["script"]["passed"], false);
  EXPECT_EQ(r["activeScene"], "Tiny");
}

// A step whose values have the wrong kind is refused when the script is read,
// naming the step, instead of stopping the run half way.
TEST_F(Scripts, WronglyTypedStepsAreRefusedNamingTheStepAndWhy) {
  struct Case {
    const char* step;
    const char* why;
  };
  // Values are not converted: "5" is refused where a number is needed, and 2.5 where a whole one
  // is. 4294967296 is 2^32, too large for any 32-bit integer.
  const Case cases[] = {
      {R"({"set": 5, "int": 1})", "\"set\" needs a key name"},
      {R"({"set": "GameScore", "int": 4294967296})", "32-bit integer"},
      {R"({"set": "GameScore", "int": "5"})", "\"set\" needs \"int\""},
      {R"({"load": 3})", "\"load\" needs a scene name"},
      {R"({"key": ["space"]})", "\"key\" needs a key name"},
      {R"({"tap": 12})", "\"tap\" needs an object path"},
      {R"({"tap": {"bound": 1}})", "\"tap\" needs an object path"},
      {R"({"move": "Logic"})", "\"move\" needs \"to\""},
      {R"({"where": 3})", "\"where\" needs an object path"},
      {R"({"move": "Logic", "to": false})", "\"to\" needs an object path"},
      {R"({"hold": "Canvas/Gas", "seconds": "2"})", "\"seconds\" needs a number"},
      {R"({"wait": "soon"})", "\"wait\" needs a number"},
      {R"({"wait": 1, "at": [1]})", "\"at\" needs a number"},
      {R"({"expect": 3})", "\"expect\" needs an object"},
      {R"({"expect": {"key": 1, "int": 2}})", "\"key\" needs a key name"},
      {R"({"expect": {"key": "A", "int": 2.5}})", "\"int\" needs a 32-bit integer"},
      {R"({"expect": {"key": "A", "string": 1}})", "\"string\" needs a text"},
      {R"({"expect": {"log": 5}})", "\"log\" needs a text"},
      {R"({"expect": {"active": null}})", "\"active\" needs a text"},
      {R"({"expect": {"text": "Canvas/Count", "equals": 3}})", "\"equals\" needs a text"},
      {R"({"expect": {"events": [1, 2]}})", "\"events\" needs a list of event names"},
      {R"({"expect": {"events": "a"}})", "\"events\" needs a list of event names"},
      {R"({"expect": {"scene": {}}})", "\"scene\" needs a text"},
      {R"({"expect": {"nothing": 1}})", "unknown expectation"},
  };
  for (const Case& c : cases) {
    app::ScriptRunner runner;
    std::string err;
    // The bad step is placed second, behind a valid wait, so the error has to count steps rather
    // than always name the first.
    EXPECT_FALSE(runner.loadJson(json::parse(std::string(R"([{"wait": 0}, )") + c.step + "]"), err)) << c.step;
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(err.rfind("step 2 ", 0), 0u) << c.step << " gave: " << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << c.step << " gave: " << err;
  }
  // Deep nesting (parsed without the file reader's limit) is refused, not walked.
  std::string deep = R"([{"say": )" + std::string(100000, '[') + std::string(100000, ']') + "}]";
  app::ScriptRunner runner;
  std::string err;
  // A recursive walk through 100000 nested lists could exhaust the stack, so loading has to stop
  // at a depth limit and report it.
  EXPECT_FALSE(runner.loadJson(json::parse(deep), err));
  EXPECT_NE(err.find("nested deeper than"), std::string::npos) << err;
}

// The front end: a bad script file exits with 2 and names the step.
TEST(ScriptCommandLine, ABadScriptExitsWithTwoNamingTheStep) {
  const std::string dir = ::testing::TempDir();
  struct Case {
    const char* text;
    const char* expected;
  };
  // The first script is valid JSON with a wrongly typed value. In the second, 1e999 is beyond the
  // range of a double (about 1.8e308), so parsing already fails and no step is named.
  const Case cases[] = {
      {R"([{"wait": 0.1}, {"set": "GameScore", "int": [1]}])", "step 2 "},
      {R"([{"wait": 1e999}])", "malformed JSON"},
  };
  for (const Case& c : cases) {
    const std::string script = dir + "bad_script.json";
    // Both cases use the same file names. The script is truncated here and the shell's redirection
    // empties the output file, so the text read below belongs to this case alone.
    std::ofstream(script, std::ios::trunc) << c.text;
    const std::string out = dir + "bad_script.out";
    const std::string cmd = std::string(TRUCKGAME_BINARY) + " --headless --fast --assets " + TRUCKGAME_TEST_DATA +
                            "/fixtures/assets --data-dir " + dir + "bad-data --script " + script + " 2>" + out;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.text;
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.text;
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
  }
}

}  // namespace
