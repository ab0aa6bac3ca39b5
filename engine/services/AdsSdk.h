#pragma once
// The advertising SDK as the game sees it: initialisation, banner views,
// full-screen ads of four kinds, and requests with keywords and extras.
//
// Every callback (initialisation done, loaded, failed, opened, closed, paid,
// reward, ...) arrives on the main thread inside the engine frame, in the
// input phase of a frame after the call that caused it; never from inside the
// call itself. A callback that throws is logged ("Exception: ...") and the
// frame goes on.
//
// Two SDKs implement this: the house-ad network (AdsHouseNetwork.h, the
// desktop default) and a scripted one for tests (AdsScripted.h). Both keep a
// record of every request and event (AdsRecord.h).
//
// Objects handed out (banner views, full-screen ads) may outlive their SDK:
// calls on them then do nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AdsRecord;

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* adKindName(AdKind kind);  // "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"
inline bool isRewardedKind(AdKind k) { return k == AdKind::Rewarded || k == AdKind::RewardedInterstitial; }

// Where a banner sits. The numbers of the first six are the ones the game stores.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
  Custom = 7
};
const char* adPositionName(AdPosition position);

enum class AdOrientation { Current, Landscape, LandscapeLeft, Portrait };
const char* adOrientationName(AdOrientation orientation);

// Sizes in density-independent units (dp). A phone held sideways is about
// 731 x 411 dp; DeviceFacts' resolution is taken to be that many dp tall for
// its short side, so dp scale with the screen.
struct AdSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;
  bool operator==(const AdSize&) const = default;

  static AdSize banner() { return {320, 50, false}; }
  static AdSize mediumRectangle() { return {300, 250, false}; }
  // The anchored adaptive banner across the full width of the screen held in
  // `orientation` (Current: as it is held now, landscape for this game).
  static AdSize anchoredAdaptiveFullWidth(AdOrientation orientation = AdOrientation::Current);
  // Its height for a given width: an eighth of the width within 50 to 90 dp,
  // and no more than 15% of the screen's height (but never below 50).
  static AdSize anchoredAdaptive(int widthDp, AdOrientation orientation = AdOrientation::Current);
};

// The screen in dp, held in the given orientation.
struct AdScreen {
  int widthDp = 0;
  int heightDp = 0;
  static AdScreen current(AdOrientation orientation = AdOrientation::Current);
};

struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;

  AdRequest& addKeyword(std::string keyword);
  AdRequest& addExtra(std::string key, std::string value);
  bool operator==(const AdRequest&) const = default;
};

struct AdError {
  int code = 0;
  std::string domain = "house";
  std::string message;
  std::string toString() const;  // "Code: 3, Domain: house, Message: No fill."

  // The codes used here (the usual meanings of an ad SDK's load errors).
  static constexpr int kInternalError = 0, kInvalidRequest = 1, kNetworkError = 2, kNoFill = 3, kAdAlreadyUsed = 4,
                       kAdNotReady = 5, kAnotherAdShowing = 6, kDestroyed = 7;
};

struct ResponseInfo {
  std::string responseId;
  std::string adapter;   // which network served it
  std::string creative;  // the promotion shown (house network)
  double latencySeconds = 0;
  std::string toString() const;
};

struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  int precision = 0;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct InitializationStatus {
  bool ready = false;
  std::string description;
};

// A banner slot on the screen. A new view is shown once an ad loads into it
// unless hide() was called; show() and hide() before the first load are
// remembered and take effect when it arrives.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  virtual void setPosition(AdPosition position) = 0;
  virtual void setPosition(int xDp, int yDp) = 0;  // top-left corner, dp from the screen's top left

  virtual const std::string& unitId() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
  virtual bool isLoaded() const = 0;
  virtual bool isVisible() const = 0;  // would show when loaded
  virtual bool isShowing() const = 0;  // loaded, visible, not destroyed
  virtual bool isDestroyed() const = 0;
  virtual std::optional<ResponseInfo> responseInfo() const = 0;

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
};

// One loaded full-screen ad. It can be shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdKind kind() const = 0;
  virtual const std::string& unitId() const = 0;
  virtual bool canShow() const = 0;
  // Shows the ad; a reward callback only matters for the rewarded kinds and
  // runs when the ad was watched to the end. An ad that cannot be shown
  // reports onFailedToOpen instead.
  virtual void show(std::function<void(const AdReward&)> onReward = {}) = 0;
  // No callback of this ad runs after destroy; a showing ad is taken down.
  virtual void destroy() = 0;
  virtual bool isDestroyed() const = 0;
  virtual ResponseInfo responseInfo() const = 0;
  // The reward on offer (rewarded kinds).
  virtual AdReward reward() const = 0;

  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToOpen;
};

// The ad, or the error when nothing was loaded.
using AdLoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
  virtual bool initialized() const = 0;

  virtual std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, int xDp, int yDp) = 0;

  // Loads one full-screen ad of a kind other than Banner (app-open ads may
  // ask for an orientation).
  virtual void load(AdKind kind, std::string unitId, const AdRequest& request, AdLoadCallback done,
                    AdOrientation orientation) = 0;
  void load(AdKind kind, std::string unitId, const AdRequest& request, AdLoadCallback done) {
    load(kind, std::move(unitId), request, std::move(done), AdOrientation::Current);
  }

  virtual AdsRecord& record() = 0;
};

// The SDK the game uses: the one set with use(), else the current runtime's
// house-ad network. use() is forgotten whenever a Runtime is made or torn down.
class Ads {
 public:
  static AdsSdk& sdk();
  static void use(AdsSdk* sdk);
};

}  // namespace engine
