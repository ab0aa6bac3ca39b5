// The advertising manager on the scripted SDK: requests and consent, start-up
// timing, retry budgets, banners, every show path with its waits, app-open
// on focus, rewards and callbacks, and the guarded calls.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdCalls.h"
#include "game/ads/RewardedOffer.h"
#include "game/shell/Keys.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using namespace adstest;
using engine::AdPosition;
using engine::ScriptedAdsSdk;
using Reply = engine::ScriptedAdsSdk::Reply;

// Each case builds a manager with make(), loaded() or fresh(), steps frames with seconds(), and
// reads the outcome from the scripted SDK's record, the log and the manager's public fields.
// Replies, memory, network and consent are set before the manager is made where its start-up
// requests have to feel them. The waits are picked just short of or just past a deadline, so
// changing a delay in the manager moves the checks here too. AdsManager::Instance, the log and the
// record outlive a single manager, which is why fresh() clears them before a loop goes on to its
// next case.
class Manager : public AdsTest {
 protected:
  // Replaces the manager with a new one and forgets what the SDK saw.
  AdsManager& fresh(const std::function<void(AdsManager&)>& configure = {}) {
    if (AdsManager::Instance) {
      // The frame lets the destruction finish before make() runs. A manager made while another is
      // still alive does not take over as Instance, as OneManagerLivesAcrossSceneLoads checks.
      engine::destroy(&AdsManager::Instance->gameObject());
      rt.runFrames(1);
    }
    // Cleared after the old manager has gone, so counts start from zero for the new one. Replies
    // chosen with setReply are not touched here and stay in force.
    sdk.record().clear();
    engine::Log::clear();
    return make(configure);
  }
  bool showing(AdKind kind) { return sdk.isShowing() && sdk.showingKind() == kind; }
};

TEST_F(Manager, EveryRequestCarriesTheConsentChoice) {
  struct Case {
    int npa;
    std::vector<std::string> keywords;
    const char* extra;
  } cases[] = {{0, {"game"}, "0"}, {1, {}, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npa);
    // Stored before fresh(), so that the requests made during start-up already carry this choice.
    keys::npa.set(c.npa);
    fresh();
    // Nine seconds outlast the last start-up load, the app-open ad at 8 s, so the six requests
    // have been made by then.
    seconds(9);
    const auto all = sdk.record().requests();
    ASSERT_EQ(all.size(), 6u) << "two banners and four full-screen kinds";
    for (const auto& r : all) {
      EXPECT_EQ(r.keywords, c.keywords) << r.unitId;
      EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"npa", c.extra}})) << r.unitId;
    }
  }
}

