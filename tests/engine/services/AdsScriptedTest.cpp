// The scripted ads SDK and what every SDK here shares: answers on command,
// callbacks only in the frame's input phase, the record of requests and
// events, and ads that stay quiet once destroyed.
#include "engine/services/AdsScripted.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdsHouseNetwork.h"

namespace {

using namespace engine;

// Drives ads from request to closing on a ScriptedAdsSdk, inside a Runtime whose frames the tests
// step by hand. Requests are held in pending() until completeNext, failNext or completeAll answers
// them, or a standing reply from setReply does so. The listeners hear of it only when a later
// frame runs, so a test goes in the order request, command, frame, expectation. The fixture shares
// one runtime and its SDK, and SetUp makes that SDK the one Ads::sdk() returns. The facade test at
// the end stays outside the fixture because it needs a run in which no SDK has been chosen yet.
class ScriptedAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // loaded() asks through Ads::sdk() but answers through sdk, so both must be the same object,
    // or the answer would find no held request.
    Ads::use(&sdk);
  }
  void TearDown() override { Log::setEcho(true); }

  // Loads one ad of a kind through the game's way in and returns it.
  std::shared_ptr<FullScreenAd> loaded(AdKind kind) {
    // Filled by reference from the load callback, which has run by the time the frame below
    // returns. The callback ignores the error, so a failed load would come back as a null pointer.
    std::shared_ptr<FullScreenAd> out;
    Ads::sdk().load(kind, "unit-" + std::string(adKindName(kind)), {}, [&](auto ad, auto) { out = ad; });
    // The command only prepares the answer and the frame delivers it. Without the frame, out would
    // still be null on return.
    sdk.completeNext(kind);
    rt.frame(kFrameSeconds);
    return out;
  }

  Runtime rt;
  // Taken from rt, so rt must stay declared above it: members are initialised in the order of
  // their declaration.
  ScriptedAdsSdk& sdk = rt.system<ScriptedAdsSdk>();
};

TEST_F(ScriptedAdsTest, RequestsWaitUntilTheTestCompletesFailsOrLeavesThem) {
  std::vector<std::string> heard;
  // Makes a callback that writes its outcome as one line, such as "rewarded ad" or "interstitial
  // error 2". The name is captured by value because the callback outlives this call. A null ad is
  // taken to mean that the error is set, since e is dereferenced without a check.
  auto cb = [&](const char* name) {
    return [&heard, name](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
      heard.push_back(std::string(name) + (ad ? " ad" : " error " + std::to_string(e->code)));
    };
  };
  sdk.load(AdKind::Interstitial, "i", {}, cb("interstitial"));
  sdk.load(AdKind::Rewarded, "r", {}, cb("rewarded"));
  sdk.load(AdKind::AppOpen, "a", {}, cb("appOpen"));
  rt.runFrames(30, kFrameSeconds);
  EXPECT_TRUE(heard.empty()) << "held requests must not answer by themselves";
  ASSERT_EQ(sdk.pending().size(), 3u);

  // Rewarded was requested second but is answered first, so the order in heard proves that
  // callbacks follow the commands and not the requests.
  EXPECT_TRUE(sdk.completeNext(AdKind::Rewarded));
  EXPECT_TRUE(sdk.failNext(AdKind::Interstitial, {AdError::kNetworkError, "scripted", "down"}));
  EXPECT_TRUE(heard.empty()) << "answers arrive in a frame, not inside the command";
  rt.frame(kFrameSeconds);
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded ad", "interstitial error 2"}));
  ASSERT_EQ(sdk.pending().size(), 1u);
  EXPECT_EQ(sdk.pending()[0].kind, AdKind::AppOpen) << "still held";
  EXPECT_FALSE(sdk.completeNext(AdKind::Interstitial)) << "nothing of that kind is held";

  // A standing reply answers new requests in the next frame.
  sdk.setReply(AdKind::Interstitial, ScriptedAdsSdk::Reply::Fill);
  // Fail is given without an error of its own, and the listener below then hears code 3. The
  // app-open request from before is still held and must stay out of heard, as its kind has no
  // standing reply.
  sdk.setReply(AdKind::Rewarded, ScriptedAdsSdk::Reply::Fail);
  heard.clear();
  sdk.load(AdKind::Interstitial, "i", {}, cb("interstitial"));
  sdk.load(AdKind::Rewarded, "r", {}, cb("rewarded"));
  rt.frame(kFrameSeconds);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial ad", "rewarded error 3"}));
}

