/*
 * Turns the game's ad calls into recorded requests, and an SDK's answers into callbacks run from
 * the frame's input phase. A valid load is put in requests_ and handed to requestIssued; fulfil or
 * reject takes it out and posts the answer, which input() delivers. A loaded full-screen ad goes
 * from Ready to Showing to Used, with showing_ holding the one on screen, and the report functions
 * post what happens to it. State such as phase and showing_ changes at the time of the report,
 * ahead of the callback that tells the game.
 */
#include "engine/services/AdsSdkBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The link from handles back to the SDK. Handles hold it weakly and test both the lock and the
// pointer, which the SDK's destructor clears.
struct AdsSdkBase::Core {
  AdsSdkBase* sdk = nullptr;
};

namespace {

// Catching here lets the other callbacks of the same batch run after one has thrown.
void runGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportException(nullptr, "ads callback", e.what());
  } catch (...) {
    reportException(nullptr, "ads callback", "unknown exception");
  }
}

void sdkGone(const char* what) { Log::error(std::string("Ads: ") + what + " ignored: its SDK is gone"); }

std::string positionText(AdPosition p, int x, int y) {
  if (p == AdPosition::Custom) return "custom " + std::to_string(x) + "," + std::to_string(y);
  return adPositionName(p);
}

}  // namespace

// ---- the objects the game holds -------------------------------------------

class BannerHandle final : public BannerView, public AdsSdkBase::BannerState {
 public:
  std::weak_ptr<AdsSdkBase::Core> core;
  // Lets a method take a strong reference to its own object; makeBanner sets it right after
  // construction.
  std::weak_ptr<BannerHandle> self;

  AdsSdkBase* sdk(const char* what) const {
    auto c = core.lock();
    if (!c || !c->sdk) {
      sdkGone(what);
      return nullptr;
    }
    return c->sdk;
  }

  void loadAd(const AdRequest& request) override {
    if (destroyed) return Log::error("Ads: load on a destroyed banner view ignored");
    if (auto* s = sdk("banner load")) s->bannerLoad(*this, request);
  }
  void show() override { setVisible(true, "bannerShow"); }
  void hide() override { setVisible(false, "bannerHide"); }
  void destroy() override {
    if (destroyed) return;
    // Set before the SDK is looked up, so the view counts as destroyed even when its SDK is gone,
    // and bannerChanged below already sees the flag.
    destroyed = true;
    AdsSdkBase* s = sdk("banner destroy");
    if (!s) return;
    s->note({AdsSdkBase::now(), "bannerDestroy", AdKind::Banner, BannerState::unitId, id, {}, {}, {}});
    s->bannerChanged(*this);
    auto keep = self.lock();  // the map may hold the last reference
    // Answers still queued for this view look it up by id, find nothing and stop.
    s->banners_.erase(id);
  }
  void setPosition(AdPosition p) override { move(p, 0, 0); }
  void setPosition(int xDp, int yDp) override { move(AdPosition::Custom, xDp, yDp); }

  const std::string& unitId() const override { return BannerState::unitId; }
  AdSize size() const override { return BannerState::size; }
  AdPosition position() const override { return BannerState::position; }
  bool isLoaded() const override { return loaded; }
  bool isVisible() const override { return visible; }
  bool isShowing() const override { return showing(); }
  bool isDestroyed() const override { return destroyed; }
  std::optional<ResponseInfo> responseInfo() const override { return info; }

 private:
  // The wish is stored even while nothing is loaded; the load's answer reads it through
  // bannerVisual.
  void setVisible(bool on, const char* event) {
    if (destroyed) return;
    AdsSdkBase* s = sdk(event);
    if (!s) return;
    visible = on;
    s->note({AdsSdkBase::now(), event, AdKind::Banner, BannerState::unitId, id, {}, {}, {}});
    s->bannerVisual(*this);
  }
  void move(AdPosition p, int x0, int y0) {
    if (destroyed) return;
    AdsSdkBase* s = sdk("banner move");
    if (!s) return;
    BannerState::position = p;
    x = x0;
    y = y0;
    s->note(
        {AdsSdkBase::now(), "bannerMove", AdKind::Banner, BannerState::unitId, id, {}, {}, positionText(p, x0, y0)});
    s->bannerVisual(*this);
  }
};

