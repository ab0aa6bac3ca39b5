#pragma once
// The house-ad network on screen: banners and full-screen cards built from
// interface widgets on an overlay canvas of their own (above the game's
// screens, kept across scene loads).
//
// A banner is a dark strip at its position and size with the promotion's
// title; tapping it is a click. A card covers the whole screen (nothing
// below it takes a finger) with the promotion, a countdown and a close
// button ("AdCard/Panel/Close"); tapping the panel is a click.
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/services/AdsPresenter.h"

namespace engine {

class GameObject;

class AdsWidgetPresenter : public AdPresenter {
 public:
  static constexpr int kSortOrder = 31000;

  void showCard(const AdCardLook& card) override;
  void updateCard(uint64_t adId, double secondsLeft, bool rewardEarned) override;
  void hideCard(uint64_t adId) override;
  void showBanner(const AdBannerLook& banner) override;
  void hideBanner(uint64_t bannerId) override;

  // The objects on screen (tests, scripts): null when not up.
  GameObject* card() const { return card_.get(); }
  GameObject* banner(uint64_t bannerId) const;

 private:
  GameObject* root();

  Ref<GameObject> root_;
  Ref<GameObject> card_;
  uint64_t cardId_ = 0;
  AdKind cardKind_ = AdKind::Interstitial;
  std::unordered_map<uint64_t, Ref<GameObject>> banners_;
};

}  // namespace engine
