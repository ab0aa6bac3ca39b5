/*
 * Acts as an ad network that needs no server: it answers requests after a set delay, shows
 * promotions through a presenter and reports what happens to them. requestIssued draws the outcome
 * and queues it in timed_; tick delivers the answers that are due, notes in served_ which
 * promotion each response got, and runs the open card's countdown. presentAd finds the promotion
 * by response id and opens the card, which closeCard or dismissAd ends. Presses in the presenter
 * come back through the callbacks set in wire.
 */
#include "engine/services/AdsHouseNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/services/DeviceFacts.h"

namespace engine {
namespace {

HousePromotion fallbackPromotion() { return {"More to play", "New modes and trucks are waiting in the menu.", ""}; }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to at least 0 and
// below 1. A fillRate of 1 therefore fills every draw and 0 fills none.
double unitDraw(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }

HouseAdSettings settingsFromConfig() {
  HouseAdSettings s;
  if (!Assets::exists("config.json")) return s;
  std::string error;
  auto j = Assets::readJson(Assets::path("config.json"), error);
  if (!j) {
    Log::error("House ads: " + error);
    return s;
  }
  if (j->is_object() && j->contains("houseAds") && !HouseAdNetwork::settingsFromJson((*j)["houseAds"], s, error))
    Log::error("House ads: config.json: " + error);
  return s;
}

}  // namespace

HouseAdNetwork::HouseAdNetwork() : presenter_(makeDefaultAdPresenter()) {
  configure(settingsFromConfig());
  wire();
}

HouseAdNetwork::~HouseAdNetwork() = default;

bool HouseAdNetwork::settingsFromJson(const nlohmann::json& j, HouseAdSettings& out, std::string& error) {
  if (!j.is_object()) {
    error = "\"houseAds\" must be an object";
    return false;
  }
  // Work goes into a copy, so any error leaves out untouched. Keys that are absent keep the values
  // out came with.
  HouseAdSettings s = out;
  try {
    for (const auto& [key, v] : j.items()) {
      if (key == "latencySeconds") s.latencySeconds = v.get<double>();
      else if (key == "fillRate") s.fillRate = v.get<double>();
      else if (key == "seed") s.seed = v.get<uint64_t>();
      else if (key == "cardSeconds") s.cardSeconds = v.get<double>();
      else if (key == "closeByItself") s.closeByItself = v.get<bool>();
      else if (key == "reward") {
        s.reward.type = v.at("type").get<std::string>();
        s.reward.amount = v.at("amount").get<double>();
      } else if (key == "promotions") {
        // A given list replaces the earlier one instead of adding to it. A promotion without a
        // title throws and is reported below; text and sprite may be left out.
        s.promotions.clear();
        for (const auto& p : v)
          s.promotions.push_back(
              {p.at("title").get<std::string>(), p.value("text", std::string()), p.value("sprite", std::string())});
      } else {
        error = "unknown key \"" + key + "\" in \"houseAds\"";
        return false;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("\"houseAds\": ") + e.what();
    return false;
  }
  // Written as negated comparisons so that NaN is refused as well.
  if (!(s.latencySeconds >= 0) || !(s.fillRate >= 0 && s.fillRate <= 1) || !(s.cardSeconds >= 0)) {
    error = "\"houseAds\": latencySeconds and cardSeconds must be at least 0 and fillRate within 0..1";
    return false;
  }
  out = std::move(s);
  return true;
}

// Settings made in code skip the JSON checks, so ranges are clamped here. Reseeding and restarting
// the promotion turn make the same settings replay the same sequence; requests already queued keep
// their due time and outcome.
void HouseAdNetwork::configure(HouseAdSettings s) {
  s.latencySeconds = std::max(0.0, s.latencySeconds);
  s.fillRate = std::clamp(s.fillRate, 0.0, 1.0);
  s.cardSeconds = std::max(0.0, s.cardSeconds);
  settings_ = std::move(s);
  reward = settings_.reward;
  rng_.seed(settings_.seed);
  promotionTurn_ = 0;
}

void HouseAdNetwork::setPresenter(std::unique_ptr<AdPresenter> presenter) {
  // Null becomes a headless presenter, so presenter_ can be used elsewhere without a check.
  if (!presenter) presenter = std::make_unique<HeadlessAdPresenter>();
  presenter_ = std::move(presenter);
  wire();
}

HeadlessAdPresenter& HouseAdNetwork::useHeadlessPresenter() {
  auto p = std::make_unique<HeadlessAdPresenter>();
  // Taken before ownership moves on; the reference holds until another presenter is set.
  HeadlessAdPresenter& ref = *p;
  setPresenter(std::move(p));
  return ref;
}

void HouseAdNetwork::wire() {
  presenter_->setActions({[this](uint64_t id) { closeCard(id); }, [this](uint64_t id) { clickCard(id); },
                          [this](uint64_t id) { reportBannerClicked(id); }});
}

HousePromotion HouseAdNetwork::nextPromotion() {
  if (settings_.promotions.empty()) return fallbackPromotion();
  // The turn counts up and wraps: with three promotions, turns 0, 1, 2, 3 pick entries 0, 1, 2, 0.
  return settings_.promotions[promotionTurn_++ % settings_.promotions.size()];
}

HousePromotion HouseAdNetwork::promotionFor(const std::string& responseId) {
  auto it = served_.find(responseId);
  return it != served_.end() ? it->second : fallbackPromotion();
}

void HouseAdNetwork::requestIssued(const Request& r) {
  // Every request takes a draw, answered or not, so one run repeats the next.
  const bool fill = unitDraw(rng_) < settings_.fillRate;
  timed_.push_back({r.id, r.issuedAt + settings_.latencySeconds, fill, settings_.latencySeconds});
}

void HouseAdNetwork::tick() {
  const double t = now();
  // Due entries leave timed_ before any is answered, because an answer may lead to a new request,
  // and requestIssued appends to timed_.
  std::vector<Timed> due;
  for (auto it = timed_.begin(); it != timed_.end();) {
    // The small tolerance keeps rounding in the sum of times from delaying an answer by a tick.
    if (it->due <= t + 1e-9) {
      due.push_back(*it);
      it = timed_.erase(it);
    } else {
      ++it;
    }
  }
  // Answers go out by due time; the stable sort keeps equal ones in the order they were issued.
  std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
  for (const Timed& d : due) {
    // Being online is judged at delivery, not at issue, and going offline outranks a successful
    // draw.
    if (!DeviceFacts::online()) {
      reject(d.requestId, {AdError::kNetworkError, "house", "Network error: the ad server cannot be reached."});
    } else if (!d.fill) {
      reject(d.requestId, {AdError::kNoFill, "house", "No fill."});
    } else {
      ResponseInfo info;
      info.responseId = "house-" + std::to_string(++responses_);
      info.adapter = "house";
      const HousePromotion promo = nextPromotion();
      info.creative = promo.title;
      info.latencySeconds = d.latency;
      // Stored before fulfil, so an ad shown straight from its handler finds its promotion.
      served_[info.responseId] = promo;
      fulfil(d.requestId, info);
    }
  }

  if (card_) {
    Card& c = *card_;
    // With a card of 5 seconds opened at 10, time 12 leaves 3 and time 15 or later leaves 0.
    const double left = std::max(0.0, c.seconds - (t - c.openedAt));
    if (left <= 0 && !c.finished) {
      // Stays set while later ticks also find 0 left, so the reward is reported once per card.
      c.finished = true;
      if (isRewardedKind(c.kind)) reportReward(c.adId);
    }
    presenter_->updateCard(c.adId, left, c.finished && isRewardedKind(c.kind));
    if (c.finished && settings_.closeByItself) closeCard(c.adId);
  }
}

void HouseAdNetwork::presentAd(const AdState& ad) {
  // Set before the presenter and the reports run, so a click or close arriving during them matches
  // this ad.
  card_ = Card{ad.id, ad.kind, now(), settings_.cardSeconds, false};
  presenter_->showCard({ad.id, ad.kind, promotionFor(ad.info.responseId), settings_.cardSeconds});
  reportOpened(ad.id);
  reportImpression(ad.id);
  reportPaid(ad.id, AdValue{0, "USD", 3});
}

void HouseAdNetwork::closeCard(uint64_t adId) {
  if (!card_ || card_->adId != adId) return;
  // Cleared before reportClosed, so a handler may present the next ad, and a repeated close for
  // this id does nothing.
  card_.reset();
  presenter_->hideCard(adId);
  reportClosed(adId);
}

void HouseAdNetwork::clickCard(uint64_t adId) {
  if (card_ && card_->adId == adId) reportClicked(adId);
}

// Takes the card down as closeCard does, but without reporting it closed.
void HouseAdNetwork::dismissAd(uint64_t adId) {
  if (!card_ || card_->adId != adId) return;
  card_.reset();
  presenter_->hideCard(adId);
}

void HouseAdNetwork::bannerChanged(const BannerState& b) {
  if (!b.showing()) return presenter_->hideBanner(b.id);
  // A banner that has no response yet shows the fallback promotion.
  const HousePromotion promo = b.info ? promotionFor(b.info->responseId) : fallbackPromotion();
  presenter_->showBanner({b.id, b.size, b.position, b.x, b.y, promo});
}

}  // namespace engine