class AdHandle final : public FullScreenAd, public AdsSdkBase::AdState {
 public:
  std::weak_ptr<AdsSdkBase::Core> core;
  std::weak_ptr<AdHandle> self;

  AdKind kind() const override { return AdState::kind; }
  const std::string& unitId() const override { return AdState::unitId; }
  // Does not look at whether another ad is on screen, so a show() after a true result can still
  // end in onFailedToOpen.
  bool canShow() const override {
    auto c = core.lock();
    return phase == Phase::Ready && c && c->sdk;
  }
  void show(std::function<void(const AdReward&)> cb) override {
    if (phase == Phase::Destroyed) return Log::error("Ads: show on a destroyed ad ignored");
    auto c = core.lock();
    if (!c || !c->sdk) return sdkGone("show");
    c->sdk->adShow(*this, std::move(cb));
  }
  void destroy() override {
    if (phase == Phase::Destroyed) return;
    auto c = core.lock();
    if (c && c->sdk) c->sdk->adDestroy(*this);
    // Set with or without an SDK. Events already queued for this ad check the phase on delivery
    // and are dropped.
    phase = Phase::Destroyed;
  }
  bool isDestroyed() const override { return phase == Phase::Destroyed; }
  ResponseInfo responseInfo() const override { return info; }
  AdReward reward() const override { return AdState::reward; }
};

// ---- the SDK --------------------------------------------------------------

AdsSdkBase::AdsSdkBase() : core_(std::make_shared<Core>()) { core_->sdk = this; }

// Handles that outlive the SDK find a null pointer from here on, and callbacks still in queue_ are
// discarded with it.
AdsSdkBase::~AdsSdkBase() { core_->sdk = nullptr; }

double AdsSdkBase::now() { return Runtime::exists() ? Time::realtime() : 0; }

void AdsSdkBase::note(AdRecordEntry entry) { record_.add(std::move(entry)); }

// Inside tick() the function runs before post returns, so game code may call back into the SDK in
// the middle of a report. Code that posts must have its own state settled first.
void AdsSdkBase::post(std::function<void()> fn) {
  if (inTick_) runGuarded(fn);  // tick runs inside the input phase: deliver now
  else queue_.push_back(std::move(fn));
}

void AdsSdkBase::input() {
  inTick_ = true;
  // The guard also makes sure inTick_ is reset when tick() throws; left true, later calls from the
  // game would run their callbacks on the spot.
  runGuarded([this] { tick(); });
  inTick_ = false;
  std::vector<std::function<void()>> due;
  // Swapping gives the loop a list that callbacks cannot grow. What they post lands in the emptied
  // queue_ and waits for the next frame: a banner whose load is delivered by this loop has its
  // impression one frame later.
  due.swap(queue_);
  for (auto& fn : due) runGuarded(fn);
}

// Interstitial is a mere filler when no ad is showing, so test isShowing() before relying on the
// kind.
AdKind AdsSdkBase::showingKind() const { return showing_ ? showing_->kind() : AdKind::Interstitial; }
uint64_t AdsSdkBase::showingId() const { return showing_ ? static_cast<const AdHandle&>(*showing_).AdState::id : 0; }

void AdsSdkBase::initialize(std::function<void(const InitializationStatus&)> done) {
  note({now(), "initialize", AdKind::Banner, {}, 0, {}, {}, {}});
  post([this, done = std::move(done)] {
    // Set on delivery, so initialized() stays false between the first call and the input phase
    // that answers it.
    initialized_ = true;
    note({now(), "initialized", AdKind::Banner, {}, 0, {}, {}, {}});
    if (done) done(InitializationStatus{true, "ready"});
  });
}

