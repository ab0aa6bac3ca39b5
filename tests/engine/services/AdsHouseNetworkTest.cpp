// The house-ad network: answers after its latency in real time, fills a share
// of requests repeatably, fails while offline, shows cards that count down
// and grant a reward only at the end, and keeps banner show/hide from before
// the first load.
#include "engine/services/AdsHouseNetwork.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/AdsWidgetPresenter.h"
#include "engine/services/DeviceFacts.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Drives the house-ad network frame by frame inside a Runtime and checks what its callbacks, its
// record and its presenter report. A load is answered in a later frame, a loaded ad is then shown
// as a card, and the card's end comes back through the ad's own callbacks. Tests that call
// network() get a fresh runtime with the headless presenter, whose cards and banners can be
// inspected directly. The widget tests use the fixture's first runtime instead and so keep the
// default presenter. Time moves only when a test runs frames, which makes the latency and
// countdown checks exact to within a few frames.
AdRequest gameRequest() { return AdRequest{}.addKeyword("game").addExtra("npa", "0"); }

// The defaults mean "not answered yet": at = -1 cannot be confused with an answer at time 0, and
// calls counts up, so a callback that fires twice is noticed.
struct LoadResult {
  int calls = 0;
  std::shared_ptr<FullScreenAd> ad;
  std::optional<AdError> error;
  double at = -1;  // engine real time of the callback
};

// The callback holds a reference to r, so r must outlive the request. A second request into the
// same r overwrites ad, error and at, while calls keeps adding up.
AdLoadCallback into(LoadResult& r) {
  return [&r](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    ++r.calls;
    r.ad = std::move(ad);
    r.error = std::move(error);
    r.at = Time::realtime();
  };
}

class HouseNetworkTest : public ::testing::Test {
 protected:
  // The echo switch is static and outlives the test, so TearDown turns it back on for whatever
  // runs next.
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // A network of a fresh runtime (each case of a table starts clean).
  HouseAdNetwork& network(HouseAdSettings s) {
    // Without this reset, make_unique would build the new runtime while the old one was still
    // alive, since the assignment destroys the old one last. References from an earlier network()
    // call are dead from here on.
    runtime.reset();  // one runtime at a time
    runtime = std::make_unique<Runtime>();
    auto& n = runtime->system<HouseAdNetwork>();
    n.configure(std::move(s));
    // Points at the presenter of this network and is replaced on each call, so a table case never
    // looks at the previous case's cards.
    headless = &n.useHeadlessPresenter();
    return n;
  }
  Runtime& rt() { return *runtime; }
  // A loaded ad of a kind, shown and opened.
  std::shared_ptr<FullScreenAd> openAd(HouseAdNetwork& n, AdKind kind, std::function<void(const AdReward&)> onReward) {
    // r is local and the pending callback refers to it, so the settings must have a latency that
    // the two frames below cover; the callers use 0.
    LoadResult r;
    n.load(kind, "unit", gameRequest(), into(r));
    rt().runFrames(2, kFrameSeconds);
    EXPECT_TRUE(r.ad) << "no ad loaded";
    if (!r.ad) return nullptr;
    r.ad->show(std::move(onReward));
    // Callers attach onClosed only after this frame. That is early enough because the card stays
    // up for its cardSeconds.
    rt().frame(kFrameSeconds);
    return r.ad;
  }

  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  HeadlessAdPresenter* headless = nullptr;
};

TEST_F(HouseNetworkTest, AnswerArrivesOnlyAfterTheLatencyInRealTimeEvenWhenTimeStands) {
  HouseAdNetwork& n = network({.latencySeconds = 1.5});
  Time::setTimeScale(0);
  LoadResult r;
  n.load(AdKind::Interstitial, "unit", gameRequest(), into(r));
  EXPECT_EQ(r.calls, 0) << "answered inside the call";
  rt().runFrames(89, kFrameSeconds);  // 1.483 s of real time
  EXPECT_EQ(r.calls, 0) << "answered before its latency";
  // 91 frames make 1.517 s. Frame 90 lands on 1.5 s itself, where rounding could decide either
  // way, so the test checks on both sides of it.
  rt().runFrames(2, kFrameSeconds);
  ASSERT_EQ(r.calls, 1);
  EXPECT_TRUE(r.ad && r.ad->canShow());
  EXPECT_FALSE(r.error);
  // The time is a sum of frame steps, so it may fall short of 1.5 by a rounding error.
  EXPECT_GE(r.at, 1.5 - 1e-9);
  EXPECT_EQ(Time::time(), 0) << "game time should not have moved";
}

