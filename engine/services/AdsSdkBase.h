#pragma once
// What every ads SDK here shares: the banner views and full-screen ads handed
// to the game, their state (a banner remembers show and hide from before its
// first load; an ad shows once), the record, and the delivery of callbacks in
// the input phase of the frame.
//
// A concrete SDK decides two things: what becomes of each request
// (requestIssued, then fulfil or reject) and how a full-screen ad is shown
// (presentAd, then the report* calls as the ad opens, pays, rewards and
// closes). It is a System, so one lives per Runtime.
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/services/AdsRecord.h"
#include "engine/services/AdsSdk.h"

namespace engine {

class BannerHandle;
class AdHandle;

class AdsSdkBase : public AdsSdk, public System {
 public:
  AdsSdkBase();
  ~AdsSdkBase() override;

  void initialize(std::function<void(const InitializationStatus&)> done) override;
  bool initialized() const override { return initialized_; }
  std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, int xDp, int yDp) override;
  void load(AdKind kind, std::string unitId, const AdRequest& request, AdLoadCallback done,
            AdOrientation orientation) override;
  using AdsSdk::load;
  AdsRecord& record() override { return record_; }

  // Delivers what is due: first the SDK's own clock work (tick), then every
  // callback posted before this phase began. Callbacks posted while these run
  // wait for the next frame.
  void input() override;

  // The full-screen ad on screen, if any.
  bool isShowing() const { return showing_ != nullptr; }
  AdKind showingKind() const;
  uint64_t showingId() const;

  struct BannerState;
  struct AdState;

 protected:
  struct Request {
    uint64_t id = 0;
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdRequest request;
    AdOrientation orientation = AdOrientation::Current;
    double issuedAt = 0;  // engine real time
    uint64_t bannerId = 0;
  };

  // A request was made (already recorded). The SDK answers it later, once,
  // with fulfil or reject.
  virtual void requestIssued(const Request& request) = 0;
  // A show was accepted for this ad (already recorded, and the ad is now the
  // showing one). The SDK reports what happens next.
  virtual void presentAd(const AdState& ad) = 0;
  // The showing ad was destroyed by the game: take it off the screen.
  virtual void dismissAd(uint64_t adId) {}
  // A banner's look changed: loaded, shown, hidden, moved or destroyed.
  virtual void bannerChanged(const BannerState& banner) {}
  // Once per input phase, before callbacks are delivered.
  virtual void tick() {}

  // The answer to a request; the game hears it in the next input phase
  // (or this one, when called from tick). False for an unknown request.
  bool fulfil(uint64_t requestId, ResponseInfo info);
  bool reject(uint64_t requestId, AdError error);
  const std::vector<Request>& openRequests() const { return requests_; }

  // What the showing ad does. Each is ignored unless adId is the showing ad.
  void reportOpened(uint64_t adId);
  void reportImpression(uint64_t adId);
  void reportPaid(uint64_t adId, AdValue value);
  void reportClicked(uint64_t adId);
  void reportReward(uint64_t adId);
  void reportClosed(uint64_t adId);
  void reportFailedToOpen(uint64_t adId, AdError error);
  void reportBannerClicked(uint64_t bannerId);

  // The reward that ads of this SDK grant.
  AdReward reward = {"Reward", 1};

  static double now();
  // Runs fn in the next input phase (this one when called from tick).
  void post(std::function<void()> fn);
  void note(AdRecordEntry entry);

 private:
  friend class BannerHandle;
  friend class AdHandle;
  struct Core;

  void bannerLoad(BannerState& b, const AdRequest& request);
  void bannerVisual(BannerState& b);
  void adShow(AdHandle& ad, std::function<void(const AdReward&)> onReward);
  void adDestroy(AdHandle& ad);
  void deliverAdEvent(uint64_t adId, const char* event, std::string detail,
                      std::function<void(FullScreenAd&, AdState&)> call);
  std::shared_ptr<BannerView> makeBanner(std::string unitId, AdSize size, AdPosition position, int x, int y);

  std::shared_ptr<Core> core_;
  AdsRecord record_;
  bool initialized_ = false;
  uint64_t nextId_ = 1;
  std::vector<Request> requests_;
  std::unordered_map<uint64_t, AdLoadCallback> loadCallbacks_;
  std::unordered_map<uint64_t, std::shared_ptr<BannerView>> banners_;  // live banner views by id
  std::unordered_map<uint64_t, std::weak_ptr<FullScreenAd>> ads_;
  std::shared_ptr<FullScreenAd> showing_;
  std::vector<std::function<void()>> queue_;
  bool inTick_ = false;
};

// The part of a banner view an SDK looks at.
struct AdsSdkBase::BannerState {
  uint64_t id = 0;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
  int x = 0, y = 0;  // dp, for Custom
  bool loaded = false;
  bool visible = true;
  bool destroyed = false;
  bool impressionPending = false;  // a fresh ad that has not been seen yet
  uint64_t latestRequest = 0;
  std::optional<ResponseInfo> info;
  bool showing() const { return loaded && visible && !destroyed; }
};

struct AdsSdkBase::AdState {
  enum class Phase { Ready, Showing, Used, Destroyed };
  uint64_t id = 0;
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  ResponseInfo info;
  AdReward reward;
  Phase phase = Phase::Ready;
  bool rewarded = false;  // the reward was granted during this showing
  std::function<void(const AdReward&)> onReward;
};

}  // namespace engine
