/*
 * Loads, shows and reloads the game's ads through the engine's ad SDK, from one object kept across
 * scene loads. start initialises the SDK and schedules the first loads. Each full-screen kind has
 * a Slot: loadFullScreen fills it, showSequence shows its ad behind the loading panel, and the
 * closed or failed event loads the next. The two banners are views of their own, with flags for
 * whether an ad has loaded. SDK callbacks that need the manager hold a Ref to it and check it
 * first, since they can arrive after it is gone.
 */
#include "game/ads/AdsManager.h"

#include <cctype>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/services/DeviceFacts.h"
#include "game/shell/Keys.h"

// Scene files name banner positions and banner types by their names.
ENGINE_ENUM(engine::AdPosition, {"Top", engine::AdPosition::Top}, {"Bottom", engine::AdPosition::Bottom},
            {"TopLeft", engine::AdPosition::TopLeft}, {"TopRight", engine::AdPosition::TopRight},
            {"BottomLeft", engine::AdPosition::BottomLeft}, {"BottomRight", engine::AdPosition::BottomRight},
            {"Center", engine::AdPosition::Center}, {"Custom", engine::AdPosition::Custom});
ENGINE_ENUM(game::AdsManager::SmallBannerType, {"SimpleBanner", game::AdsManager::SmallBannerType::SimpleBanner},
            {"AnchoredAdaptive", game::AdsManager::SmallBannerType::AnchoredAdaptive});

namespace game {

using engine::AdKind;
using engine::AdPosition;
using engine::Log;

// Set by the first awake and cleared in that object's onDestroy. adsCall reads it and does nothing
// while it is null.
AdsManager* AdsManager::Instance = nullptr;
ENGINE_RESET_STATIC(AdsManager::Instance = nullptr);

namespace {

// A number as the log lines print it: "1", "2.5".
std::string plainNumber(double v) {
  // std::to_string would print 1 as 1.000000; a stream leaves the trailing zeros out.
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string responseText(const std::optional<engine::ResponseInfo>& info) {
  return info ? info->toString() : std::string("null");
}

// Runs a caller's callback; what it throws is logged and goes no further.
void runCallback(const std::function<void()>& fn) {
  // Calling an empty std::function throws, and callers may well have stored none.
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::info(std::string("Exception:") + e.what());
  }
}

}  // namespace

// ---- life ------------------------------------------------------------------

void AdsManager::awake() {
  if (Instance && Instance != this) {
    // One manager per run: a second one (its scene loaded again) goes away.
    duplicate_ = true;
    engine::destroy(&gameObject());
    return;
  }
  // Stored only after the duplicate check, so the first manager stays the one in use together with
  // the ads it has loaded.
  Instance = this;
  engine::Runtime::current().keepAcrossLoads(&gameObject());
  npaValue = keys::npa.get();
}

void AdsManager::start() {
  // A second manager must not initialise the SDK and schedule loads again in the time before it
  // goes.
  if (duplicate_) return;
  engine::Ref<AdsManager> self(this);
  engine::Ads::sdk().initialize([self](const engine::InitializationStatus& status) {
    AdsManager* m = self.get();
    if (!m) return;
    Log::info("Ads SDK initialized.");
    // Only interstitial and rewarded ads depend on the device's memory; the banners and app-open
    // ads below load on any device. The delays of 2, 4, 6 and 8 seconds spread the loads out
    // instead of starting them together. The method names given to invoke are the ones registered
    // in reflect.
    if (engine::DeviceFacts::memoryMb() > m->memoryLimit) {
      m->invoke("LoadInterstitialAd", 2);
      if (m->rewardedAds) {
        m->invoke("LoadRewardedAd", 4);
        m->invoke("LoadRewardedInterstitialAd", 6);
      }
    }
    if (m->smallBanner) m->LoadTopCenterBannerAd();
    if (m->rectangleBanner) m->invoke("LoadMediumBannerAd", 2);
    if (m->appOpen) m->invoke("LoadAppOpenAd", 8);
  });
}

void AdsManager::onDestroy() {
  // Checked against this, because a duplicate going away must leave the first manager's pointer in
  // place.
  if (Instance == this) Instance = nullptr;
  if (duplicate_) return;
  // A duplicate has returned by now, so only the manager that did the loading gives its ads and
  // views back to the SDK.
  for (Slot* s : {&interstitial_, &rewarded_, &rewardedInterstitial_, &appOpen_})
    if (s->ad) s->ad->destroy();
  if (bannerView_) bannerView_->destroy();
  if (rectangleView_) rectangleView_->destroy();
}

// ---- requests ----------------------------------------------------------------

engine::AdRequest AdsManager::CreateAdRequest() const {
  engine::AdRequest request;
  if (keys::npa.get() == 0) request.addKeyword("game");
  request.addExtra("npa", std::to_string(npaValue));
  return request;
}

bool AdsManager::InternetConnected() const { return engine::DeviceFacts::online(); }

// ---- full-screen kinds ---------------------------------------------------------

AdsManager::Slot& AdsManager::slot(AdKind kind) {
  // A kind without a case of its own falls to the interstitial. budget and unitId choose the same
  // way, and the three have to stay in step, or one kind would load into another's slot or spend
  // its retries.
  switch (kind) {
    case AdKind::Rewarded:
      return rewarded_;
    case AdKind::RewardedInterstitial:
      return rewardedInterstitial_;
    case AdKind::AppOpen:
      return appOpen_;
    default:
      return interstitial_;
  }
}
// Reuses the switch above; nothing is written through the cast, and the result is const again.
const AdsManager::Slot& AdsManager::slot(AdKind kind) const { return const_cast<AdsManager*>(this)->slot(kind); }

// Returns a reference, so that callers spend and refill the counter in place.
int& AdsManager::budget(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return rewardedReloadRequests;
    case AdKind::RewardedInterstitial:
      return rewardedInterstitialReloadRequests;
    case AdKind::AppOpen:
      return appOpenReloadRequests;
    default:
      return interstitialReloadRequests;
  }
}

