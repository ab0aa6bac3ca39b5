#pragma once
// What the menu asks of the services around it, in one place: interface
// sounds of the shared sound manager, advertising (always through the shared
// guarded helper, so a missing or failing manager never stops a screen
// change), analytics, the activity indicator, device facts, the graphics
// quality level, outside links and the menu's entries of assets/config.json.
#include <functional>
#include <string>
#include <string_view>

namespace keys {
struct StringKey;
}

namespace menu {

// A "True" / "False" setting flipped and written at once; any other value is left alone.
void toggleTrueFalse(const keys::StringKey& key);

// UI clip n of the shared sound manager; nothing when there is none.
void playUiClip(int n);

// Advertising manager calls; each does nothing when no manager exists.
void hideLargeBanner();
void showTopLeftBanner();
// Asks for a rewarded ad; `onReward` runs once if the player earns it.
void showRewardedAd(std::function<void()> onReward);

void sendEvent(std::string_view name);

// The operating system's activity indicator, small style.
void startSmallSpinner();
void stopSpinner();

int deviceMemoryMb();
// True when the system language is Chinese, Chinese Simplified or Chinese Traditional.
bool systemLanguageIsChinese();
// The graphics quality level, 0 (lowest) to 3, for the renderer and the device.
void setQualityLevel(int level);

// Opens the address of a named entry of the menu's "links" configuration
// ("moreGames", "rateUs", "share") or, for the privacy policy, the shell's
// page. A missing or refused address is logged and opens nothing.
void openConfiguredLink(std::string_view entry);
void openPrivacyPolicy();

// The price in coins of the truck at a showroom index (1..3 buy trucks 2..4),
// from the configuration; nothing when it is not configured.
int truckPrice(int index, bool& known);

// The delay of a reminder notification component (by its type name), in
// seconds, from the configuration; 0 when it is not configured.
double notificationDelay(std::string_view component);

}  // namespace menu
