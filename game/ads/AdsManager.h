#pragma once
// The advertising manager: the one component through which the game loads and
// shows its ads (small banner, medium-rectangle "large" banner, interstitial,
// rewarded, rewarded interstitial, app-open), on top of engine::Ads::sdk().
//
// It lives once per app run: the consent screen switches its object on after
// the consent answer is stored; it then keeps its object across scene loads
// and publishes AdsManager::Instance. Callers at screen changes go through
// the guarded helpers of AdCalls.h rather than touching Instance themselves.
//
// Every request carries the extra "npa" ("0" or "1", the consent value read
// when the manager was made) and, while the stored "npa" is 0, the keyword
// "game". Each full-screen kind keeps at most one loaded ad, reloads after
// every show, and retries a failed load every 4 s while the network is up:
// 10 retries before its first success, 2 after each. Full-screen ads are shown
// between two one-second waits with `loadingPanel` up. An app-open ad shows
// when the app regains focus, but not within a second of another full-screen
// ad closing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/AdsSdk.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class AdsManager : public engine::Component {
 public:
  enum class SmallBannerType { SimpleBanner = 0, AnchoredAdaptive = 1 };

  static constexpr int kFirstRetryBudget = 10;
  static constexpr int kRetryBudgetAfterLoad = 2;
  static constexpr float kRetrySeconds = 4;
  static constexpr float kAppOpenGuardSeconds = 1;
  static constexpr float kPanelSeconds = 1;  // before and after a full-screen show

  static AdsManager* Instance;

  // --- Configuration, set in the scene ---
  std::string appOpenAdID;
  std::string topCenterBannerID;
  std::string mediumRectangleBannerID;
  std::string interstitialAdID;
  std::string rewardedAdID;
  std::string rewardedInterstitialAdID;
  bool rewardedAds = false;
  bool appOpen = false;
  bool smallBanner = false;
  bool rectangleBanner = false;
  SmallBannerType selectSmallBannerType = SmallBannerType::SimpleBanner;
  engine::AdPosition adPosition = engine::AdPosition::Top;
  int memoryLimit = 0;  // MB; interstitial and rewarded kinds load at start only above it
  engine::Ref<engine::GameObject> loadingPanel;

  // --- Run-time state ---
  int interstitialReloadRequests = kFirstRetryBudget;
  int rewardedReloadRequests = kFirstRetryBudget;
  int rewardedInterstitialReloadRequests = kFirstRetryBudget;
  int appOpenReloadRequests = kFirstRetryBudget;
  int npaValue = 0;
  bool canShowAppOpen = true;
  bool smallBannerLoaded = false;
  bool mediumRectangleLoaded = false;
  bool showSmallBannerWhenLoaded = false;
  bool showLargeBannerWhenLoaded = false;
  std::function<void()> rewardAction;
  std::function<void()> interstialAction;

  // --- Banners ---
  void ShowTopCenterBanner();
  void ShowTopRightBanner();
  void ShowTopLeftBanner();
  void ShowBottomCenterBanner();
  void ShowBottomLeftBanner();
  void ShowBottomRightBanner();
  void HideSmallBanner();
  void ShowBottomRightLargeBanner();
  void ShowBottomLeftLargeBanner();
  void ShowTopRightLargeBanner();
  void ShowTopLeftLargeBanner();
  void HideLargeBanner();

  // --- Full-screen ads ---
  void ShowInterstitialAd();
  void ShowInterstitialAd(std::function<void()> onClosed);
  void ShowRewardedAd(std::function<void()> onReward);
  void ShowRewardedInterstitialAd();
  void ShowAppOpenAd();

  // --- Loading ---
  void LoadTopCenterBannerAd();
  void LoadMediumBannerAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  void LoadAppOpenAd();
  void CreateBannerView();
  void DestroyTopCenterBannerAd();
  void CreateRectangleBannerView();
  void DestroyMediumRectangleBannerAd();

  // --- Queries ---
  bool IsInterstitialAvailable() const;
  bool IsRewardedAvailable() const;  // a rewarded or a rewarded interstitial ad is ready
  bool IsAppOpenAvailable() const;
  bool InternetConnected() const;

  // The request every load sends.
  engine::AdRequest CreateAdRequest() const;

  // Timed-call targets.
  void AllowAppOpen();

  const std::shared_ptr<engine::BannerView>& bannerView() const { return bannerView_; }
  const std::shared_ptr<engine::BannerView>& rectangleBannerView() const { return rectangleView_; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;
  AdsManager() { skipFrameCalls(); }
  static void reflect(engine::Reflector<AdsManager>& r);

 private:
  // One full-screen kind: its held ad, its budget and its texts.
  struct Slot {
    engine::AdKind kind;
    const char* label;       // "Interstitial", "Rewarded", ... as the log lines start
    const char* loadMethod;  // operation name for the timed retry
    std::shared_ptr<engine::FullScreenAd> ad;
    bool sequencePending = false;  // a show sequence holds this ad
  };

  Slot& slot(engine::AdKind kind);
  const Slot& slot(engine::AdKind kind) const;
  int& budget(engine::AdKind kind);
  const std::string& unitId(engine::AdKind kind) const;
  bool ready(const Slot& s) const;

  void loadFullScreen(engine::AdKind kind);
  void onFullScreenLoaded(engine::AdKind kind, std::shared_ptr<engine::FullScreenAd> ad);
  void onFullScreenFailed(engine::AdKind kind, const engine::AdError& error);
  void attachEvents(Slot& s);
  void closed(engine::AdKind kind);
  void failedToShow(engine::AdKind kind, const engine::AdError& error);
  void rewardEarned(engine::AdKind kind, const engine::AdReward& reward);
  void allowAppOpenSoon();

  engine::Routine showSequence(engine::AdKind kind, bool realtime);
  void setLoadingPanel(bool on);

  void showSmallBannerAt(engine::AdPosition p);
  void showLargeBannerAt(engine::AdPosition p);

  Slot interstitial_{engine::AdKind::Interstitial, "Interstitial", "LoadInterstitialAd", nullptr};
  Slot rewarded_{engine::AdKind::Rewarded, "Rewarded", "LoadRewardedAd", nullptr};
  Slot rewardedInterstitial_{engine::AdKind::RewardedInterstitial, "Rewarded interstitial",
                             "LoadRewardedInterstitialAd", nullptr};
  Slot appOpen_{engine::AdKind::AppOpen, "App open", "LoadAppOpenAd", nullptr};
  std::shared_ptr<engine::BannerView> bannerView_;
  std::shared_ptr<engine::BannerView> rectangleView_;
  engine::AdPosition largeBannerPosition_ = engine::AdPosition::BottomLeft;
  bool duplicate_ = false;
};

}  // namespace game
