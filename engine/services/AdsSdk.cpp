/*
 * Holds the parts of the ads interface that need no network: names for the enums, screen and
 * banner sizes in dp, request building, text forms for the record, and the choice of SDK. Banner
 * sizes build on AdScreen::current, which converts the device's pixels to dp, and Ads::sdk()
 * decides which SDK gets the game's calls.
 */
#include "engine/services/AdsSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/services/AdsHouseNetwork.h"
#include "engine/services/DeviceFacts.h"

namespace engine {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::RewardedInterstitial:
      return "rewardedInterstitial";
    case AdKind::AppOpen:
      return "appOpen";
  }
  return "?";
}

const char* adPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "topLeft";
    case AdPosition::TopRight:
      return "topRight";
    case AdPosition::BottomLeft:
      return "bottomLeft";
    case AdPosition::BottomRight:
      return "bottomRight";
    case AdPosition::Center:
      return "center";
    case AdPosition::Custom:
      return "custom";
  }
  return "?";
}

const char* adOrientationName(AdOrientation orientation) {
  switch (orientation) {
    case AdOrientation::Current:
      return "current";
    case AdOrientation::Landscape:
      return "landscape";
    case AdOrientation::LandscapeLeft:
      return "landscapeLeft";
    case AdOrientation::Portrait:
      return "portrait";
  }
  return "?";
}

// A phone held sideways is about 411 dp across its short side.
constexpr double kShortSideDp = 411;

AdScreen AdScreen::current(AdOrientation orientation) {
  const Resolution r = DeviceFacts::resolution();
  const int shortPx = std::min(r.width, r.height), longPx = std::max(r.width, r.height);
  // A 2400 x 1080 screen has density 1080 / 411, about 2.63, and so measures 913 x 411 dp. Density
  // is held at 1 or more, so a screen with a short side under 411 pixels keeps its pixel size as
  // dp.
  const double density = std::max(1.0, shortPx / kShortSideDp);
  const int shortDp = static_cast<int>(std::lround(shortPx / density));
  const int longDp = static_cast<int>(std::lround(longPx / density));
  // Current follows the pixel sizes, with a square counting as landscape; of the other values,
  // Portrait alone is upright.
  const bool landscape =
      orientation == AdOrientation::Current ? r.width >= r.height : orientation != AdOrientation::Portrait;
  return landscape ? AdScreen{longDp, shortDp} : AdScreen{shortDp, longDp};
}

AdSize AdSize::anchoredAdaptive(int widthDp, AdOrientation orientation) {
  const AdScreen screen = AdScreen::current(orientation);
  // The inner max keeps the upper bound at 1 or more, since clamp needs its bounds in order even
  // for a screen of width 0.
  widthDp = std::clamp(widthDp, 1, std::max(1, screen.widthDp));
  int height = std::clamp(static_cast<int>(std::lround(widthDp / 8.0)), 50, 90);
  // On a 913 x 411 screen the full width gives 114, cut to 90, and then to 61 by the 15% limit.
  // The outer max puts 50 back when that limit falls lower, as it does for heights under 334 dp.
  height = std::max(50, std::min(height, static_cast<int>(screen.heightDp * 0.15)));
  return {widthDp, height, true};
}

AdSize AdSize::anchoredAdaptiveFullWidth(AdOrientation orientation) {
  return anchoredAdaptive(AdScreen::current(orientation).widthDp, orientation);
}

AdRequest& AdRequest::addKeyword(std::string keyword) {
  // A repeated keyword is dropped and the first one keeps its place.
  if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) keywords.push_back(std::move(keyword));
  return *this;
}

AdRequest& AdRequest::addExtra(std::string key, std::string value) {
  extras[std::move(key)] = std::move(value);
  return *this;
}

std::string AdError::toString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string ResponseInfo::toString() const {
  char latency[32];
  std::snprintf(latency, sizeof latency, "%.3f", latencySeconds);
  return "{ResponseId: " + responseId + ", Adapter: " + adapter + ", Creative: " + creative +
         ", LatencySeconds: " + latency + "}";
}

namespace {
AdsSdk*& chosen() {
  static AdsSdk* s = nullptr;
  return s;
}
ENGINE_RESET_STATIC(chosen() = nullptr);
}  // namespace

AdsSdk& Ads::sdk() {
  if (chosen()) return *chosen();
  return Runtime::current().system<HouseAdNetwork>();
}

// The pointer is not owned, so the SDK must live as long as it is in use; null goes back to the
// house network.
void Ads::use(AdsSdk* sdk) { chosen() = sdk; }

}  // namespace engine