const std::string& AdsManager::unitId(AdKind kind) const {
  switch (kind) {
    case AdKind::Rewarded:
      return rewardedAdID;
    case AdKind::RewardedInterstitial:
      return rewardedInterstitialAdID;
    case AdKind::AppOpen:
      return appOpenAdID;
    default:
      return interstitialAdID;
  }
}

// An ad waiting behind the loading panel does not count as ready, so a second tap in that time
// cannot start a second show of it.
bool AdsManager::ready(const Slot& s) const { return s.ad && s.ad->canShow() && !s.sequencePending; }

bool AdsManager::IsInterstitialAvailable() const { return ready(interstitial_); }
// Either kind will do, because ShowRewardedAd falls back on the rewarded interstitial.
bool AdsManager::IsRewardedAvailable() const { return ready(rewarded_) || ready(rewardedInterstitial_); }
bool AdsManager::IsAppOpenAvailable() const { return ready(appOpen_); }

void AdsManager::LoadInterstitialAd() { loadFullScreen(AdKind::Interstitial); }
void AdsManager::LoadRewardedAd() { loadFullScreen(AdKind::Rewarded); }
void AdsManager::LoadRewardedInterstitialAd() { loadFullScreen(AdKind::RewardedInterstitial); }
void AdsManager::LoadAppOpenAd() {
  // Only this kind checks the connection before loading; the other three go to the SDK in any
  // case.
  if (!InternetConnected()) return;
  loadFullScreen(AdKind::AppOpen);
}