TEST_F(Manager, StartUpLoadsEachKindAtItsOwnTime) {
  make();
  seconds(9);
  // Offsets count from the SDK's own initialised event, not from make(), so the time
  // initialisation takes does not shift them. With no such event, at(0) throws and the test fails.
  const double initialised = sdk.record().withEvent("initialized").at(0).realtime;
  struct Case {
    const char* unit;
    double after;
  } cases[] = {{"unit-banner", 0},   {"unit-interstitial", 2},          {"unit-rectangle", 2},
               {"unit-rewarded", 4}, {"unit-rewarded-interstitial", 6}, {"unit-app-open", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    int found = 0;
    // Matching goes by unit id because both banners share AdKind::Banner. The count guards the
    // time check as well: with no matching request the EXPECT_NEAR would never run.
    for (const auto& r : sdk.record().requests())
      if (r.unitId == c.unit) {
        ++found;
        EXPECT_NEAR(r.realtime - initialised, c.after, 2 * kFrame);
      }
    EXPECT_EQ(found, 1);
  }
  EXPECT_EQ(requests(AdKind::AppOpen).at(0).detail, "orientation landscapeLeft");
  EXPECT_TRUE(logged("Ads SDK initialized."));
}

TEST_F(Manager, ADeviceWithoutMoreMemoryThanTheLimitLoadsNoFullScreenAdsAndShowsDoNotLoadEither) {
  engine::DeviceFacts::setMemoryMb(2048);  // the limit itself is not more
  AdsManager& m = make();
  seconds(30);
  for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial})
    EXPECT_TRUE(requests(k).empty()) << engine::adKindName(k);
  EXPECT_EQ(requests(AdKind::Banner).size(), 2u);
  EXPECT_EQ(requests(AdKind::AppOpen).size(), 1u);

  int rewards = 0;
  // A show request for an ad that isn't ready asks for a load only once the retry budget is down
  // to 0. Here the loads were never tried, so the budget is still 10 and the total stays at two
  // banners plus one app-open request.
  m.ShowInterstitialAd();
  m.ShowRewardedAd([&] { ++rewards; });
  m.ShowRewardedInterstitialAd();
  seconds(5);
  EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
  EXPECT_EQ(sdk.record().requests().size(), 3u) << "the untouched budget of 10 stands";
  EXPECT_EQ(m.interstitialReloadRequests, 10);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Manager, FailedLoadsRetryTenTimesBeforeTheFirstSuccessAndTwiceAfterEach) {
  sdk.setReply(AdKind::Interstitial, Reply::Fail);
  AdsManager& m = make();
  // The first load comes at 2 s and the ten retries at 6, 10 and so on up to 42 s. The remaining
  // 28 s would reveal an eleventh retry.
  seconds(70);
  const auto tries = requests(AdKind::Interstitial);
  ASSERT_EQ(tries.size(), 11u) << "the first load and ten retries";
  for (size_t i = 1; i < tries.size(); ++i) EXPECT_NEAR(tries[i].realtime - tries[i - 1].realtime, 4, 2 * kFrame);
  EXPECT_EQ(m.interstitialReloadRequests, 0);
  EXPECT_TRUE(engine::Log::containsError("Interstitial ad failed to load an ad with error : "));

  // The spent budget: the next show request starts again with 2.
  m.ShowInterstitialAd();
  seconds(20);
  // Eleven earlier tries, one load from the show request and its two retries make 14. At 4 s apart
  // they take about 8 of the 20 seconds.
  EXPECT_EQ(requests(AdKind::Interstitial).size(), 14u);

  // A success sets the budget to 2, whatever was left of the first ten; the
  // loads after a show then get two retries.
  sdk.setReply(AdKind::Interstitial, Reply::Hold);
  // With replies on hold the test settles each load by hand. The record starts empty again, so the
  // final count covers this manager alone.
  AdsManager& again = fresh();
  seconds(3);
  ASSERT_TRUE(sdk.failNext(AdKind::Interstitial));
  // Just past the 4 s retry delay: the budget goes from 10 to 9 and a second request is waiting
  // for completeNext.
  seconds(4.1);
  EXPECT_EQ(again.interstitialReloadRequests, 9);
  ASSERT_TRUE(sdk.completeNext(AdKind::Interstitial));
  seconds(0.1);
  EXPECT_EQ(again.interstitialReloadRequests, 2);
  // The ad already loaded is not affected. This reply meets the reload that closing it sets off,
  // and then that reload's retries.
  sdk.setReply(AdKind::Interstitial, Reply::Fail);
  again.ShowInterstitialAd();
  seconds(1.5);
  ASSERT_TRUE(showing(AdKind::Interstitial));
  sdk.close();
  seconds(30);
  EXPECT_EQ(requests(AdKind::Interstitial).size(), 2u + 3u) << "two loads, then the reload and two retries";
}

TEST_F(Manager, WithoutANetworkFailedLoadsStopAndBannersAndAppOpenAreNotAskedFor) {
  engine::DeviceFacts::setOnline(false);
  sdk.setReply(Reply::Fail);
  make();
  // Interstitial and rewarded loads are tried once, at 2 s and 4 s, and fail. Retries 4 s apart
  // would show up well within the 30 seconds. Banners and app-open ads are held back before a
  // request is made, so they leave no record at all.
  seconds(30);
  EXPECT_EQ(requests(AdKind::Interstitial).size(), 1u);
  EXPECT_EQ(requests(AdKind::Rewarded).size(), 1u);
  EXPECT_TRUE(requests(AdKind::Banner).empty());
  EXPECT_TRUE(requests(AdKind::AppOpen).empty());
}

