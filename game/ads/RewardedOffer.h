#pragma once
// A screen's "watch an ad for ..." offer. Its button calls Show(): the
// advertising manager shows a rewarded ad, and onRewarded is raised once if
// the player earns the reward. Without an ad to show (no advertising manager,
// nothing loaded, the card closed early) nothing is granted.
//
//   {"type": "RewardedOffer", "onRewarded": [{"target": "#gm/GameManagerzz",
//                                              "method": "RewardAfter_More_MoneyAd"}]}
#include "engine/core/Component.h"
#include "engine/reflect/Event.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class RewardedOffer : public engine::Component {
 public:
  engine::Event<> onRewarded;

  void Show();
  static void reflect(engine::Reflector<RewardedOffer>& r);
};

}  // namespace game
