// Device facts and the small services: overrides and their reset per run,
// the language table, the local clock, links, vibration, the spinner.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/services/AdsScripted.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "engine/services/LocalClock.h"
#include "engine/services/ServicesReport.h"
#include "engine/services/Vibration.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Sets device facts and calls the small services, then reads back the value or the record they
// keep. They are reached through static calls but belong to the current run, so a test builds a
// Runtime before using them, and a second Runtime shows that nothing of the first is left. Parsing
// the memory size is a plain function of its text and needs no run. The last test collects what
// several services recorded into one report.
class DeviceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
};

TEST_F(DeviceServicesTest, OverridesHoldForTheRunAndGoBackToTheMachineAfterIt) {
  // Kept outside the scope and read before any override, so the second run can be compared with
  // what this machine really has.
  int realMemory = 0;
  {
    Runtime rt;
    realMemory = DeviceFacts::memoryMb();
    EXPECT_GT(realMemory, 0) << "read from /proc/meminfo";
    EXPECT_TRUE(DeviceFacts::online()) << "the desktop assumes a network";

    DeviceFacts::setMemoryMb(1024);
    DeviceFacts::setLanguage(SystemLanguage::ChineseTraditional);
    DeviceFacts::setOnline(false);
    EXPECT_TRUE(DeviceFacts::setResolution("2560x1440"));
    // Out of range values are handled in two ways: a quality level is clamped, here from 7 to 3,
    // while a memory size of 0 or a resolution that can't be read is refused and leaves the last
    // good value.
    DeviceFacts::setQualityLevel(7);

    EXPECT_EQ(DeviceFacts::memoryMb(), 1024);
    EXPECT_EQ(DeviceFacts::languageCode(), 41);
    EXPECT_EQ(DeviceFacts::languageName(), "ChineseTraditional");
    EXPECT_EQ(DeviceFacts::reachability(), Reachability::NotReachable);
    EXPECT_EQ(DeviceFacts::resolution(), (Resolution{2560, 1440}));
    EXPECT_EQ(DeviceFacts::qualityLevel(), 3) << "clamped to the highest level";

    DeviceFacts::setMemoryMb(0);  // refused
    EXPECT_EQ(DeviceFacts::memoryMb(), 1024);
    EXPECT_FALSE(DeviceFacts::setResolution("wide"));
    EXPECT_EQ(DeviceFacts::resolution(), (Resolution{2560, 1440}));
  }
  Runtime rt;
  EXPECT_EQ(DeviceFacts::memoryMb(), realMemory);
  EXPECT_TRUE(DeviceFacts::online());
}