TEST_F(Manager, TheLargeBannerFollowsTheLastRequestMadeBeforeItLoaded) {
  struct Case {
    const char* what;
    std::function<void(AdsManager&)> before;
    bool shows;
  } cases[] = {
      {"shown before it loads", [](AdsManager& m) { m.ShowBottomLeftLargeBanner(); }, true},
      {"shown then hidden",
       [](AdsManager& m) {
         m.ShowBottomLeftLargeBanner();
         m.HideLargeBanner();
       },
       false},
      {"hidden then shown",
       [](AdsManager& m) {
         m.HideLargeBanner();
         m.ShowBottomLeftLargeBanner();
       },
       true},
      {"never asked for", [](AdsManager&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsManager& m = fresh();
    // The rectangle is requested 2 s after initialisation, so at 3 s it is pending and not yet
    // loaded, which is the window these cases need.
    seconds(3);
    c.before(m);
    // Both banners are of one kind. The small one is requested at 0 s and the rectangle at 2 s, so
    // the newest pending banner request is the rectangle's.
    ASSERT_TRUE(sdk.complete(sdk.pending(AdKind::Banner).back().id));
    seconds(0.1);
    ASSERT_TRUE(m.mediumRectangleLoaded);
    EXPECT_EQ(m.rectangleBannerView()->isShowing(), c.shows);
    // Expected even where no show was asked for: BottomLeft is where the view starts, not just
    // where the show call puts it.
    EXPECT_EQ(m.rectangleBannerView()->position(), AdPosition::BottomLeft);
  }
  // Once loaded, each call acts at once.
  AdsManager& m = *AdsManager::Instance;
  // The last case left a rectangle that is loaded but hidden, so its appearing now is due to this
  // call, with no load in between.
  m.ShowTopRightLargeBanner();
  EXPECT_TRUE(m.rectangleBannerView()->isShowing());
  EXPECT_EQ(m.rectangleBannerView()->position(), AdPosition::TopRight);
  m.HideLargeBanner();
  EXPECT_FALSE(m.rectangleBannerView()->isShowing());
  EXPECT_FALSE(m.showLargeBannerWhenLoaded);
}

TEST_F(Manager, TheSmallBannerLoadsOnceMovesAndHides) {
  AdsManager& m = loaded();
  for (const char* line : {"loaded banner top center", "Creating banner view", "banner createing banner top center 2",
                           "Banner view loaded an ad with response : "})
    EXPECT_TRUE(logged(line)) << line;
  ASSERT_TRUE(m.smallBannerLoaded);
  m.ShowTopLeftBanner();
  EXPECT_EQ(m.bannerView()->position(), AdPosition::TopLeft);
  EXPECT_TRUE(m.bannerView()->isShowing());
  m.HideSmallBanner();
  EXPECT_FALSE(m.bannerView()->isShowing());
  m.ShowBottomRightBanner();
  EXPECT_EQ(m.bannerView()->position(), AdPosition::BottomRight);

  // A failed banner is not asked for again.
  sdk.setReply(Reply::Fail);
  AdsManager& failing = fresh();
  seconds(30);
  EXPECT_TRUE(engine::Log::containsError("Banner view failed to load an ad with error : "));
  EXPECT_FALSE(failing.smallBannerLoaded);
  size_t smallRequests = 0;
  // The comparison adds 1 or 0. It leaves out the rectangle, whose requests have the same kind.
  for (auto& r : requests(AdKind::Banner)) smallRequests += r.unitId == "unit-banner";
  EXPECT_EQ(smallRequests, 1u);
}

TEST_F(Manager, AnInterstitialShowsBetweenTwoSecondsOfRealTimeEvenOnAPausedScreen) {
  AdsManager& m = loaded();
  const size_t loadsBefore = requests(AdKind::Interstitial).size();
  // At scale 0 seconds() still advances real time while game time stands still, which tells the
  // two sorts of wait apart.
  engine::Time::setTimeScale(0);
  m.ShowInterstitialAd();
  EXPECT_TRUE(logged("Showing interstitial ad."));
  EXPECT_FALSE(m.canShowAppOpen);
  EXPECT_TRUE(panel->activeSelf());
  // The ad opens 1 s after the request and the panel goes 1 s after that. The checks fall at 0.9 s
  // (nothing yet), 1.1 s (ad open), 1.9 s (panel still on) and 2.1 s (panel off).
  seconds(0.9);
  EXPECT_FALSE(sdk.isShowing());
  seconds(0.2);
  EXPECT_TRUE(showing(AdKind::Interstitial));
  EXPECT_TRUE(logged("Interstitial ad full screen content opened."));
  EXPECT_TRUE(logged("Interstitial ad recorded an impression."));
  sdk.click();
  sdk.pay({1500, "USD", 3});
  seconds(0.8);
  EXPECT_TRUE(panel->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(logged("Interstitial ad was clicked."));
  EXPECT_TRUE(logged("Interstitial ad paid 1500 USD."));

  sdk.close();
  seconds(0.1);
  EXPECT_TRUE(logged("Interstitial Ad full screen content closed."));
  EXPECT_EQ(requests(AdKind::Interstitial).size(), loadsBefore + 1) << "the next one is asked for";
  // Three real seconds add no game time, so the guard has not moved. It runs out only in the 1.1 s
  // after the scale is back at 1.
  seconds(3);
  EXPECT_FALSE(m.canShowAppOpen) << "the one-second guard runs in game time";
  engine::Time::setTimeScale(1);
  seconds(1.1);
  EXPECT_TRUE(m.canShowAppOpen);
}

TEST_F(Manager, TwoShowRequestsInARowShowOneInterstitial) {
  AdsManager& m = loaded();
  m.ShowInterstitialAd();
  // The first wait ends at 1.0 s and the second would end at 1.5 s, with the ad already open. The
  // second must then do nothing: a repeated show would raise the count or log a failure to open.
  seconds(0.5);
  m.ShowInterstitialAd();
  seconds(2);
  EXPECT_EQ(count("show", AdKind::Interstitial), 1u);
  EXPECT_FALSE(engine::Log::containsError("failed to open")) << log();
}

TEST_F(Manager, NoAppOpenAdRightAfterAFullScreenAdClosesButOneSecondLater) {
  AdsManager& m = loaded();
  // Checked first, so that the missing app-open ad below is down to the guard and not to an ad
  // that never loaded.
  ASSERT_TRUE(m.IsAppOpenAvailable());
  m.ShowInterstitialAd();
  seconds(1.1);
  sdk.close();
  seconds(0.1);
  rt.applicationFocus(false);
  rt.applicationFocus(true);
  EXPECT_TRUE(logged("App State changed to : False"));
  EXPECT_TRUE(logged("App State changed to : True"));
  EXPECT_FALSE(logged("Showing app open ad."));
  EXPECT_FALSE(sdk.isShowing());

  seconds(2);
  rt.applicationFocus(true);
  EXPECT_TRUE(logged("Showing app open ad."));
  seconds(0.1);
  EXPECT_TRUE(showing(AdKind::AppOpen));
  const size_t loads = requests(AdKind::AppOpen).size();
  // On hold, the replacement requested on closing stays pending, so the direct ShowAppOpenAd call
  // finds nothing ready.
  sdk.setReply(Reply::Hold);
  sdk.close();
  seconds(0.1);
  EXPECT_TRUE(logged("App open ad full screen content closed."));
  EXPECT_EQ(requests(AdKind::AppOpen).size(), loads + 1);
  m.ShowAppOpenAd();
  EXPECT_TRUE(logged("App open ad is not ready yet."));
}

TEST_F(Manager, ARewardedInterstitialAskedForAtTimeScaleZeroWaitsForTheGame) {
  AdsManager& m = loaded();
  engine::Time::setTimeScale(0);
  m.ShowRewardedInterstitialAd();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(m.canShowAppOpen);
  // Unlike the plain interstitial, this kind waits in game time. Five real seconds at scale 0
  // bring no show, and the panel stays on until the game runs again.
  seconds(5);
  EXPECT_EQ(count("show", AdKind::RewardedInterstitial), 0u);
  engine::Time::setTimeScale(1);
  seconds(1.1);
  EXPECT_TRUE(showing(AdKind::RewardedInterstitial));
  seconds(1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Manager, ARewardRunsTheCallerOnceFromWhicheverRewardedKindWasReady) {
  struct Case {
    const char* what;
    Reply rewarded, rewardedInterstitial;
    AdKind shows;
    const char* rewardLine;
    const char* closedLine;
  } cases[] = {
      {"rewarded ready", Reply::Fill, Reply::Fill, AdKind::Rewarded,
       "Rewarded ad rewarded the user. Type: coins, amount: 3000.", "Rewarded Ad full screen content closed."},
      {"only the rewarded interstitial", Reply::Hold, Reply::Fill, AdKind::RewardedInterstitial,
       "Rewarded interstitial ad rewarded the user. Type: coins, amount: 3000.",
       "Rewarded interstitial ad full screen content closed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything goes back to Fill before the case's own replies, or a Hold from one case would
    // carry over into the next.
    sdk.setReply(Reply::Fill);
    sdk.setReply(AdKind::Rewarded, c.rewarded);
    sdk.setReply(AdKind::RewardedInterstitial, c.rewardedInterstitial);
    sdk.setReward({"coins", 3000});
    AdsManager& m = fresh();
    seconds(9);
    // True in the second case as well, where the rewarded ad is still pending: either rewarded
    // kind counts as available.
    ASSERT_TRUE(m.IsRewardedAvailable());
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    EXPECT_FALSE(m.canShowAppOpen);
    seconds(1.1);
    ASSERT_TRUE(showing(c.shows));
    sdk.earnReward();
    seconds(0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(logged("Event invoked"));
    EXPECT_TRUE(logged(c.rewardLine)) << log();
    // Taken before closing and for the kind that was shown, so the extra request is that kind's
    // own replacement.
    const size_t loads = requests(c.shows).size();
    sdk.close();
    seconds(0.1);
    EXPECT_TRUE(logged(c.closedLine));
    EXPECT_EQ(requests(c.shows).size(), loads + 1);
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(Manager, CallbacksBelongToTheShowThatTookThem) {
  sdk.setReply(Reply::Fill);
  sdk.setReply(AdKind::Interstitial, Reply::Hold);
  sdk.setReply(AdKind::Rewarded, Reply::Hold);
  sdk.setReply(AdKind::RewardedInterstitial, Reply::Hold);
  AdsManager& m = make();
  seconds(9);
  int closedCalls = 0, rewards = 0;
  // Nothing ready: neither callback may run when some later ad does.
  m.ShowInterstitialAd([&] { ++closedCalls; });
  m.ShowRewardedAd([&] { ++rewards; });
  // The loads that were pending when both callbacks were handed over now fill. Had the manager
  // kept those callbacks, the shows below, which pass none, would run them.
  sdk.completeAll();
  seconds(0.1);
  m.ShowInterstitialAd();
  seconds(1.1);
  sdk.close();
  seconds(0.1);
  m.ShowRewardedInterstitialAd();
  seconds(1.1);
  sdk.earnReward();
  sdk.close();
  seconds(0.1);
  EXPECT_EQ(closedCalls, 0);
  EXPECT_EQ(rewards, 0);

  // A shown interstitial runs its callback once, on closing, and leaves the
  // app-open permission alone.
  sdk.completeAll();
  // Outlasts the one-second guard left by the previous close. The permission is therefore true
  // before the show with a callback, and the check after it proves that this form of the call
  // leaves it so.
  seconds(2);
  ASSERT_TRUE(m.IsInterstitialAvailable());
  m.ShowInterstitialAd([&] { ++closedCalls; });
  EXPECT_TRUE(m.canShowAppOpen);
  seconds(1.1);
  sdk.close();
  seconds(0.1);
  EXPECT_EQ(closedCalls, 1);
  sdk.completeAll();
  seconds(0.1);
  // A further show without a callback: the count staying at 1 shows that the earlier callback was
  // dropped once it had run.
  m.ShowInterstitialAd();
  seconds(1.1);
  sdk.close();
  seconds(0.1);
  EXPECT_EQ(closedCalls, 1);
}

TEST_F(Manager, AnAdThatFailsToOpenIsLoggedAndReplaced) {
  AdsManager& m = loaded();
  // Without automatic opening the ad is shown but neither opened nor failed until the test
  // decides, which leaves room for failToOpen.
  sdk.setAutoOpen(false);
  const size_t loads = requests(AdKind::Interstitial).size();
  m.ShowInterstitialAd();
  seconds(1.1);
  sdk.failToOpen({engine::AdError::kInternalError, "scripted", "Broken."});
  seconds(0.1);
  EXPECT_TRUE(engine::Log::containsError(
      "Interstitial ad failed to open full screen content with error : Code: 0, Domain: scripted, Message: Broken."))
      << log();
  EXPECT_EQ(requests(AdKind::Interstitial).size(), loads + 1);
  // A failed opening releases the app-open guard after a second, just as closing does. Otherwise
  // app-open ads would stay blocked after it.
  seconds(1.1);
  EXPECT_TRUE(m.canShowAppOpen);
}

TEST_F(Manager, OneManagerLivesAcrossSceneLoads) {
  auto& scenes = rt.system<engine::SceneManager>();
  scenes.setBuildList({"Here", "There"});
  scenes.provideScene("Here", nlohmann::json::parse(R"({"objects": []})"));
  scenes.provideScene("There", nlohmann::json::parse(R"({"objects": []})"));
  scenes.loadSceneNow("Here");
  AdsManager& first = make();
  make();  // a second one, say from a scene loaded again
  // The surplus manager goes within this frame. The single "initialize" event at the end shows
  // that it never started the SDK a second time.
  rt.runFrames(1);
  scenes.loadScene("There");
  // loadScene, unlike loadSceneNow, takes effect in later frames. The first manager has to survive
  // the change of scene.
  rt.runFrames(2);
  EXPECT_EQ(rt.activeScene()->name, "There");
  EXPECT_EQ(AdsManager::Instance, &first);
  EXPECT_EQ(rt.findObjectsOfType<AdsManager>().size(), 1u);
  seconds(9);
  EXPECT_EQ(sdk.record().withEvent("initialize").size(), 1u);
}

// ---- guarded calls -------------------------------------------------------------

TEST_F(Manager, GuardedCallsSkipAMissingManagerAndContainItsFailures) {
  int ran = 0;
  EXPECT_FALSE(game::adsCall([&](AdsManager&) { ++ran; }));
  EXPECT_FALSE(game::ads::showInterstitial());
  EXPECT_EQ(game::ads::loadingPanel(), nullptr);
  EXPECT_EQ(ran, 0);
  // A missing manager is an ordinary case for these calls: they return false and log nothing.
  EXPECT_TRUE(engine::Log::lines().empty());

  AdsManager& m = make();
  EXPECT_TRUE(game::adsCall([&](AdsManager& a) { ran += &a == &m; }));
  EXPECT_EQ(ran, 1);
  // The exception stops inside adsCall, which logs its text after "Exception:" and returns false,
  // so callers need no handler of their own.
  EXPECT_FALSE(game::adsCall([](AdsManager&) { throw std::runtime_error("no fill today"); }));
  EXPECT_TRUE(logged("Exception:no fill today"));
  EXPECT_TRUE(game::ads::hideLargeBanner());
  EXPECT_TRUE(game::ads::showBottomLeftLargeBanner());
  // No frame has run since make(), so the rectangle can't be loaded. True from the guarded call
  // means that the call went through, not that a banner is visible; the wish is just noted.
  EXPECT_TRUE(m.showLargeBannerWhenLoaded);
  EXPECT_TRUE(game::ads::showTopLeftBanner());
  EXPECT_EQ(game::ads::loadingPanel(), panel);
}

// A screen's offer: its event is raised when the reward is earned, once, and
// not at all for an ad closed early or an offer whose screen has gone.
TEST_F(Manager, ARewardedOfferPaysOnlyForARewardEarnedWhileItIsThere) {
  loaded();
  auto* offer = rt.createObject("Offer")->addComponent<game::RewardedOffer>();
  int paid = 0;
  offer->onRewarded.addListener([&] { ++paid; });

  offer->Show();
  seconds(1.1);
  sdk.close();  // closed before the end
  // Long enough after closing for a late payment to show up, and for the app-open guard to run out
  // before the next offer.
  seconds(1.5);
  EXPECT_EQ(paid, 0);

  sdk.completeAll();
  seconds(0.1);
  offer->Show();
  seconds(1.1);
  sdk.earnReward();
  seconds(0.2);
  sdk.close();
  seconds(1.5);
  EXPECT_EQ(paid, 1);

  sdk.completeAll();
  seconds(0.1);
  offer->Show();
  seconds(1.1);
  // Destroyed at once, while its ad is still open, so the reward arrives with no offer behind it.
  // The offer pointer must not be used from here on.
  rt.destroyImmediate(&offer->gameObject());
  sdk.earnReward();  // the screen has gone: no one to pay, nothing breaks
  seconds(0.2);
  EXPECT_EQ(paid, 1);
}

}  // namespace