TEST_F(HouseNetworkTest, FillRateIsKeptAndRepeatsWithTheSeed) {
  struct Case {
    double fillRate;
    int minFilled, maxFilled;  // of 200 requests
  };
  // The partial rates expect 100 and 50 fills and allow 20 either way. The seed is fixed, so the
  // count does not vary from run to run.
  const Case cases[] = {{1.0, 200, 200}, {0.0, 0, 0}, {0.5, 80, 120}, {0.25, 30, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE("fill rate " + std::to_string(c.fillRate));
    // Each run goes through network(), so the seed starts again from its beginning. The local
    // pattern is captured by reference, which works because zero latency delivers all the answers
    // in the single frame before the return.
    auto runOnce = [&](uint64_t seed) {
      HouseAdNetwork& n = network({.latencySeconds = 0, .fillRate = c.fillRate, .seed = seed});
      std::string pattern;
      for (int i = 0; i < 200; ++i)
        n.load(AdKind::Rewarded, "unit", gameRequest(), [&pattern](auto ad, auto error) {
          // One letter per answer, in order: F for filled, n for no fill, ? for anything else.
          // Comparing two patterns therefore checks which requests were filled, not only how many.
          pattern += ad ? 'F' : (error && error->code == AdError::kNoFill ? 'n' : '?');
        });
      rt().frame(kFrameSeconds);
      return pattern;
    };
    const std::string first = runOnce(7);
    // 200 letters for 200 requests; a lost or repeated answer would change the length.
    ASSERT_EQ(first.size(), 200u);
    const auto filled = std::count(first.begin(), first.end(), 'F');
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
    EXPECT_EQ(std::count(first.begin(), first.end(), '?'), 0) << "a failure other than no fill";
    EXPECT_EQ(runOnce(7), first) << "the same seed should give the same answers";
  }
}

TEST_F(HouseNetworkTest, OfflineRequestsFailWithANetworkErrorAndBannersStayEmpty) {
  HouseAdNetwork& n = network({.latencySeconds = 0.5});
  DeviceFacts::setOnline(false);
  LoadResult r;
  n.load(AdKind::AppOpen, "unit", gameRequest(), into(r), AdOrientation::LandscapeLeft);
  auto banner = n.createBanner("banner-unit", AdSize::banner(), AdPosition::Top);
  std::optional<AdError> bannerError;
  banner->onLoadFailed = [&](const AdError& e) { bannerError = e; };
  banner->loadAd(gameRequest());
  // 40 frames are 0.67 s, past the 0.5 s latency, so both the ad and the banner have had their
  // answer.
  rt().runFrames(40, kFrameSeconds);
  ASSERT_EQ(r.calls, 1);
  EXPECT_FALSE(r.ad);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code, AdError::kNetworkError);
  ASSERT_TRUE(bannerError);
  EXPECT_EQ(bannerError->code, AdError::kNetworkError);
  EXPECT_FALSE(banner->isShowing());
  EXPECT_TRUE(headless->banners().empty());
  EXPECT_EQ(n.record().requests().at(0).detail, "orientation landscapeLeft");

  DeviceFacts::setOnline(true);  // back online: the next request is served
  // Reuses r: the successful answer replaces the error left by the offline request.
  n.load(AdKind::AppOpen, "unit", gameRequest(), into(r));
  rt().runFrames(40, kFrameSeconds);
  EXPECT_TRUE(r.ad);
}

