/*
 * Builds ads as trees of widgets under one lazily made overlay root and turns taps into calls on
 * actions_. At most one card is up at a time, tracked by card_ and cardId_, while banners are kept
 * in a map by banner id. The show methods build or place widgets, updateCard rewrites the
 * countdown text, and the hide methods take the widgets down and forget them. Every click handler
 * carries the id of its ad, so whoever set actions_ can tell which one was tapped.
 */
#include "engine/services/AdsWidgetPresenter.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Canvas units per dp: the screen's short side is kHeight units and AdScreen's height in dp.
float unitsPerDp() {
  const AdScreen s = AdScreen::current();
  // The floor of 1 keeps a screen size of zero from dividing by zero. With a short side of 360 dp,
  // one dp is kHeight / 360 units.
  return overlay::kHeight / static_cast<float>(std::max(1, std::min(s.widthDp, s.heightDp)));
}

// showBanner uses the result as both anchor and pivot, so a banner at BottomRight {1, 0} has its
// own bottom right corner on the screen's. Custom hangs from the top left corner, and its offset
// is added by the caller.
glm::vec2 anchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return {0.5f, 1};
    case AdPosition::Bottom:
      return {0.5f, 0};
    case AdPosition::TopLeft:
      return {0, 1};
    case AdPosition::TopRight:
      return {1, 1};
    case AdPosition::BottomLeft:
      return {0, 0};
    case AdPosition::BottomRight:
      return {1, 0};
    case AdPosition::Center:
      return {0.5f, 0.5f};
    case AdPosition::Custom:
      return {0, 1};
  }
  return {0.5f, 1};
}

Text* label(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos, std::string text,
            float fontSize, bool bold = false) {
  GameObject* go = overlay::child(parent, name, anchor, {0.5f, 0.5f}, size, pos);
  auto* t = go->addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->bold = bold;
  return t;
}

Image* image(GameObject& go, Color color, const std::string& sprite = {}) {
  auto* img = go.addComponent<Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

// Rounding up means 0.2 s left still reads "1 s". For rewarded kinds the text changes to "Reward
// earned" only through the flag, not when the time reaches zero; other kinds go blank at zero.
std::string countdownText(AdKind kind, double left, bool earned) {
  const int secs = static_cast<int>(std::ceil(left));
  if (kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial) {
    if (earned) return "Reward earned";
    return "Reward in " + std::to_string(secs) + " s";
  }
  return secs > 0 ? "Ad ends in " + std::to_string(secs) + " s" : "";
}

}  // namespace

std::unique_ptr<AdPresenter> makeDefaultAdPresenter() { return std::make_unique<AdsWidgetPresenter>(); }

GameObject* AdsWidgetPresenter::root() { return overlay::ensureRoot(root_, "AdsOverlay", kSortOrder); }

GameObject* AdsWidgetPresenter::banner(uint64_t bannerId) const {
  auto it = banners_.find(bannerId);
  return it == banners_.end() ? nullptr : it->second.get();
}