TEST_F(DeviceServicesTest, LanguageFromCodeNameOrLocale) {
  Runtime rt;
  struct Case {
    const char* text;
    int code;  // -1: refused
  };
  // A text may be a number, a name in any case with or without spaces, or a locale. For Chinese
  // the script outranks the region: "zh_HK" alone gives 41, but "zh-Hans-HK" gives 40, and a bare
  // "zh" gives the general 6.
  const Case cases[] = {
      {"40", 40},
      {"6", 6},
      {"ChineseSimplified", 40},
      {"chinese traditional", 41},
      {"English", 10},
      {"zh_CN.UTF-8", 40},
      {"zh-Hans-HK", 40},
      {"zh_TW", 41},
      {"zh_HK", 41},
      {"zh", 6},
      {"de_AT.UTF-8", 15},
      {"pt_BR", 28},
      {"nb_NO", 26},
      {"C", 10},
      {"Unknown", 42},
      {"99", -1},
      {"Klingon", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Puts the language back to 42 before each case, so a value left by the previous one can't
    // pass for a result, and a refused text can be seen to change nothing.
    DeviceFacts::setLanguage(SystemLanguage::Unknown);
    const bool ok = DeviceFacts::setLanguage(c.text);
    // The return value is what separates "Unknown", which is accepted as 42, from a refused text,
    // which also leaves 42.
    EXPECT_EQ(ok, c.code >= 0);
    EXPECT_EQ(DeviceFacts::languageCode(), c.code >= 0 ? c.code : 42);
  }
  // fromLocale reports a locale it doesn't know as Unknown instead of refusing it.
  EXPECT_EQ(DeviceFacts::fromLocale("xx_YY"), SystemLanguage::Unknown);
  EXPECT_STREQ(DeviceFacts::nameOf(SystemLanguage::Chinese), "Chinese");
}

TEST_F(DeviceServicesTest, MemoryIsReadFromMemTotal) {
  // Kilobytes are divided by 1024 and rounded down: 8040436 / 1024 is about 7851.99, which gives
  // 7851.
  EXPECT_EQ(DeviceFacts::memoryFromMeminfo("MemTotal:        8040436 kB\nMemFree: 1 kB\n"), 7851);
  // The line is found by its label and not by its place: 2097152 / 1024 is 2048.
  EXPECT_EQ(DeviceFacts::memoryFromMeminfo("MemFree: 1 kB\nMemTotal: 2097152 kB\n"), 2048);
  EXPECT_EQ(DeviceFacts::memoryFromMeminfo("MemFree: 1 kB\n"), std::nullopt);
  EXPECT_EQ(DeviceFacts::memoryFromMeminfo("MemTotal: lots\n"), std::nullopt);
}

TEST_F(DeviceServicesTest, LocalClockStartsAtTheSetMomentAndRunsOn) {
  Runtime rt;
  ASSERT_TRUE(LocalClock::set("2024-03-01 23:59:59"));
  EXPECT_EQ(LocalClock::formatLocal(LocalClock::now()), "2024-03-01 23:59:59");
  const auto first = LocalClock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(LocalClock::now() - first, std::chrono::milliseconds(20)) << "the set clock runs with real time";
  // Two seconds past 23:59:59 is 00:00:01 on 2 March, so this checks that the date rolls over with
  // the time. The optional is dereferenced directly because the literal is a valid time.
  LocalClock::set(*LocalClock::parseLocal("2024-03-01 23:59:59") + std::chrono::seconds(2));
  const std::tm tm = LocalClock::localNow();
  EXPECT_EQ(tm.tm_mon, 2);  // March
  EXPECT_EQ(tm.tm_mday, 2) << "two seconds later it is the next day";

  // Years the clock's nanoseconds cannot hold (or whose distance to today they cannot) are no dates either.
  for (const char* bad : {"2024-02-30 10:00:00", "2024-03-01", "01/03/2024 10:00:00", "2024-03-01 24:00:00",
                          "2263-01-01 00:00:00", "9999-12-31 23:59:59", "1600-01-01 00:00:00", "0000-01-01 00:00:00"}) {
    // Nanoseconds in a signed 64-bit count from 1970 reach from 1677 to 2262, so 2263 is just too
    // late and 1600 too early. The first four fail earlier: no such day, no time, another format,
    // and hour 24.
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LocalClock::set(bad));
  }
  // A "T" between date and time is taken as well as a space.
  EXPECT_TRUE(LocalClock::set("2024-03-01T08:30:00"));
  EXPECT_EQ(LocalClock::formatLocal(LocalClock::now()), "2024-03-01 08:30:00");
}

TEST_F(DeviceServicesTest, LocalClockIsTheSystemClockInANewRun) {
  {
    Runtime rt;
    LocalClock::set("2001-01-01 00:00:00");
  }
  Runtime rt;
  EXPECT_FALSE(LocalClock::isSet());
  // The two clocks are read one after the other, so a small difference is normal. A clock still
  // set to 2001 would be off by years.
  const auto drift = LocalClock::now() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(drift), std::chrono::seconds(1));
}

