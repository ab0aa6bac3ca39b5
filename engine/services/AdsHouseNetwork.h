#pragma once
// The house-ad network: the desktop's ads SDK. It serves the game's own
// promotion cards (its other modes, trucks to buy), so that every path of the
// game's advertising runs for real without an outside service.
//
// - A request is answered after `latencySeconds` of engine real time (it
//   arrives while the game's time scale is 0), with an ad for a share
//   `fillRate` of requests (drawn from `seed`, so runs repeat) and "No fill"
//   for the rest. While the network is unreachable (DeviceFacts) every
//   request fails with a network error.
// - Banners appear at their position and size; full-screen ads are cards
//   with a countdown of `cardSeconds` and a close button. A rewarded card
//   grants its reward only when the countdown ran out; closing it earlier
//   forfeits it. With `closeByItself` (the default) a card closes when its
//   countdown ends, so unattended runs go on.
//
// Settings come from the "houseAds" object of assets/config.json when it has
// one: {"latencySeconds": 1, "fillRate": 1, "seed": 1, "cardSeconds": 5,
//  "closeByItself": true, "reward": {"type": "Reward", "amount": 1},
//  "promotions": [{"title": "...", "text": "...", "sprite": "..."}]}.
#include <memory>
#include <random>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/services/AdsPresenter.h"
#include "engine/services/AdsSdkBase.h"

namespace engine {

struct HouseAdSettings {
  double latencySeconds = 1.0;
  double fillRate = 1.0;
  uint64_t seed = 1;
  double cardSeconds = 5;
  bool closeByItself = true;
  AdReward reward{"Reward", 1};
  std::vector<HousePromotion> promotions{};
};

class HouseAdNetwork final : public AdsSdkBase {
 public:
  HouseAdNetwork();
  ~HouseAdNetwork() override;

  // Takes new settings; the fill draws start again from the seed.
  void configure(HouseAdSettings settings);
  const HouseAdSettings& settings() const { return settings_; }
  // Reads settings from a "houseAds" object; keys left out keep their value.
  static bool settingsFromJson(const nlohmann::json& j, HouseAdSettings& out, std::string& error);

  // The presenter in use: widgets on an overlay canvas when the interface
  // layer is built in, else the headless one.
  AdPresenter& presenter() { return *presenter_; }
  void setPresenter(std::unique_ptr<AdPresenter> presenter);
  // Puts a HeadlessAdPresenter in place and returns it (tests, headless runs).
  HeadlessAdPresenter& useHeadlessPresenter();

  // What the player does with the card on screen.
  void closeCard(uint64_t adId);
  void clickCard(uint64_t adId);

 protected:
  void requestIssued(const Request& request) override;
  void presentAd(const AdState& ad) override;
  void dismissAd(uint64_t adId) override;
  void bannerChanged(const BannerState& banner) override;
  void tick() override;

 private:
  struct Timed {
    uint64_t requestId;
    double due;
    bool fill;
    double latency;
  };
  struct Card {
    uint64_t adId;
    AdKind kind;
    double openedAt;
    double seconds;
    bool finished;
  };
  HousePromotion promotionFor(const std::string& responseId);
  HousePromotion nextPromotion();
  void wire();

  HouseAdSettings settings_;
  std::unique_ptr<AdPresenter> presenter_;
  std::mt19937_64 rng_;
  std::vector<Timed> timed_;
  std::optional<Card> card_;
  uint64_t responses_ = 0;
  size_t promotionTurn_ = 0;
  std::unordered_map<std::string, HousePromotion> served_;  // response id -> promotion
};

}  // namespace engine