// ---- requests ---------------------------------------------------------------

void AdsSdkBase::load(AdKind kind, std::string unitId, const AdRequest& request, AdLoadCallback done,
                      AdOrientation orientation) {
  // One counter numbers requests, banner views and loaded ads, so their ids do not overlap. The
  // closing 0 means that no banner view belongs to the request.
  Request r{nextId_++, kind, std::move(unitId), request, orientation, now(), 0};
  note({r.issuedAt, "request", kind, r.unitId, 0, request.keywords, request.extras,
        orientation != AdOrientation::Current ? std::string("orientation ") + adOrientationName(orientation) : ""});
  // An invalid request skips requests_ and requestIssued, yet its caller still gets an answer
  // through the queue like any other failure.
  std::optional<AdError> invalid;
  if (kind == AdKind::Banner)
    invalid = AdError{AdError::kInvalidRequest, "house", "Banners load through a banner view."};
  else if (r.unitId.empty()) invalid = AdError{AdError::kInvalidRequest, "house", "The ad unit id is missing."};
  if (invalid) {
    post([this, r, e = *invalid, done = std::move(done)] {
      note({now(), "loadFailed", r.kind, r.unitId, 0, {}, {}, e.toString()});
      if (done) done(nullptr, e);
    });
    return;
  }
  // The callback and the request must both be stored before requestIssued, because an SDK may
  // answer from inside it, as the scripted one does with a standing reply. That answer erases the
  // stored request, which is why the local copy is passed on.
  loadCallbacks_[r.id] = std::move(done);
  requests_.push_back(r);
  requestIssued(r);
}

void AdsSdkBase::bannerLoad(BannerState& b, const AdRequest& request) {
  Request r{nextId_++, AdKind::Banner, b.unitId, request, AdOrientation::Current, now(), b.id};
  // Makes earlier loads of this view stale. If request 7 is still open when request 8 is made, the
  // answer to 7 finds 8 here and changes nothing.
  b.latestRequest = r.id;
  note({r.issuedAt, "request", AdKind::Banner, r.unitId, b.id, request.keywords, request.extras, {}});
  // Stored even when the unit id is empty, since reject works only on a request it can find.
  requests_.push_back(r);
  if (r.unitId.empty()) reject(r.id, AdError{AdError::kInvalidRequest, "house", "The ad unit id is missing."});
  else requestIssued(r);
}

namespace {
// Removing the request as it is found means it can be answered once; a second answer gets nullopt,
// and fulfil or reject returns false.
template <class V>
auto takeRequest(V& requests, uint64_t id) {
  std::optional<typename V::value_type> out;
  for (auto it = requests.begin(); it != requests.end(); ++it)
    if (it->id == id) {
      out = std::move(*it);
      requests.erase(it);
      break;
    }
  return out;
}
}  // namespace

