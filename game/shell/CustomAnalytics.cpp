/*
 * Turns a name into its recorded form, hands it to the SDK and then echoes it to the console.
 */
#include "game/shell/CustomAnalytics.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace game {

std::string CustomAnalytics::eventName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), ' ', '_');
  return out;
}

void CustomAnalytics::eventMessage(std::string_view name) noexcept {
  // The function is noexcept, so an escaping exception would end the program; building the name
  // allocates, so it sits inside too.
  try {
    const std::string event = eventName(name);
    // If this throws, the plain console line is skipped.
    engine::Analytics::logEvent(event);
    engine::Log::info("Analytics: " + event);
  } catch (const std::exception& e) {
    engine::Log::info(std::string("Analytics: Error in Analytics: ") + e.what());
  } catch (...) {
    engine::Log::info("Analytics: Error in Analytics: unknown error");
  }
}

}  // namespace game