TEST_F(ScriptedAdsTest, EveryRequestIsRecordedWithItsKeywordsAndExtras) {
  struct Case {
    AdKind kind;
    AdRequest request;
  };
  const Case cases[] = {
      {AdKind::Interstitial, AdRequest{}.addKeyword("game").addExtra("npa", "0")},
      {AdKind::Rewarded, AdRequest{}.addExtra("npa", "1")},
      {AdKind::AppOpen, AdRequest{}.addKeyword("game").addKeyword("game").addExtra("npa", "0")},
  };
  // No callback is passed and no frame runs in this test, so the record has to be written inside
  // load itself.
  for (const Case& c : cases) sdk.load(c.kind, std::string("unit-") + adKindName(c.kind), c.request, {});
  // A banner takes two calls, yet the pair adds one record. Its extras come from the request given
  // to loadAd.
  auto banner = sdk.createBanner("unit-banner", AdSize::banner(), AdPosition::TopLeft);
  banner->loadAd(AdRequest{}.addExtra("npa", "1"));

  const auto requests = sdk.record().requests();
  ASSERT_EQ(requests.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(adKindName(cases[i].kind));
    EXPECT_EQ(requests[i].kind, cases[i].kind);
    EXPECT_EQ(requests[i].unitId, std::string("unit-") + adKindName(cases[i].kind));
    EXPECT_EQ(requests[i].keywords, cases[i].request.keywords);
    EXPECT_EQ(requests[i].extras, cases[i].request.extras);
  }
  // The app-open case adds "game" twice. The loop above found the record equal to the case's own
  // request, so AdRequest had already dropped the repeat before it reached the SDK.
  EXPECT_EQ(requests[2].keywords, std::vector<std::string>{"game"}) << "a keyword is sent once";
  EXPECT_EQ(requests[3].kind, AdKind::Banner);
  EXPECT_EQ(requests[3].extras.at("npa"), "1");

  // The report's form.
  const nlohmann::json j = sdk.record().toJson();
  ASSERT_TRUE(j.is_array());
  const auto& first = j.at(0);
  EXPECT_EQ(first.at("event"), "request");
  EXPECT_EQ(first.at("kind"), "interstitial");
  EXPECT_EQ(first.at("unitId"), "unit-interstitial");
  EXPECT_EQ(first.at("keywords"), nlohmann::json::array({"game"}));
  EXPECT_EQ(first.at("extras"), nlohmann::json({{"npa", "0"}}));
  EXPECT_TRUE(first.at("realtime").is_number());
}

TEST_F(ScriptedAdsTest, ShowOpensAndWaitsForTheTestToRewardAndClose) {
  // Must come before the load, since the ad carries the reward that was set when it was loaded.
  sdk.setReward({"Coins", 2000});  // the reward comes with the loaded ad
  auto ad = loaded(AdKind::Rewarded);
  ASSERT_TRUE(ad && ad->canShow());
  EXPECT_EQ(ad->reward().amount, 2000);
  std::vector<std::string> order;
  ad->onOpened = [&] { order.push_back("opened"); };
  ad->onImpression = [&] { order.push_back("impression"); };
  ad->onPaid = [&](const AdValue& v) { order.push_back("paid " + std::to_string(v.valueMicros)); };
  ad->onClicked = [&] { order.push_back("clicked"); };
  ad->onClosed = [&] { order.push_back("closed"); };
  ad->show([&](const AdReward& r) { order.push_back(r.type + " " + std::to_string(int(r.amount))); });
  // The ad is used up by show() at once, before any frame has run, so it can't be shown a second
  // time.
  EXPECT_FALSE(ad->canShow());
  // Ten frames bring just the opening and the impression. Reward and close wait for a command,
  // however long the ad stays up.
  rt.runFrames(10, kFrameSeconds);
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "impression"}));
  EXPECT_TRUE(sdk.isShowing());

  // These commands collect without a frame between them, and the single frame after close()
  // delivers them in the order they were given.
  EXPECT_TRUE(sdk.pay({1500, "USD", 3}));
  EXPECT_TRUE(sdk.click());
  EXPECT_TRUE(sdk.earnReward());
  // Returns true like the first grant, so the return value doesn't tell that it was dropped. The
  // single "Coins 2000" in the order does.
  EXPECT_TRUE(sdk.earnReward());  // a second grant in one showing is dropped
  EXPECT_TRUE(sdk.close());
  rt.frame(kFrameSeconds);
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "impression", "paid 1500", "clicked", "Coins 2000", "closed"}));
  EXPECT_FALSE(sdk.isShowing());
  EXPECT_FALSE(sdk.close()) << "nothing is showing any more";
}

TEST_F(ScriptedAdsTest, RewardCallbackIsNotRunForInterstitialsAndNotAfterFailureToOpen) {
  auto interstitial = loaded(AdKind::Interstitial);
  int rewards = 0;
  interstitial->show([&](const AdReward&) { ++rewards; });
  EXPECT_FALSE(sdk.earnReward()) << "an interstitial grants nothing";
  // Takes the interstitial down so that the next ad is shown on its own.
  sdk.close();
  rt.frame(kFrameSeconds);

  auto rewarded = loaded(AdKind::RewardedInterstitial);
  std::optional<AdError> failed;
  rewarded->onFailedToOpen = [&](const AdError& e) { failed = e; };
  // With automatic opening on, show() would open the ad by itself. Off, the showing stays
  // undecided until failToOpen settles it.
  sdk.setAutoOpen(false);
  rewarded->show([&](const AdReward&) { ++rewards; });
  sdk.failToOpen({AdError::kInternalError, "scripted", "broken"});
  // Asked before the frame that reports the failure: the SDK's state changes with the command, and
  // only the callback waits.
  EXPECT_FALSE(sdk.earnReward());
  rt.frame(kFrameSeconds);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "broken");
  EXPECT_EQ(rewards, 0);
}