// True means the request was open and its answer is posted. For a banner it does not promise a
// callback, because the view may be destroyed or loading again by the time the answer is
// delivered.
bool AdsSdkBase::fulfil(uint64_t requestId, ResponseInfo info) {
  auto r = takeRequest(requests_, requestId);
  if (!r) return false;
  if (r->kind == AdKind::Banner) {
    post([this, r = *r, info] {
      auto it = banners_.find(r.bannerId);
      if (it == banners_.end()) return;  // destroyed meanwhile
      auto& b = static_cast<BannerHandle&>(*it->second);
      if (b.latestRequest != r.id) return;  // a later load took its place
      b.loaded = true;
      b.info = info;
      // Each filled load is due one impression, which bannerVisual uses up when the view is
      // showing. A banner loaded while hidden keeps it until show().
      b.impressionPending = true;
      note({now(), "loaded", AdKind::Banner, r.unitId, b.id, {}, {}, info.toString()});
      // onLoaded may destroy the view and so erase its map entry; this reference keeps the object
      // valid for the check that follows.
      auto keep = it->second;
      if (b.onLoaded) b.onLoaded();
      if (!b.destroyed) bannerVisual(b);
    });
    return true;
  }
  // Moved out and erased together, so no entry stays behind for an answered request.
  AdLoadCallback done = std::move(loadCallbacks_[r->id]);
  loadCallbacks_.erase(r->id);
  post([this, r = *r, info, done = std::move(done)] {
    auto ad = std::make_shared<AdHandle>();
    ad->core = core_;
    ad->self = ad;
    ad->AdState::id = nextId_++;
    ad->AdState::kind = r.kind;
    ad->AdState::unitId = r.unitId;
    ad->info = info;
    // Copied on delivery: a change to the SDK's reward before that counts for this ad, a later one
    // does not.
    ad->AdState::reward = reward;
    // Must come before the callback, which may show the ad straight away; events are delivered
    // only to ads found in this map.
    ads_[ad->AdState::id] = ad;
    note({now(), "loaded", r.kind, r.unitId, ad->AdState::id, {}, {}, info.toString()});
    if (done) done(ad, std::nullopt);
  });
  return true;
}

bool AdsSdkBase::reject(uint64_t requestId, AdError error) {
  auto r = takeRequest(requests_, requestId);
  if (!r) return false;
  if (r->kind == AdKind::Banner) {
    post([this, r = *r, error] {
      auto it = banners_.find(r.bannerId);
      if (it == banners_.end()) return;
      auto& b = static_cast<BannerHandle&>(*it->second);
      if (b.latestRequest != r.id) return;
      // A failed load also takes away the ad that an earlier load had put in the view, and
      // bannerChanged tells the SDK before the game hears of it.
      b.loaded = false;
      b.info.reset();
      note({now(), "loadFailed", AdKind::Banner, r.unitId, b.id, {}, {}, error.toString()});
      bannerChanged(b);
      auto keep = it->second;
      if (b.onLoadFailed) b.onLoadFailed(error);
    });
    return true;
  }
  AdLoadCallback done = std::move(loadCallbacks_[r->id]);
  loadCallbacks_.erase(r->id);
  post([this, r = *r, error, done = std::move(done)] {
    note({now(), "loadFailed", r.kind, r.unitId, 0, {}, {}, error.toString()});
    if (done) done(nullptr, error);
  });
  return true;
}

// ---- banners ----------------------------------------------------------------

std::shared_ptr<BannerView> AdsSdkBase::makeBanner(std::string unitId, AdSize size, AdPosition position, int x, int y) {
  auto b = std::make_shared<BannerHandle>();
  b->core = core_;
  b->self = b;
  b->BannerState::id = nextId_++;
  b->BannerState::unitId = std::move(unitId);
  b->BannerState::size = size;
  b->BannerState::position = position;
  b->x = x;
  b->y = y;
  // The map holds a strong reference, so the view lives on until destroy() even if the game lets
  // go of its pointer.
  banners_[b->BannerState::id] = b;
  note({now(),
        "bannerCreate",
        AdKind::Banner,
        b->BannerState::unitId,
        b->BannerState::id,
        {},
        {},
        std::to_string(size.width) + "x" + std::to_string(size.height) + (size.adaptive ? " adaptive " : " ") +
            positionText(position, x, y)});
  return b;
}

std::shared_ptr<BannerView> AdsSdkBase::createBanner(std::string unitId, AdSize size, AdPosition position) {
  // Custom needs coordinates, which this overload does not have, so the banner goes to the top
  // instead.
  if (position == AdPosition::Custom) position = AdPosition::Top;
  return makeBanner(std::move(unitId), size, position, 0, 0);
}

