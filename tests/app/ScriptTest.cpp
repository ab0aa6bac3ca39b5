// The headless script runner: taps and holds go through hit testing, and a
// failing expectation names its step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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

class TapCounter : public Component {
 public:
  int taps = 0;
  float gasHeldFor = 0;
  bool gas = false;
  void Tap() { Prefs::setInt("Taps", ++taps); }
  void GasDown() { gas = true; }
  void GasUp() { gas = false; }
  void update() override {
    if (gas) gasHeldFor += Time::deltaTime();
  }
  static void reflect(Reflector<TapCounter>& r) {
    r.method("Tap", &TapCounter::Tap).method("GasDown", &TapCounter::GasDown).method("GasUp", &TapCounter::GasUp);
  }
};
REGISTER_COMPONENT(TapCounter)

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
    Prefs::reset();
    auto& sm = rt.system<SceneManager>();
    sm.setBuildList({"ScriptFixture"});
    std::string err;
    auto doc = Assets::readJson(std::string(TRUCKGAME_TEST_DATA) + "/fixtures/ScriptFixture.scene.json", err);
    ASSERT_TRUE(doc) << err;
    sm.provideScene("ScriptFixture", *doc);
    ASSERT_NE(sm.loadSceneNow("ScriptFixture"), nullptr);
  }
  // Runs the script to its end (or a frame limit); returns the failure, empty on success.
  std::string run(const char* steps, int frames = 2000) {
    app::ScriptRunner runner;
    std::string err;
    EXPECT_TRUE(runner.loadJson(json::parse(steps), err)) << err;
    for (int i = 0; i < frames && !runner.finished() && !runner.failed(); ++i) {
      runner.beforeFrame(rt);
      if (runner.finished() || runner.failed()) break;
      rt.frame(1.0 / 60);
    }
    return runner.failure();
  }
  TapCounter& counter() { return *rt.find("Logic")->getComponent<TapCounter>(); }
  Runtime rt;
};

TEST_F(Scripts, TapsHoldsAndExpectationsPlayThroughTheInterface) {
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
  EXPECT_NEAR(counter().gasHeldFor, 1.0f, 0.05f);
  EXPECT_FALSE(counter().gas) << "the hold ends with a release";
  EXPECT_GE(rt.clock().time, 2.5 - 1e-6);
}

TEST_F(Scripts, FailuresNameTheStepAndTheReason) {
  struct Case {
    const char* steps;
    const char* expected;
  };
  const Case cases[] = {
      {R"([{"tap": "Canvas/Count"}, {"expect": {"key": "Taps", "int": 5}}])", "step 2 "},
      {R"([{"tap": "Canvas/Under"}])", "did not reach \"Canvas/Under\""},
      {R"([{"tap": "Canvas/Nothing"}])", "no object \"Canvas/Nothing\""},
      {R"([{"expect": {"inactive": "Canvas/Gas"}, "within": 0.5}])", "\"Canvas/Gas\" is active"},
      {R"([{"tap": {"bound": "TapCounter.Nope"}}])", "no visible, pressable widget calls TapCounter.Nope"},
  };
  for (const Case& c : cases) {
    const std::string failure = run(c.steps);
    EXPECT_NE(failure.find(c.expected), std::string::npos) << c.steps << " gave: " << failure;
  }
  EXPECT_EQ(counter().taps, 1) << "the covered button was never pressed";
}

TEST_F(Scripts, ExpectationsCanWaitForWhatTheyWant) {
  const std::string failure = run(R"([
    {"hold": "Canvas/Gas", "seconds": 0.2},
    {"tap": "Canvas/Count"},
    {"expect": {"key": "Taps", "int": 1}, "within": 1}
  ])");
  EXPECT_EQ(failure, "");
}

TEST_F(Scripts, AnalyticsEventsAreExpectedInOrder) {
  Analytics::logEvent("beginner1_start");
  Analytics::logEvent("clear_beginner1_1stattempt");
  Analytics::logEvent("clear_beginner1_overall");
  EXPECT_EQ(run(R"([{"expect": {"events": ["beginner1_start", "clear_beginner1_overall"]}}])"), "");
  const std::string failure = run(R"([{"expect": {"events": ["clear_beginner1_overall", "beginner1_start"]}}])");
  EXPECT_NE(failure.find("\"beginner1_start\" was not sent after \"clear_beginner1_overall\""), std::string::npos)
      << failure;
}

// The whole front end: a failing script exits non-zero with the step named.
TEST(ScriptCommandLine, AFailingExpectExitsNonZeroNamingTheStep) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "failing_script.json";
  std::ofstream(script) << R"([{"wait": 0.1}, {"expect": {"key": "GameScore", "int": 1}}])";
  const std::string out = dir + "failing_script.out";
  const std::string cmd = std::string(TRUCKGAME_BINARY) + " --headless --fast --assets " + TRUCKGAME_TEST_DATA + "/fixtures/assets --data-dir " + dir +
                          "failing-data --script " +
                          script + " --report " + dir + "failing_report.json 2>" + out;
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("script failed: step 2 "), std::string::npos) << text;
  std::ifstream report(dir + "failing_report.json");
  ASSERT_TRUE(report.good());
  json r = json::parse(report);
  EXPECT_EQ(r["script"]["passed"], false);
  EXPECT_EQ(r["activeScene"], "Tiny");
}

}  // namespace