TEST_F(ScriptedAdsTest, DestroyedAdsAndBannersHearNothingMore) {
  auto ad = loaded(AdKind::Interstitial);
  int events = 0;
  // One counter serves both events, so a single stray call of either would make it non-zero.
  ad->onOpened = ad->onClosed = [&] { ++events; };
  ad->show();
  // Destroyed before any frame has run, so even the opening that show() brought about must go
  // unheard.
  ad->destroy();
  sdk.close();
  rt.runFrames(3, kFrameSeconds);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(sdk.isShowing()) << "destroying the showing ad takes it down";

  auto banner = sdk.createBanner("b", AdSize::banner(), AdPosition::Bottom);
  banner->onLoaded = [&] { ++events; };
  banner->loadAd({});
  banner->destroy();
  // Answers the load that the banner made before it was destroyed. The answer must find no
  // listener.
  sdk.completeAll();
  rt.runFrames(3, kFrameSeconds);
  EXPECT_EQ(events, 0);
}

TEST_F(ScriptedAdsTest, ABannerLoadThatFailsClearsItAndALaterLoadTakesThePlaceOfAnEarlierOne) {
  auto banner = sdk.createBanner("b", AdSize::banner(), AdPosition::Top);
  std::vector<std::string> heard;
  banner->onLoaded = [&] { heard.push_back("loaded"); };
  banner->onLoadFailed = [&](const AdError&) { heard.push_back("failed"); };
  banner->loadAd({});
  rt.frame(kFrameSeconds);
  banner->loadAd({});  // while the first is held
  ASSERT_EQ(sdk.pending().size(), 2u);
  // Both answers arrive in the same frame, but the first belongs to a load that a newer one has
  // replaced. That is why heard holds one "loaded" and not two.
  sdk.completeNext();  // the first: superseded, not heard
  sdk.completeNext();
  rt.frame(kFrameSeconds);
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  // show() was never called: a banner appears by itself once its load succeeds.
  EXPECT_TRUE(banner->isShowing());

  // The banner still has its earlier ad here. The failed load takes that ad away too, leaving the
  // banner neither loaded nor showing.
  banner->loadAd({});
  sdk.failNext();
  rt.frame(kFrameSeconds);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "failed"}));
  EXPECT_FALSE(banner->isLoaded());
  EXPECT_FALSE(banner->isShowing());
}

TEST_F(ScriptedAdsTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  bool second = false;
  // The throwing callback is registered first, so the second can run only if the exception is
  // caught for each callback and not around the whole batch.
  sdk.initialize([](const InitializationStatus&) { throw std::runtime_error("boom"); });
  sdk.initialize([&](const InitializationStatus& s) { second = s.ready; });
  rt.frame(kFrameSeconds);
  EXPECT_TRUE(second);
  EXPECT_TRUE(sdk.initialized());
  EXPECT_TRUE(Log::containsError("Exception: boom"));
}

TEST_F(ScriptedAdsTest, AdsOutliveTheirSdkQuietly) {
  // Declared outside the inner scope so that both pointers still hold their objects after the
  // runtime and its SDK are gone.
  std::shared_ptr<FullScreenAd> ad;
  std::shared_ptr<BannerView> banner;
  {
    Runtime other;
    auto& s = other.system<ScriptedAdsSdk>();
    s.setReply(ScriptedAdsSdk::Reply::Fill);
    s.load(AdKind::AppOpen, "a", {}, [&](auto a, auto) { ad = a; });
    banner = s.createBanner("b", AdSize::banner(), AdPosition::Top);
    // The standing Fill reply delivers the ad in this frame, the only one before the runtime ends.
    other.frame(kFrameSeconds);
  }
  ASSERT_TRUE(ad);
  EXPECT_FALSE(ad->canShow());
  // From here on the test passes if each call returns, since none of them has an SDK left to
  // reach.
  ad->show();
  banner->loadAd({});
  banner->show();
  ad->destroy();
  banner->destroy();
  SUCCEED();
}

TEST(AdsFacadeTest, TheHouseNetworkServesUnlessAnotherSdkIsChosenAndTheChoiceIsForgottenPerRun) {
  Log::setEcho(false);
  {
    Runtime rt;
    // dynamic_cast on a pointer gives null for another type, so a non-null result names the SDK
    // that is serving.
    EXPECT_NE(dynamic_cast<HouseAdNetwork*>(&Ads::sdk()), nullptr);
    Ads::use(&rt.system<ScriptedAdsSdk>());
    EXPECT_NE(dynamic_cast<ScriptedAdsSdk*>(&Ads::sdk()), nullptr);
  }
  // Built after the first runtime has ended. The scripted SDK chosen there died with it, so a
  // choice that survived would dangle.
  Runtime rt;
  EXPECT_NE(dynamic_cast<HouseAdNetwork*>(&Ads::sdk()), nullptr);
  Log::setEcho(true);
}

}  // namespace