TEST_F(HouseNetworkTest, RewardOnlyWhenTheCardWasWatchedToTheEnd) {
  struct Case {
    AdKind kind;
    bool closeEarly;
    bool rewarded;
  };
  const Case cases[] = {
      {AdKind::Rewarded, false, true},
      {AdKind::Rewarded, true, false},
      {AdKind::RewardedInterstitial, false, true},
      {AdKind::RewardedInterstitial, true, false},
      {AdKind::Interstitial, false, false},  // nothing to grant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(adKindName(c.kind)) + (c.closeEarly ? " closed early" : " watched"));
    HouseAdNetwork& n = network({.latencySeconds = 0, .cardSeconds = 3, .reward = {"Coins", 50}});
    std::vector<std::string> order;
    std::optional<AdReward> got;
    auto ad = openAd(n, c.kind, [&](const AdReward& r) {
      got = r;
      order.push_back("reward");
    });
    ASSERT_TRUE(ad);
    ad->onClosed = [&] { order.push_back("closed"); };
    ASSERT_TRUE(headless->openCard());
    // The id is copied because openCard() returns null once the card is down.
    const uint64_t id = headless->openCard()->id;

    if (c.closeEarly) {
      rt().runFrames(60, kFrameSeconds);  // a second of a three-second card
      headless->pressClose(id);
    }
    // Four seconds outlast the three-second card. After an early close they also prove that no
    // reward arrives late.
    rt().runFrames(4 * 60, kFrameSeconds);  // past the end either way
    EXPECT_EQ(headless->openCard(), nullptr) << "the card should be down";
    EXPECT_EQ(got.has_value(), c.rewarded);
    if (c.rewarded) {
      EXPECT_EQ(got->type, "Coins");
      EXPECT_EQ(got->amount, 50);
      // The reward has to come before the close, so a game that resumes in onClosed already knows
      // about it.
      EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
    } else {
      EXPECT_EQ(order, (std::vector<std::string>{"closed"}));
    }
    EXPECT_FALSE(ad->canShow()) << "an ad shows once";
  }
}

TEST_F(HouseNetworkTest, CardCountsDownInRealTimeAndClosesItselfAfterItsDuration) {
  HouseAdNetwork& n = network({.latencySeconds = 0, .cardSeconds = 2});
  Time::setTimeScale(0);  // pause screens stop game time; the card must still end
  bool closed = false;
  auto ad = openAd(n, AdKind::Interstitial, {});
  ASSERT_TRUE(ad);
  ad->onClosed = [&] { closed = true; };
  const double shownAt = headless->cards().back().shownAt;
  rt().runFrames(60, kFrameSeconds);
  EXPECT_FALSE(closed);
  // Half of the two seconds is left. The tolerance of 0.05 s is three frames, which absorbs the
  // frame openAd runs after show().
  EXPECT_NEAR(headless->cards().back().secondsLeft, 1.0, 0.05);
  // 60 + 70 frames are 2.17 s, just past the card's end.
  rt().runFrames(70, kFrameSeconds);
  EXPECT_TRUE(closed);
  ASSERT_TRUE(headless->cards().back().hiddenAt);
  EXPECT_NEAR(*headless->cards().back().hiddenAt - shownAt, 2.0, 0.05);

  // The record tells the whole story in order.
  std::vector<std::string> events;
  for (const auto& e : n.record().entries())
    if (e.kind == AdKind::Interstitial) events.push_back(e.event);
  // The whole list is compared, so an extra, missing or reordered event fails the test.
  EXPECT_EQ(events, (std::vector<std::string>{"request", "loaded", "show", "opened", "impression", "paid", "closed"}));
}

