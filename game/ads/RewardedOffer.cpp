#include "game/ads/RewardedOffer.h"

#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "game/ads/AdCalls.h"

namespace game {

void RewardedOffer::Show() {
  // The reward may come after this screen has gone: then there is no one to tell.
  engine::Ref<RewardedOffer> self(this);
  adsCall([&](AdsManager& a) {
    a.ShowRewardedAd([self] {
      if (RewardedOffer* offer = self.get()) offer->onRewarded.invoke();
    });
  });
}

void RewardedOffer::reflect(engine::Reflector<RewardedOffer>& r) {
  r.field("onRewarded", &RewardedOffer::onRewarded).method("Show", &RewardedOffer::Show);
}

}  // namespace game

REGISTER_COMPONENT(game::RewardedOffer)