std::shared_ptr<BannerView> AdsSdkBase::createBanner(std::string unitId, AdSize size, int xDp, int yDp) {
  return makeBanner(std::move(unitId), size, AdPosition::Custom, xDp, yDp);
}

void AdsSdkBase::bannerVisual(BannerState& b) {
  bannerChanged(b);
  if (b.showing() && b.impressionPending) {
    // Cleared before posting, so several moves or shows within one frame yield one impression.
    b.impressionPending = false;
    const uint64_t id = b.id;
    post([this, id] {
      auto it = banners_.find(id);
      if (it == banners_.end()) return;
      auto keep = it->second;
      auto& h = static_cast<BannerHandle&>(*keep);
      // A view hidden again before the queue runs gets no impression.
      if (!h.showing()) return;
      note({now(), "impression", AdKind::Banner, h.BannerState::unitId, id, {}, {}, {}});
      if (h.onImpression) h.onImpression();
    });
  }
}

// The id is captured instead of the view, which may be destroyed before the queue runs.
void AdsSdkBase::reportBannerClicked(uint64_t bannerId) {
  post([this, bannerId] {
    auto it = banners_.find(bannerId);
    if (it == banners_.end()) return;
    auto keep = it->second;
    auto& h = static_cast<BannerHandle&>(*keep);
    note({now(), "clicked", AdKind::Banner, h.BannerState::unitId, bannerId, {}, {}, {}});
    if (h.onClicked) h.onClicked();
  });
}

// ---- full-screen ads ----------------------------------------------------------

void AdsSdkBase::adShow(AdHandle& ad, std::function<void(const AdReward&)> onReward) {
  note({now(), "show", ad.AdState::kind, ad.AdState::unitId, ad.AdState::id, {}, {}, {}});
  if (ad.phase != AdState::Phase::Ready) {
    reportFailedToOpen(ad.AdState::id, AdError{AdError::kAdAlreadyUsed, "house", "The ad has already been shown."});
    return;
  }
  // The refused ad stays Ready, because reportFailedToOpen marks an ad as used only when it is the
  // one in showing_. It can be shown once the other has closed.
  if (showing_) {
    reportFailedToOpen(ad.AdState::id, AdError{AdError::kAnotherAdShowing, "house", "Another ad is being shown."});
    return;
  }
  ad.phase = AdState::Phase::Showing;
  ad.rewarded = false;
  // The other kinds drop the callback here, so they hold nothing that could be called.
  ad.onReward = isRewardedKind(ad.AdState::kind) ? std::move(onReward) : nullptr;
  // Set before presentAd, which may report the opening at once; reports for an id other than the
  // showing one are ignored. The reference also keeps the ad alive on screen if the game drops its
  // own.
  showing_ = ad.self.lock();
  presentAd(ad);
}

void AdsSdkBase::adDestroy(AdHandle& ad) {
  const uint64_t id = ad.AdState::id;
  note({now(), "destroy", ad.AdState::kind, ad.AdState::unitId, id, {}, {}, {}});
  // With the entry gone, later reports for this ad find nothing, so destroying a showing ad takes
  // it down without a closed event.
  ads_.erase(id);
  if (showing_ && showingId() == id) {
    auto keep = showing_;
    // Cleared before dismissAd, so a close reported from inside it no longer matches the showing
    // id.
    showing_.reset();
    dismissAd(id);
  }
}

// Looks the ad up now and checks it again on delivery, holding it weakly so that a queued event
// does not prolong its life. The record entry is written on delivery too, right before the
// callback. The event name is kept as a bare pointer until then, so pass a string literal.
void AdsSdkBase::deliverAdEvent(uint64_t adId, const char* event, std::string detail,
                                std::function<void(FullScreenAd&, AdState&)> call) {
  auto it = ads_.find(adId);
  if (it == ads_.end()) return;
  std::weak_ptr<FullScreenAd> weak = it->second;
  post([this, weak, event, detail = std::move(detail), call = std::move(call)] {
    auto ad = std::static_pointer_cast<AdHandle>(weak.lock());
    if (!ad || ad->phase == AdState::Phase::Destroyed) return;
    note({now(), event, ad->AdState::kind, ad->AdState::unitId, ad->AdState::id, {}, {}, detail});
    call(*ad, *ad);
  });
}

