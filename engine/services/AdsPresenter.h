#pragma once
// How the house-ad network puts its ads on the screen. The network keeps the
// time and decides when a card closes; a presenter only draws and reports
// what the player does (closes a card, taps an ad).
//
// HeadlessAdPresenter draws nothing: it records each card and banner with the
// engine real time it was shown and taken down.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdsSdk.h"

namespace engine {

// A promotion of the game's own: another mode, a truck to buy.
struct HousePromotion {
  std::string title;
  std::string text;
  std::string sprite;  // asset name under assets/sprites; empty: a plain card
};

struct AdCardLook {
  uint64_t adId = 0;
  AdKind kind = AdKind::Interstitial;
  HousePromotion promotion;
  double seconds = 5;  // the countdown
};

struct AdBannerLook {
  uint64_t bannerId = 0;
  AdSize size;
  AdPosition position = AdPosition::Top;
  int xDp = 0, yDp = 0;  // Custom: top-left corner, dp from the screen's top left
  HousePromotion promotion;
};

class AdPresenter {
 public:
  struct Actions {
    std::function<void(uint64_t adId)> closeCard;
    std::function<void(uint64_t adId)> clickCard;
    std::function<void(uint64_t bannerId)> clickBanner;
  };
  virtual ~AdPresenter() = default;
  void setActions(Actions actions) { actions_ = std::move(actions); }

  virtual void showCard(const AdCardLook& card) = 0;
  // Every frame while the card is up: seconds left of the countdown (0 at the
  // end) and whether the reward of a rewarded card has been earned.
  virtual void updateCard(uint64_t adId, double secondsLeft, bool rewardEarned) = 0;
  virtual void hideCard(uint64_t adId) = 0;
  // Shows or moves a banner.
  virtual void showBanner(const AdBannerLook& banner) = 0;
  virtual void hideBanner(uint64_t bannerId) = 0;

 protected:
  Actions actions_;
};

class HeadlessAdPresenter : public AdPresenter {
 public:
  struct Shown {
    uint64_t id = 0;
    std::string title;
    double shownAt = 0;
    std::optional<double> hiddenAt;
    double secondsLeft = 0;  // cards: at the last update
  };

  void showCard(const AdCardLook& card) override;
  void updateCard(uint64_t adId, double secondsLeft, bool rewardEarned) override;
  void hideCard(uint64_t adId) override;
  void showBanner(const AdBannerLook& banner) override;
  void hideBanner(uint64_t bannerId) override;

  const std::vector<Shown>& cards() const { return cards_; }
  const std::vector<Shown>& banners() const { return banners_; }
  // The card or banner up now.
  const Shown* openCard() const;
  bool bannerUp(uint64_t bannerId) const;

  // What a player would do.
  void pressClose(uint64_t adId) {
    if (actions_.closeCard) actions_.closeCard(adId);
  }
  void tapCard(uint64_t adId) {
    if (actions_.clickCard) actions_.clickCard(adId);
  }

 private:
  std::vector<Shown> cards_;
  std::vector<Shown> banners_;
};

// The presenter a new house-ad network starts with: widgets when the
// interface layer is part of the build, else the headless one.
std::unique_ptr<AdPresenter> makeDefaultAdPresenter();

}  // namespace engine
