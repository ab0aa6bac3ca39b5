#pragma once
// The one analytics sink of the game. Every mode names its events
// ("playbtn_click", "beginner" + N + "_start", ...) and sends them here:
//
//   game::CustomAnalytics::eventMessage("clear_beginner" + std::to_string(n) + "_overall");
//
// Each blank of the name becomes an underscore; the event goes to the
// analytics SDK without parameters and the console gets "Analytics: " and the
// name. A failure of the SDK is written to the console instead
// ("Analytics: Error in Analytics: " and its message) and never reaches the
// caller.
#include <string>
#include <string_view>

namespace game {

class CustomAnalytics {
 public:
  static void eventMessage(std::string_view name) noexcept;
  // The name as recorded: every " " replaced by "_".
  static std::string eventName(std::string_view name);
};

}  // namespace game
