/*
 * Keeps a log instead of drawing: a show call appends an entry, and the matching hide call stamps
 * its hiddenAt. An entry without hiddenAt counts as up, and closed entries stay in the vectors, so
 * an id shown again after a hide gets a second entry.
 */
#include "engine/services/AdsPresenter.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Falls back to 0 without a Runtime, so the presenter can be driven on its own.
double realNow() { return Runtime::exists() ? Time::realtime() : 0; }
}  // namespace

void HeadlessAdPresenter::showCard(const AdCardLook& card) {
  cards_.push_back({card.adId, card.promotion.title, realNow(), std::nullopt, card.seconds});
}

void HeadlessAdPresenter::updateCard(uint64_t adId, double secondsLeft, bool) {
  for (auto& c : cards_)
    if (c.id == adId && !c.hiddenAt) c.secondsLeft = secondsLeft;
}

void HeadlessAdPresenter::hideCard(uint64_t adId) {
  for (auto& c : cards_)
    if (c.id == adId && !c.hiddenAt) c.hiddenAt = realNow();
}

void HeadlessAdPresenter::showBanner(const AdBannerLook& banner) {
  if (bannerUp(banner.bannerId)) return;  // a move
  banners_.push_back({banner.bannerId, banner.promotion.title, realNow(), std::nullopt, 0});
}

void HeadlessAdPresenter::hideBanner(uint64_t bannerId) {
  for (auto& b : banners_)
    if (b.id == bannerId && !b.hiddenAt) b.hiddenAt = realNow();
}

const HeadlessAdPresenter::Shown* HeadlessAdPresenter::openCard() const {
  // The pointer goes into cards_, so a later showCard may invalidate it.
  for (auto& c : cards_)
    if (!c.hiddenAt) return &c;
  return nullptr;
}

bool HeadlessAdPresenter::bannerUp(uint64_t bannerId) const {
  for (auto& b : banners_)
    if (b.id == bannerId && !b.hiddenAt) return true;
  return false;
}

}  // namespace engine