void AdsManager::loadFullScreen(AdKind kind) {
  Slot& s = slot(kind);
  try {
    // The old ad goes before the new one is asked for, so the slot is empty and not ready until
    // the answer comes.
    if (s.ad) {
      s.ad->destroy();
      s.ad.reset();
    }
    // A sequence still waiting on the old ad has its own pointer and will find that ad destroyed.
    // The flag is cleared here so that the next ad is not held back by it.
    s.sequencePending = false;
    std::string what = s.label;
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    Log::info("Loading " + what + " ad.");
    const engine::AdRequest request = CreateAdRequest();
    const auto orientation =
        kind == AdKind::AppOpen ? engine::AdOrientation::LandscapeLeft : engine::AdOrientation::Current;
    engine::Ref<AdsManager> self(this);
    engine::Ads::sdk().load(
        kind, unitId(kind), request,
        [self, kind](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
          AdsManager* m = self.get();
          // With the manager gone no slot can take the ad, so it is destroyed here rather than
          // left without an owner.
          if (!m) {
            if (ad) ad->destroy();
            return;
          }
          // A missing ad counts as a failure even when no error came with it; an empty error
          // stands in then.
          if (ad) m->onFullScreenLoaded(kind, std::move(ad));
          else m->onFullScreenFailed(kind, error.value_or(engine::AdError{}));
        },
        orientation);
  } catch (const std::exception& e) {
    Log::error(std::string(s.label) + " ad request failed: " + e.what());
    // Thrown on after logging, so that adsCall can report the call as not completed.
    throw;
  }
}

void AdsManager::onFullScreenLoaded(AdKind kind, std::shared_ptr<engine::FullScreenAd> ad) {
  Slot& s = slot(kind);
  // A load that works refills the retries, so the limit counts failures in a row and not failures
  // over the whole run.
  budget(kind) = kRetryBudgetAfterLoad;
  if (s.ad && s.ad != ad) s.ad->destroy();  // a load that overtook another
  s.ad = std::move(ad);
  Log::info(std::string(s.label) + " ad loaded with response : " + s.ad->responseInfo().toString());
  // Handlers belong to the ad object and not to the slot, so each newly loaded ad needs its own
  // set.
  attachEvents(s);
}

void AdsManager::onFullScreenFailed(AdKind kind, const engine::AdError& error) {
  Slot& s = slot(kind);
  Log::error(std::string(s.label) + " ad failed to load an ad with error : " + error.toString());
  // A failure while offline schedules no retry and costs nothing from the budget.
  if (!InternetConnected()) return;
  int& left = budget(kind);
  // From a budget of 2, the first two failures each schedule a retry and the third stops. For
  // interstitial and rewarded kinds, a later show request that finds the budget at 0 refills it
  // and loads again.
  if (left > 0) {
    --left;
    invoke(s.loadMethod, kRetrySeconds);
  }
}