void AdsSdkBase::reportOpened(uint64_t adId) {
  // Tested when reported and not when delivered, so an opening followed by a close in the same
  // frame still reaches the game, in that order.
  if (showingId() != adId) return;
  deliverAdEvent(adId, "opened", {}, [](FullScreenAd& a, AdState&) {
    if (a.onOpened) a.onOpened();
  });
}

void AdsSdkBase::reportImpression(uint64_t adId) {
  if (showingId() != adId) return;
  deliverAdEvent(adId, "impression", {}, [](FullScreenAd& a, AdState&) {
    if (a.onImpression) a.onImpression();
  });
}

void AdsSdkBase::reportPaid(uint64_t adId, AdValue value) {
  if (showingId() != adId) return;
  // The record keeps the raw micros: 1500 micros in USD reads "1500 USD".
  deliverAdEvent(adId, "paid", std::to_string(value.valueMicros) + " " + value.currencyCode,
                 [value](FullScreenAd& a, AdState&) {
                   if (a.onPaid) a.onPaid(value);
                 });
}

void AdsSdkBase::reportClicked(uint64_t adId) {
  if (showingId() != adId) return;
  deliverAdEvent(adId, "clicked", {}, [](FullScreenAd& a, AdState&) {
    if (a.onClicked) a.onClicked();
  });
}

void AdsSdkBase::reportReward(uint64_t adId) {
  if (showingId() != adId || !isRewardedKind(showing_->kind())) return;
  auto& st = static_cast<AdHandle&>(*showing_);
  if (st.rewarded) return;  // once per showing
  // Marked at the report, so a second one before the first is delivered is dropped as well.
  st.rewarded = true;
  const AdReward r = st.AdState::reward;
  char amount[32];
  // %g leaves out trailing zeros: an amount of 1 is recorded as "Reward 1" and 2.5 as "Reward
  // 2.5".
  std::snprintf(amount, sizeof amount, "%g", r.amount);
  deliverAdEvent(adId, "reward", r.type + " " + amount, [r](FullScreenAd&, AdState& s) {
    // Moved out first, so the callback cannot run twice and stays alive while it runs, even if it
    // destroys the ad.
    auto cb = std::move(s.onReward);
    s.onReward = nullptr;
    if (cb) cb(r);
  });
}

void AdsSdkBase::reportClosed(uint64_t adId) {
  if (showingId() != adId) return;
  auto& st = static_cast<AdHandle&>(*showing_);
  // Used from this moment, and showing_ is freed below, so another ad can be shown before onClosed
  // has run.
  st.phase = AdState::Phase::Used;
  auto keep = showing_;
  showing_.reset();
  deliverAdEvent(adId, "closed", {}, [](FullScreenAd& a, AdState& s) {
    // The reward callback is dropped on delivery and not at the report, so a reward queued just
    // before the close is still granted.
    s.onReward = nullptr;
    if (a.onClosed) a.onClosed();
  });
}

void AdsSdkBase::reportFailedToOpen(uint64_t adId, AdError error) {
  // Also called for ads that were refused and are not on screen; those skip this block and just
  // get the event.
  if (showingId() == adId) {
    static_cast<AdHandle&>(*showing_).phase = AdState::Phase::Used;
    showing_.reset();
  }
  deliverAdEvent(adId, "failedToOpen", error.toString(), [error](FullScreenAd& a, AdState& s) {
    s.onReward = nullptr;
    if (a.onFailedToOpen) a.onFailedToOpen(error);
  });
}

}  // namespace engine