// Passing the current cardId_ to hideCard always matches, so an earlier card is taken down before
// the new one is built. Without a root nothing is shown and cardId_ stays 0.
void AdsWidgetPresenter::showCard(const AdCardLook& look) {
  hideCard(cardId_);
  GameObject* r = root();
  if (!r) return;
  cardId_ = look.adId;
  cardKind_ = look.kind;
  GameObject* cardObj = overlay::filling(*r, "AdCard");
  card_ = cardObj;
  image(*cardObj, Color{0, 0, 0, 0.85f});  // covers the game: nothing below takes a finger

  GameObject* panel = overlay::child(*cardObj, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {1280, 720}, {0, 0});
  image(*panel, Color{0.13f, 0.16f, 0.22f, 1}, look.promotion.sprite);
  // The id is copied because the handlers run long after the reference to look may have ended.
  // actions_ is read at the time of the tap, so it may be set later or left empty.
  const uint64_t id = look.adId;
  panel->addComponent<Button>()->onClick.addListener([this, id] {
    if (actions_.clickCard) actions_.clickCard(id);
  });
  label(*panel, "Sponsored", {0, 1}, {300, 60}, {170, -45}, "House ad", 30);
  label(*panel, "Title", {0.5f, 0.5f}, {1100, 140}, {0, 150}, look.promotion.title, 72, true);
  label(*panel, "Text", {0.5f, 0.5f}, {1100, 220}, {0, -20}, look.promotion.text, 40);
  label(*panel, "Countdown", {0.5f, 0}, {800, 70}, {0, 70}, countdownText(look.kind, look.seconds, false), 36);

  GameObject* close = overlay::child(*panel, "Close", {1, 1}, {0.5f, 0.5f}, {110, 110}, {-70, -70});
  image(*close, Color{0.9f, 0.9f, 0.9f, 1});
  close->addComponent<Button>()->onClick.addListener([this, id] {
    if (actions_.closeCard) actions_.closeCard(id);
  });
  auto* x = label(*close, "Label", {0.5f, 0.5f}, {110, 110}, {0, 0}, "X", 56, true);
  x->color = Color::black();
}

void AdsWidgetPresenter::updateCard(uint64_t adId, double secondsLeft, bool rewardEarned) {
  GameObject* c = card_.get();
  if (!c || adId != cardId_) return;
  // The countdown is found by its object names, so renaming "Panel" or "Countdown" in showCard
  // would silently stop the updates.
  if (GameObject* t = c->findChild("Panel/Countdown"))
    if (auto* text = t->getComponent<Text>()) text->text = countdownText(cardKind_, secondsLeft, rewardEarned);
}

// A call for an ad that is no longer the current card does nothing, so a late hide cannot take
// down its successor.
void AdsWidgetPresenter::hideCard(uint64_t adId) {
  if (adId != cardId_) return;
  if (GameObject* c = card_.get()) {
    c->setActive(false);
    destroy(c);
  }
  card_.reset();
  cardId_ = 0;
}

void AdsWidgetPresenter::showBanner(const AdBannerLook& look) {
  GameObject* r = root();
  if (!r) return;
  const float k = unitsPerDp();
  const glm::vec2 size = glm::vec2(look.size.width, look.size.height) * k;
  const glm::vec2 anchor = anchorOf(look.position);
  // Custom offsets are measured right and down from the top left, while canvas y grows upward,
  // hence the minus: with k = 2, (10, 20) dp becomes (20, -40).
  const glm::vec2 pos = look.position == AdPosition::Custom ? glm::vec2(look.xDp * k, -look.yDp * k) : glm::vec2(0);

  // A banner already up keeps its widgets and is only placed again and activated; its title and
  // sprite are set when it is built.
  GameObject* b = banner(look.bannerId);
  if (!b) {
    b = overlay::child(*r, "AdBanner" + std::to_string(look.bannerId), anchor, anchor, size, pos);
    image(*b, Color{0.1f, 0.12f, 0.16f, 0.95f}, look.promotion.sprite);
    const uint64_t id = look.bannerId;
    b->addComponent<Button>()->onClick.addListener([this, id] {
      if (actions_.clickBanner) actions_.clickBanner(id);
    });
    auto* t = label(*b, "Title", {0.5f, 0.5f}, size * 0.94f, {0, 0}, look.promotion.title,
                    std::min(48.f, size.y * 0.4f), true);
    // The title must not take the finger itself, so that the tap reaches the strip and its Button.
    t->raycastTarget = false;
    banners_[look.bannerId] = b;
  }
  overlay::place(*b->getComponent<RectTransform>(), anchor, anchor, size, pos);
  b->setActive(true);
}

// An unknown id is ignored. Erasing the entry makes the next showBanner for this id build a new
// object.
void AdsWidgetPresenter::hideBanner(uint64_t bannerId) {
  auto it = banners_.find(bannerId);
  if (it == banners_.end()) return;
  if (GameObject* b = it->second.get()) {
    b->setActive(false);
    destroy(b);
  }
  banners_.erase(it);
}

}  // namespace engine
