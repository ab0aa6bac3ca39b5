/*
 * Gives the menu one thin layer over sound, ads, analytics, device and configuration. Most calls
 * simply forward; the configuration readers instead check each step down the JSON and fall back to
 * a logged error, 0 or no action when an entry is missing or has the wrong type.
 */
#include "game/menu/MenuServices.h"

#include "engine/core/Log.h"
#include "engine/render/Quality.h"
#include "engine/services/ActivitySpinner.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "game/ads/AdCalls.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/GameConfig.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

namespace menu {

void toggleTrueFalse(const keys::StringKey& key) {
  const std::string now = key.get();
  if (now == keys::FalseText) key.set(keys::TrueText);
  else if (now == keys::TrueText) key.set(keys::FalseText);
  else return;
  engine::Prefs::flush();
}
namespace {

constexpr std::string_view kSection = "menu";

const nlohmann::json* entry(const nlohmann::json& object, std::string_view name) {
  // find() gives end() on a JSON value that is not an object, so a null section ends as null here.
  // The result points into the object, which must outlive it.
  auto it = object.find(std::string(name));
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

void playUiClip(int n) {
  if (auto* sounds = game::SoundManager::Instance) sounds->PlayUiClipByID(n);
}

void hideLargeBanner() { game::ads::hideLargeBanner(); }
void showTopLeftBanner() { game::ads::showTopLeftBanner(); }
void showRewardedAd(std::function<void()> onReward) {
  // The callback is captured by reference and then moved, so adsCall has to run the lambda before
  // this function returns.
  game::adsCall([&](game::AdsManager& a) { a.ShowRewardedAd(std::move(onReward)); });
}

void sendEvent(std::string_view name) { game::CustomAnalytics::eventMessage(name); }

void startSmallSpinner() {
  engine::ActivitySpinner::setStyle(engine::SpinnerStyle::Small);
  engine::ActivitySpinner::start();
}
void stopSpinner() { engine::ActivitySpinner::stop(); }

int deviceMemoryMb() { return engine::DeviceFacts::memoryMb(); }

bool systemLanguageIsChinese() {
  using L = engine::SystemLanguage;
  const L l = engine::DeviceFacts::language();
  return l == L::Chinese || l == L::ChineseSimplified || l == L::ChineseTraditional;
}

void setQualityLevel(int level) {
  // Both must get the same level, or the renderer and the device facts would disagree.
  engine::Quality::setLevel(level);
  engine::DeviceFacts::setQualityLevel(level);
}

void openConfiguredLink(std::string_view name) {
  const nlohmann::json* links = entry(game::configSection(kSection), "links");
  // Each test guards the next: a null or non-object "links" is never searched.
  const nlohmann::json* url = links && links->is_object() ? entry(*links, name) : nullptr;
  if (!url || !url->is_string() || url->get<std::string>().empty()) {
    engine::Log::error("Menu: no address for the link \"" + std::string(name) + "\" in config.json");
    return;
  }
  engine::Links::open(url->get<std::string>());
}

void openPrivacyPolicy() {
  const std::string url = game::configString("shell", "privacyPolicyUrl");
  if (!url.empty()) engine::Links::open(url);
}

int truckPrice(int index, bool& known) {
  const nlohmann::json* prices = entry(game::configSection(kSection), "truckPrices");
  // Lets a caller tell a configured price of 0 from a missing one.
  known = false;
  if (!prices || !prices->is_object()) return 0;
  const nlohmann::json* price = entry(*prices, std::to_string(index));
  // A price written with a decimal point is not an integer in JSON and counts as not configured.
  if (!price || !price->is_number_integer()) return 0;
  known = true;
  return price->get<int>();
}

double notificationDelay(std::string_view component) {
  const nlohmann::json* delays = entry(game::configSection(kSection), "notificationDelaySeconds");
  const nlohmann::json* d = delays && delays->is_object() ? entry(*delays, component) : nullptr;
  return d && d->is_number() ? d->get<double>() : 0.0;
}

}  // namespace menu