void AdsManager::attachEvents(Slot& s) {
  engine::FullScreenAd& ad = *s.ad;
  // The label and kind are copied into the handlers, which stay with the ad and may run after the
  // slot has taken another one or the manager has gone.
  const std::string k = s.label;
  const AdKind kind = s.kind;
  engine::Ref<AdsManager> self(this);
  ad.onPaid = [k](const engine::AdValue& v) {
    Log::info(k + " ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  };
  ad.onImpression = [k] { Log::info(k + " ad recorded an impression."); };
  ad.onClicked = [k] { Log::info(k + " ad was clicked."); };
  ad.onOpened = [k] { Log::info(k + " ad full screen content opened."); };
  ad.onClosed = [self, kind] {
    if (AdsManager* m = self.get()) m->closed(kind);
  };
  ad.onFailedToOpen = [self, kind](const engine::AdError& e) {
    if (AdsManager* m = self.get()) m->failedToShow(kind, e);
  };
}

void AdsManager::closed(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: {
      Log::info("Interstitial Ad full screen content closed.");
      // Moved out before it runs, so a callback that asks for another show can store a new one
      // without losing it. A moved-from std::function has no promised state, so the member is set
      // to null as well.
      std::function<void()> action = std::move(interstialAction);
      interstialAction = nullptr;
      runCallback(action);
      // A shown ad is used up, so the next is fetched now, after the callback has run.
      LoadInterstitialAd();
      // App-open ads stay blocked a little longer; otherwise a focus event that follows the
      // closing could put one up straight after this ad.
      allowAppOpenSoon();
      break;
    }
    case AdKind::Rewarded:
      Log::info("Rewarded Ad full screen content closed.");
      LoadRewardedAd();
      allowAppOpenSoon();
      break;
    case AdKind::RewardedInterstitial:
      Log::info("Rewarded interstitial ad full screen content closed.");
      LoadRewardedInterstitialAd();
      allowAppOpenSoon();
      break;
    case AdKind::AppOpen:
      Log::info("App open ad full screen content closed.");
      // There is no block to lift here, because ShowAppOpenAd does not lower canShowAppOpen.
      LoadAppOpenAd();
      break;
    default:
      break;
  }
}

void AdsManager::failedToShow(AdKind kind, const engine::AdError& error) {
  const std::string text = error.toString();
  // A failed show ends much like a closed one: the slot is loaded afresh, and for the kinds that
  // block app-open ads the block is lifted after its delay. Without that it would last until some
  // later ad closed.
  switch (kind) {
    case AdKind::Interstitial:
      Log::error("Interstitial ad failed to open full screen content with error : " + text);
      interstialAction = nullptr;  // it belonged to the show that failed
      LoadInterstitialAd();
      allowAppOpenSoon();
      break;
    case AdKind::Rewarded:
      Log::error("Rewarded ad failed to open full screen content with error : " + text);
      LoadRewardedAd();
      allowAppOpenSoon();
      break;
    case AdKind::RewardedInterstitial:
      Log::error("Rewarded interstitial ad failed to open full screen content with error : " + text);
      LoadRewardedInterstitialAd();
      allowAppOpenSoon();
      break;
    case AdKind::AppOpen:
      Log::error("App open ad failed to open full screen content with error : " + text);
      LoadAppOpenAd();
      break;
    default:
      break;
  }
}

void AdsManager::rewardEarned(AdKind kind, const engine::AdReward& reward) {
  // Taken out before it runs, so it runs once, and a callback stored for the
  // next show meanwhile is not forgotten in its place.
  std::function<void()> action = std::move(rewardAction);
  rewardAction = nullptr;
  // Runs on the SDK's reward event and not on closing, so an ad closed without that event gives
  // nothing.
  runCallback(action);
  Log::info("Event invoked");
  const std::string what = "Type: " + reward.type + ", amount: " + plainNumber(reward.amount) + ".";
  if (kind == AdKind::Rewarded) Log::info("Rewarded ad rewarded the user. " + what);
  else Log::info("Rewarded interstitial ad rewarded the user. " + what);
}

void AdsManager::allowAppOpenSoon() { invoke("AllowAppOpen", kAppOpenGuardSeconds); }

void AdsManager::AllowAppOpen() { canShowAppOpen = true; }

void AdsManager::setLoadingPanel(bool on) {
  // The panel is optional; without one the show goes on with the same waits.
  if (engine::GameObject* panel = loadingPanel.get()) panel->setActive(on);
}

engine::Routine AdsManager::showSequence(AdKind kind, bool realtime) {
  Slot& s = slot(kind);
  // From here until the ad is handed to the SDK, ready refuses this slot.
  s.sequencePending = true;
  // Holds a share of the ad through the wait, because a load in the meantime may empty the slot or
  // put another ad in it.
  std::shared_ptr<engine::FullScreenAd> ad = s.ad;
  setLoadingPanel(true);
  // The real-time wait also runs out while the game is paused; the other one follows game time.
  co_await (realtime ? engine::waitRealtime(kPanelSeconds) : engine::wait(kPanelSeconds));
  // If the slot has moved on to another ad, the flag is no longer this sequence's to clear.
  if (s.ad == ad) s.sequencePending = false;
  // A load during the wait destroys the old ad, and showing is skipped then. The panel still goes
  // away at the end.
  if (ad && !ad->isDestroyed()) {
    if (engine::isRewardedKind(kind)) {
      engine::Ref<AdsManager> self(this);
      ad->show([self, kind](const engine::AdReward& r) {
        if (AdsManager* m = self.get()) m->rewardEarned(kind, r);
      });
    } else {
      ad->show();
    }
  }
  // The panel stays for the same time again after the show call, covering the change between game
  // and ad.
  co_await (realtime ? engine::waitRealtime(kPanelSeconds) : engine::wait(kPanelSeconds));
  setLoadingPanel(false);
}

void AdsManager::ShowInterstitialAd() {
  if (ready(interstitial_)) {
    Log::info("Showing interstitial ad.");
    // Blocked before the ad opens, since going to the ad and back can bring focus events, and
    // onApplicationFocus would answer one with an app-open ad.
    canShowAppOpen = false;
    // A call still due from an earlier ad would lift the block while this ad is up.
    cancelInvoke("AllowAppOpen");
    startRoutine(showSequence(AdKind::Interstitial, true));
    return;
  }
  Log::info("Interstitial ad is not ready yet.");
  // Only a spent budget starts a new round of loading from here; with retries left,
  // onFullScreenFailed is in charge of them.
  if (interstitialReloadRequests == 0) {
    interstitialReloadRequests = kRetryBudgetAfterLoad;
    LoadInterstitialAd();
  }
}

void AdsManager::ShowInterstitialAd(std::function<void()> onClosed) {
  if (!ready(interstitial_)) {
    // The callback is kept only for an ad that is shown, so it never runs
    // when some later interstitial closes.
    Log::info("Interstitial ad is not ready yet.");
    return;
  }
  // closed runs it once when the ad goes away, and failedToShow drops it.
  interstialAction = std::move(onClosed);
  Log::info("Showing interstitial ad.");
  startRoutine(showSequence(AdKind::Interstitial, true));
}

void AdsManager::ShowRewardedAd(std::function<void()> onReward) {
  // Stored before anything is checked, because whichever of the two kinds is shown below pays out
  // through it.
  rewardAction = std::move(onReward);
  if (ready(rewarded_)) {
    Log::info("Showing rewarded ad.");
    canShowAppOpen = false;
    cancelInvoke("AllowAppOpen");
    startRoutine(showSequence(AdKind::Rewarded, true));
    return;
  }
  Log::info("Rewarded ad is not ready yet.");
  if (rewardedReloadRequests == 0) {
    rewardedReloadRequests = kRetryBudgetAfterLoad;
    LoadRewardedAd();
  }
  // Asked before the call, because starting the sequence marks the slot as pending and it would no
  // longer read as ready afterwards.
  const bool fallback = ready(rewardedInterstitial_);
  ShowRewardedInterstitialAd();
  if (!fallback) rewardAction = nullptr;  // nothing was shown to earn it
}

void AdsManager::ShowRewardedInterstitialAd() {
  // Reached as the fallback of ShowRewardedAd and also on its own from scene events. It takes no
  // callback itself; rewardEarned runs the one in rewardAction, if there is one.
  if (ready(rewardedInterstitial_)) {
    Log::info("Showing rewarded interstitial ad.");
    canShowAppOpen = false;
    cancelInvoke("AllowAppOpen");
    // Game time: a rewarded interstitial asked for on a paused screen waits
    // until the game runs again.
    startRoutine(showSequence(AdKind::RewardedInterstitial, false));
    return;
  }
  Log::info("Rewarded interstitial ad is not ready yet.");
  if (rewardedInterstitialReloadRequests == 0) {
    rewardedInterstitialReloadRequests = kRetryBudgetAfterLoad;
    LoadRewardedInterstitialAd();
  }
}

void AdsManager::ShowAppOpenAd() {
  if (!IsAppOpenAvailable()) {
    Log::info("App open ad is not ready yet.");
    return;
  }
  Log::info("Showing app open ad.");
  // Goes straight to the SDK, without the loading panel and its waits, so sequencePending plays no
  // part for this kind.
  appOpen_.ad->show();
}

void AdsManager::onApplicationFocus(bool focused) {
  Log::info(std::string("App State changed to : ") + (focused ? "True" : "False"));
  // Coming back to the front is what brings up an app-open ad, as long as no other full-screen ad
  // has blocked it and one is loaded.
  if (focused && canShowAppOpen && IsAppOpenAvailable()) ShowAppOpenAd();
}

// ---- banners -------------------------------------------------------------------

void AdsManager::CreateBannerView() {
  // The old view is destroyed first; just overwriting the pointer would drop it without telling
  // the SDK.
  if (bannerView_) DestroyTopCenterBannerAd();
  Log::info("Creating banner view");
  auto& sdk = engine::Ads::sdk();
  // An adaptive banner takes the full width and is made at the top whatever adPosition says;
  // adPosition counts for the simple one.
  if (selectSmallBannerType == SmallBannerType::AnchoredAdaptive)
    bannerView_ = sdk.createBanner(topCenterBannerID, engine::AdSize::anchoredAdaptiveFullWidth(), AdPosition::Top);
  else bannerView_ = sdk.createBanner(topCenterBannerID, engine::AdSize::banner(), adPosition);
  engine::Ref<AdsManager> self(this);
  // The handler is stored in the view itself, so a shared pointer in it would keep the view alive
  // for good. The weak one breaks that circle, and lock fails once the view is gone.
  std::weak_ptr<engine::BannerView> view = bannerView_;
  bannerView_->onLoaded = [self, view] {
    AdsManager* m = self.get();
    auto v = view.lock();
    if (!m || !v) return;
    Log::info("Banner view loaded an ad with response : " + responseText(v->responseInfo()));
    m->smallBannerLoaded = true;
  };
  bannerView_->onLoadFailed = [self](const engine::AdError& e) {
    Log::error("Banner view failed to load an ad with error : " + e.toString());
    // Unlike the full-screen kinds, a banner that fails to load schedules no retry.
    if (AdsManager* m = self.get()) m->smallBannerLoaded = false;
  };
}

void AdsManager::DestroyTopCenterBannerAd() {
  if (bannerView_) {
    Log::info("Destroying banner ad.");
    bannerView_->destroy();
    bannerView_.reset();
  }
  // Cleared even when there was no view, so the flag cannot speak for a banner that is gone.
  smallBannerLoaded = false;
}

void AdsManager::LoadTopCenterBannerAd() {
  if (!InternetConnected()) return;
  try {
    Log::info("loaded banner top center");
    // A view that exists already is kept and only asked for another ad; CreateBannerView called
    // directly would replace it.
    if (!bannerView_) CreateBannerView();
    Log::info("banner createing banner top center 2");
    bannerView_->loadAd(CreateAdRequest());
  } catch (const std::exception& e) {
    Log::error(std::string("Banner ad request failed: ") + e.what());
    throw;
  }
}

void AdsManager::CreateRectangleBannerView() {
  if (rectangleView_) DestroyMediumRectangleBannerAd();
  Log::info("Creating rectangle banner view");
  rectangleView_ = engine::Ads::sdk().createBanner(mediumRectangleBannerID, engine::AdSize::mediumRectangle(),
                                                   AdPosition::BottomLeft);
  // Nothing shows until it is asked for.
  rectangleView_->hide();
  engine::Ref<AdsManager> self(this);
  // Weak for the same reason as in CreateBannerView: the handler lives inside the view.
  std::weak_ptr<engine::BannerView> view = rectangleView_;
  rectangleView_->onLoaded = [self, view] {
    AdsManager* m = self.get();
    auto v = view.lock();
    if (!m || !v) return;
    Log::info("Banner view loaded an ad with response : " + responseText(v->responseInfo()));
    m->mediumRectangleLoaded = true;
    // A show request made before the ad arrived is carried out now, at the position asked for
    // last. If HideLargeBanner came after it, the flag is down and the view stays hidden.
    if (m->showLargeBannerWhenLoaded) {
      v->setPosition(m->largeBannerPosition_);
      v->show();
    } else {
      v->hide();
    }
  };
  rectangleView_->onLoadFailed = [self](const engine::AdError& e) {
    Log::error("Banner view failed to load an ad with error : " + e.toString());
    if (AdsManager* m = self.get()) m->mediumRectangleLoaded = false;
  };
}

void AdsManager::DestroyMediumRectangleBannerAd() {
  if (rectangleView_) {
    Log::info("Destroying medium rectangle banner ad.");
    rectangleView_->destroy();
    rectangleView_.reset();
  }
  // The wish in showLargeBannerWhenLoaded is left alone, so a view created again appears once its
  // ad arrives, if it was wanted.
  mediumRectangleLoaded = false;
}

void AdsManager::LoadMediumBannerAd() {
  // Offline nothing is created either, so the view is made by the first call that finds a
  // connection.
  if (!InternetConnected()) return;
  try {
    if (!rectangleView_) CreateRectangleBannerView();
    rectangleView_->loadAd(CreateAdRequest());
  } catch (const std::exception& e) {
    Log::error(std::string("Medium rectangle ad request failed: ") + e.what());
    throw;
  }
}

void AdsManager::showSmallBannerAt(AdPosition p) {
  if (bannerView_ && smallBannerLoaded) {
    // The position is set before showing, so the banner does not appear at its old place first.
    bannerView_->setPosition(p);
    bannerView_->show();
  }
  showSmallBannerWhenLoaded = true;
}

void AdsManager::HideSmallBanner() {
  if (bannerView_ && smallBannerLoaded) bannerView_->hide();
  showSmallBannerWhenLoaded = false;
}

void AdsManager::showLargeBannerAt(AdPosition p) {
  largeBannerPosition_ = p;  // also where it shows when it arrives
  // With nothing loaded yet, the stored position and the flag below are enough: onLoaded finishes
  // the request.
  if (rectangleView_ && mediumRectangleLoaded) {
    rectangleView_->setPosition(p);
    rectangleView_->show();
  }
  showLargeBannerWhenLoaded = true;
}

void AdsManager::HideLargeBanner() {
  if (rectangleView_ && mediumRectangleLoaded) rectangleView_->hide();
  // Cleared even when nothing has loaded, so a banner still on its way stays hidden when it comes.
  showLargeBannerWhenLoaded = false;
}

// One method per position, without arguments, so that scene events can call them by their
// registered names.
void AdsManager::ShowTopCenterBanner() { showSmallBannerAt(AdPosition::Top); }
void AdsManager::ShowTopRightBanner() { showSmallBannerAt(AdPosition::TopRight); }
void AdsManager::ShowTopLeftBanner() { showSmallBannerAt(AdPosition::TopLeft); }
void AdsManager::ShowBottomCenterBanner() { showSmallBannerAt(AdPosition::Bottom); }
void AdsManager::ShowBottomLeftBanner() { showSmallBannerAt(AdPosition::BottomLeft); }
void AdsManager::ShowBottomRightBanner() { showSmallBannerAt(AdPosition::BottomRight); }
void AdsManager::ShowBottomRightLargeBanner() { showLargeBannerAt(AdPosition::BottomRight); }
void AdsManager::ShowBottomLeftLargeBanner() { showLargeBannerAt(AdPosition::BottomLeft); }
void AdsManager::ShowTopRightLargeBanner() { showLargeBannerAt(AdPosition::TopRight); }
void AdsManager::ShowTopLeftLargeBanner() { showLargeBannerAt(AdPosition::TopLeft); }

// ---- registration ----------------------------------------------------------------

void AdsManager::reflect(engine::Reflector<AdsManager>& r) {
  // ShowInterstitialAd has two overloads, and the cast picks the one without a callback.
  // ShowRewardedAd is absent because it needs one. The load methods and AllowAppOpen are also
  // named as strings in the calls to invoke, so a rename has to be made in both places.
  r.field("appOpenAdID", &AdsManager::appOpenAdID)
      .field("topCenterBannerID", &AdsManager::topCenterBannerID)
      .field("mediumRectangleBannerID", &AdsManager::mediumRectangleBannerID)
      .field("interstitialAdID", &AdsManager::interstitialAdID)
      .field("rewardedAdID", &AdsManager::rewardedAdID)
      .field("rewardedInterstitialAdID", &AdsManager::rewardedInterstitialAdID)
      .field("rewardedAds", &AdsManager::rewardedAds)
      .field("appOpen", &AdsManager::appOpen)
      .field("smallBanner", &AdsManager::smallBanner)
      .field("rectangleBanner", &AdsManager::rectangleBanner)
      .field("selectSmallBannerType", &AdsManager::selectSmallBannerType)
      .field("adPosition", &AdsManager::adPosition)
      .field("memoryLimit", &AdsManager::memoryLimit)
      .field("loadingPanel", &AdsManager::loadingPanel)
      .method("ShowTopCenterBanner", &AdsManager::ShowTopCenterBanner)
      .method("ShowTopRightBanner", &AdsManager::ShowTopRightBanner)
      .method("ShowTopLeftBanner", &AdsManager::ShowTopLeftBanner)
      .method("ShowBottomCenterBanner", &AdsManager::ShowBottomCenterBanner)
      .method("ShowBottomLeftBanner", &AdsManager::ShowBottomLeftBanner)
      .method("ShowBottomRightBanner", &AdsManager::ShowBottomRightBanner)
      .method("HideSmallBanner", &AdsManager::HideSmallBanner)
      .method("ShowBottomRightLargeBanner", &AdsManager::ShowBottomRightLargeBanner)
      .method("ShowBottomLeftLargeBanner", &AdsManager::ShowBottomLeftLargeBanner)
      .method("ShowTopRightLargeBanner", &AdsManager::ShowTopRightLargeBanner)
      .method("ShowTopLeftLargeBanner", &AdsManager::ShowTopLeftLargeBanner)
      .method("HideLargeBanner", &AdsManager::HideLargeBanner)
      .method("ShowInterstitialAd", static_cast<void (AdsManager::*)()>(&AdsManager::ShowInterstitialAd))
      .method("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd)
      .method("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
      .method("LoadTopCenterBannerAd", &AdsManager::LoadTopCenterBannerAd)
      .method("LoadMediumBannerAd", &AdsManager::LoadMediumBannerAd)
      .method("LoadInterstitialAd", &AdsManager::LoadInterstitialAd)
      .method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
      .method("LoadRewardedInterstitialAd", &AdsManager::LoadRewardedInterstitialAd)
      .method("LoadAppOpenAd", &AdsManager::LoadAppOpenAd)
      .method("CreateBannerView", &AdsManager::CreateBannerView)
      .method("DestroyTopCenterBannerAd", &AdsManager::DestroyTopCenterBannerAd)
      .method("CreateRectangleBannerView", &AdsManager::CreateRectangleBannerView)
      .method("DestroyMediumRectangleBannerAd", &AdsManager::DestroyMediumRectangleBannerAd)
      .method("AllowAppOpen", &AdsManager::AllowAppOpen);
}

}  // namespace game

REGISTER_COMPONENT(game::AdsManager)
