#pragma once
// Guarded calls into the advertising manager, for every screen change of the
// game. Use these instead of touching AdsManager::Instance yourself:
//
//   #include "game/ads/AdCalls.h"
//
//   game::adsCall([](game::AdsManager& a) { a.ShowInterstitialAd(); });
//   game::ads::hideLargeBanner();           // the common calls, ready made
//   game::ads::showBottomLeftLargeBanner();
//   game::ads::showInterstitial();
//   game::ads::showTopLeftBanner();
//   if (auto* panel = game::ads::loadingPanel()) panel->setActive(true);
//
// adsCall(fn) runs fn on the manager and returns true when it ran to the end.
// Without a manager (a scene started on its own, a run before consent) it
// does nothing and returns false. Whatever fn throws stops there: it is
// written to the console as "Exception:" followed by its text, adsCall
// returns false, and the caller's screen change goes on. adsCall never throws.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"

namespace game {

template <class F>
bool adsCall(F&& fn) noexcept {
  AdsManager* manager = AdsManager::Instance;
  if (!manager) return false;
  try {
    std::forward<F>(fn)(*manager);
    return true;
  } catch (const std::exception& e) {
    engine::Log::info(std::string("Exception:") + e.what());
  } catch (...) {
    engine::Log::info("Exception:unknown exception");
  }
  return false;
}

namespace ads {

inline bool hideLargeBanner() noexcept {
  return adsCall([](AdsManager& a) { a.HideLargeBanner(); });
}
inline bool showBottomLeftLargeBanner() noexcept {
  return adsCall([](AdsManager& a) { a.ShowBottomLeftLargeBanner(); });
}
inline bool showInterstitial() noexcept {
  return adsCall([](AdsManager& a) { a.ShowInterstitialAd(); });
}
inline bool showTopLeftBanner() noexcept {
  return adsCall([](AdsManager& a) { a.ShowTopLeftBanner(); });
}
// The manager's full-screen loading panel, or null without a manager or panel.
inline engine::GameObject* loadingPanel() noexcept {
  AdsManager* manager = AdsManager::Instance;
  return manager ? manager->loadingPanel.get() : nullptr;
}

}  // namespace ads
}  // namespace game