TEST_F(DeviceServicesTest, LinksOpenOnlyHttpAndHttpsAddresses) {
  Runtime rt;
  std::vector<std::string> launched;
  // Stands in for the browser and reports success, so launched holds exactly what would have been
  // opened.
  Links::setOpener([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case, and a port, query and fragment are fine. A
  // missing host, a user name and password, or white space anywhere in the text is refused.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/store?id=truck&x=1#top", true},
      {"https://example.com:8443/a", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/file", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user:pw@example.com/", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {" https://example.com", false},
      {"example.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Links::open(c.url), c.accepted);
  }
  // Refused addresses are recorded too, so the record has one entry per case and its indexes match
  // the table: 4 is the javascript address.
  ASSERT_EQ(Links::record().size(), std::size(cases));
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.accepted) expected.push_back(c.url);
  EXPECT_EQ(launched, expected) << "only accepted addresses reach the browser, unchanged";
  EXPECT_TRUE(Log::containsError("refused to open \"javascript:alert(1)\""));
  EXPECT_FALSE(Links::record()[4].accepted);
  EXPECT_TRUE(Links::record()[0].launched);
}

TEST_F(DeviceServicesTest, WithoutABrowserAcceptedLinksAreOnlyRecorded) {
  Runtime rt;
  // No opener is set in this run. open() still returns true, so its result means the address was
  // accepted, and only the record's launched flag tells whether a browser got it.
  EXPECT_TRUE(Links::open("https://example.com/share"));
  ASSERT_EQ(Links::record().size(), 1u);
  EXPECT_TRUE(Links::record()[0].accepted);
  EXPECT_FALSE(Links::record()[0].launched);
  EXPECT_EQ(Links::toJson()[0].at("url"), "https://example.com/share");
}

TEST_F(DeviceServicesTest, VibrationWithoutAGamepadIsLoggedAndRecorded) {
  Runtime rt;
  // Moves the run's time to 0.5 s, which the record must carry as the moment of the vibration.
  rt.frame(0.5);
  Vibration::vibrate();
  Vibration::vibrate(100000);
  ASSERT_EQ(Vibration::record().size(), 2u);
  EXPECT_FALSE(Vibration::record()[0].rumbled);
  EXPECT_EQ(Vibration::record()[0].durationMs, Vibration::kDefaultMs);
  EXPECT_DOUBLE_EQ(Vibration::record()[0].realtime, 0.5);
  EXPECT_EQ(Vibration::record()[1].durationMs, 5000) << "capped";
  EXPECT_TRUE(Log::contains("Vibrate: 400 ms"));
}

TEST_F(DeviceServicesTest, SpinnerShowsWhileStartedAndSurvivesASceneChange) {
  Runtime rt;
  UiSystem& ui = rt.system<UiSystem>();
  EXPECT_FALSE(ActivitySpinner::isSpinning());
  ActivitySpinner::setStyle(SpinnerStyle::Small);
  ActivitySpinner::start();
  // The widget is looked up only after a frame has run with the spinner started.
  rt.frame(1.0 / 60);
  EXPECT_TRUE(ActivitySpinner::isSpinning());
  EXPECT_TRUE(ActivitySpinner::widgetShown());
  GameObject* dial = rt.find("ActivitySpinner/Dial");
  ASSERT_NE(dial, nullptr);
  ASSERT_TRUE(ui.rectOf(*dial));
  EXPECT_EQ(ui.rectOf(*dial)->size(), glm::vec2(72, 72)) << "the small style";
  // The middle of a 1920 by 1080 layout.
  EXPECT_EQ(ui.rectOf(*dial)->centre(), glm::vec2(960, 540));
  const float before = dial->getComponent<ActivityIndicator>()->angle();
  rt.runFrames(10, 1.0 / 60);
  EXPECT_NE(dial->getComponent<ActivityIndicator>()->angle(), before) << "it turns";

  rt.unloadAllButKept();  // a scene load does not take it down
  EXPECT_TRUE(ActivitySpinner::widgetShown());
  ActivitySpinner::stop();
  EXPECT_FALSE(ActivitySpinner::isSpinning());
  EXPECT_FALSE(ActivitySpinner::widgetShown());
  // Stopping removes the widget but keeps the chosen style for the next start.
  EXPECT_EQ(ActivitySpinner::style(), SpinnerStyle::Small);
}

TEST_F(DeviceServicesTest, ReportListsWhatTheServicesSawInTheRun) {
  Runtime rt;
  auto& sdk = rt.system<ScriptedAdsSdk>();
  Ads::use(&sdk);
  // The request is still held when the report is made, and it is listed all the same, because a
  // request is recorded when it is made and not when it is answered.
  Ads::sdk().load(AdKind::Interstitial, "unit", AdRequest{}.addExtra("npa", "1"), {});
  Analytics::logEvent("menu_start");
  Links::open("ftp://example.com");
  ActivitySpinner::start();
  const nlohmann::json r = servicesReport();
  EXPECT_EQ(r.at("ads").at(0).at("extras").at("npa"), "1");
  EXPECT_EQ(r.at("analytics").at(0).at("name"), "menu_start");
  EXPECT_EQ(r.at("links").at(0).at("accepted"), false);
  EXPECT_EQ(r.at("activitySpinner").at("spinning"), true);
  // at() throws on a missing key, so a service that saw nothing must still appear in the report,
  // with an empty list.
  EXPECT_TRUE(r.at("vibrations").empty());
  EXPECT_TRUE(r.at("notificationsPending").empty());
}

}  // namespace