TEST_F(HouseNetworkTest, SecondShowAndShowDuringAnotherAdFailToOpen) {
  HouseAdNetwork& n = network({.latencySeconds = 0, .cardSeconds = 1});
  LoadResult a, b;
  n.load(AdKind::Interstitial, "unit", gameRequest(), into(a));
  n.load(AdKind::AppOpen, "unit", gameRequest(), into(b));
  rt().frame(kFrameSeconds);
  ASSERT_TRUE(a.ad && b.ad);
  std::vector<int> failures;
  a.ad->onFailedToOpen = [&](const AdError& e) { failures.push_back(e.code); };
  b.ad->onFailedToOpen = [&](const AdError& e) { failures.push_back(e.code); };
  a.ad->show();
  b.ad->show();  // the interstitial is up
  // Two seconds outlast the one-second card. The second show of a must therefore fail because the
  // ad is used up, not because another card is on the screen.
  rt().runFrames(2 * 60, kFrameSeconds);
  a.ad->show();  // already shown
  rt().frame(kFrameSeconds);
  EXPECT_EQ(failures, (std::vector<int>{AdError::kAnotherAdShowing, AdError::kAdAlreadyUsed}));
}

TEST_F(HouseNetworkTest, BannerKeepsShowAndHideFromBeforeItsFirstLoad) {
  struct Case {
    const char* name;
    std::function<void(BannerView&)> beforeLoad;
    bool showing;
  };
  const Case cases[] = {
      {"untouched: shows when loaded", [](BannerView&) {}, true},
      {"hidden before load stays hidden", [](BannerView& b) { b.hide(); }, false},
      {"shown before load shows when loaded", [](BannerView& b) { b.show(); }, true},
      {"hidden then shown",
       [](BannerView& b) {
         b.hide();
         b.show();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAdNetwork& n = network({.latencySeconds = 0.25});
    auto banner = n.createBanner("rect-unit", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    int loaded = 0;
    banner->onLoaded = [&] { ++loaded; };
    banner->loadAd(gameRequest());
    // Runs after loadAd() but before the answer: the 0.25 s latency leaves a gap in which show and
    // hide act on a banner with nothing loaded.
    c.beforeLoad(*banner);
    EXPECT_FALSE(banner->isShowing());
    rt().runFrames(30, kFrameSeconds);
    ASSERT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_EQ(banner->isShowing(), c.showing);
    // Each case has its own runtime, so the numbering starts at 1 again.
    EXPECT_EQ(headless->bannerUp(1), c.showing);  // the first object the SDK made
    ASSERT_TRUE(banner->responseInfo());
    EXPECT_EQ(banner->responseInfo()->adapter, "house");

    banner->destroy();
    EXPECT_FALSE(headless->bannerUp(1));
    banner->loadAd(gameRequest());  // ignored after destroy
    rt().runFrames(30, kFrameSeconds);
    EXPECT_EQ(loaded, 1);
  }
}

TEST_F(HouseNetworkTest, WidgetCardCoversTheScreenAndItsCloseButtonCloses) {
  // Goes around network(), which would switch to the headless presenter; this test needs real
  // widgets to tap.
  auto& n = rt().system<HouseAdNetwork>();
  HouseAdSettings settings;
  settings.latencySeconds = 0;
  // With this off, the close button is the only thing that can take the card down, so closed
  // proves that the tap worked.
  settings.closeByItself = false;
  settings.promotions = {{"Stunt mode", "Jump!", ""}};
  n.configure(settings);
  auto* presenter = dynamic_cast<AdsWidgetPresenter*>(&n.presenter());
  ASSERT_NE(presenter, nullptr) << "the desktop default should draw widgets";
  UiSystem& ui = rt().system<UiSystem>();

  bool closed = false, clicked = false;
  LoadResult r;
  n.load(AdKind::Interstitial, "unit", gameRequest(), into(r));
  rt().frame(kFrameSeconds);
  ASSERT_TRUE(r.ad);
  r.ad->onClosed = [&] { closed = true; };
  r.ad->onClicked = [&] { clicked = true; };
  r.ad->show();
  rt().frame(kFrameSeconds);
  GameObject* card = presenter->card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(ui.rectOf(*card)->size(), glm::vec2(1920, 1080)) << "the card should cover the window";
  // A point near the corner, away from the middle of the card, shows that the card itself catches
  // touches and not just its panel.
  EXPECT_EQ(ui.raycast({10, 10}), card) << "nothing below the card should take a finger";

  rt().runFrames(6 * 60, kFrameSeconds);  // the countdown ends; without closeByItself it stays
  EXPECT_FALSE(closed);
  // A tap on the panel counts as a click on the ad and leaves the card up, so the close button can
  // still be tapped next.
  EXPECT_TRUE(ui.tap(*card->findChild("Panel")));
  EXPECT_TRUE(ui.tap(*card->findChild("Panel/Close")));
  rt().runFrames(2, kFrameSeconds);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(closed);
  EXPECT_EQ(presenter->card(), nullptr);
}

TEST_F(HouseNetworkTest, WidgetBannersSitAtTheirPositionWithTheirSize) {
  auto& n = rt().system<HouseAdNetwork>();
  n.configure({.latencySeconds = 0});
  auto* presenter = dynamic_cast<AdsWidgetPresenter*>(&n.presenter());
  ASSERT_NE(presenter, nullptr);
  UiSystem& ui = rt().system<UiSystem>();
  DeviceFacts::setResolution(1920, 1080);  // 411 dp tall: 1080 / 411 pixels per dp

  auto adaptive = n.createBanner("unit", AdSize::anchoredAdaptiveFullWidth(), AdPosition::Top);
  // Creation order sets the numbers used to look banners up below: 1 is the adaptive banner, 2 the
  // rectangle.
  auto rect = n.createBanner("unit", AdSize::mediumRectangle(), AdPosition::BottomLeft);
  adaptive->loadAd(gameRequest());
  rect->loadAd(gameRequest());
  rt().runFrames(2, kFrameSeconds);
  // About 2.63 pixels per dp, so the 300 by 250 dp rectangle should measure about 788 by 657
  // pixels.
  const float k = 1080.f / 411.f;
  GameObject* top = presenter->banner(1);
  GameObject* corner = presenter->banner(2);
  ASSERT_TRUE(top && corner);
  const UiRect a = *ui.rectOf(*top), b = *ui.rectOf(*corner);
  EXPECT_NEAR(a.size().x, 1920, 2) << "full width";
  EXPECT_NEAR(a.min.y, 0, 0.5) << "at the top (window y grows downwards)";
  EXPECT_NEAR(b.size().x, 300 * k, 1);
  EXPECT_NEAR(b.size().y, 250 * k, 1);
  EXPECT_NEAR(b.min.x, 0, 0.5);
  EXPECT_NEAR(b.max.y, 1080, 0.5) << "at the bottom";

  // Moved and hidden before the next frame, so the new position has to survive while no widget is
  // up.
  rect->setPosition(AdPosition::TopRight);
  rect->hide();
  rt().frame(kFrameSeconds);
  EXPECT_EQ(presenter->banner(2), nullptr);
  rect->show();
  rt().frame(kFrameSeconds);
  // Looked up again instead of reusing corner, because the banner had no widget in between.
  const UiRect moved = *ui.rectOf(*presenter->banner(2));
  EXPECT_NEAR(moved.max.x, 1920, 0.5);
  EXPECT_NEAR(moved.min.y, 0, 0.5);
}

TEST(AdSizeTest, AnchoredAdaptiveSpansTheScreenWidthForTheOrientation) {
  Runtime runtime;
  DeviceFacts::setResolution(2400, 1080);
  const AdSize land = AdSize::anchoredAdaptiveFullWidth(AdOrientation::Landscape);
  const AdSize port = AdSize::anchoredAdaptiveFullWidth(AdOrientation::Portrait);
  EXPECT_EQ(land.width, 913);  // 2400 px at 1080 / 411 px per dp
  // The short side is 1080 px, and 1080 / (1080 / 411) gives back 411 dp.
  EXPECT_EQ(port.width, 411);
  EXPECT_TRUE(land.adaptive);
  // 15% of 411 is 61.65, and the height is the whole number below it.
  EXPECT_EQ(land.height, 61) << "at most 15% of a 411 dp tall screen";
  EXPECT_EQ(port.height, 51);
  EXPECT_EQ(AdSize::anchoredAdaptiveFullWidth(), land) << "the game is held sideways";
}

}  // namespace
