#pragma once
// The game's configuration file, assets/config.json: one section per
// subsystem, each owned by that subsystem ("shell", "ads", "menu", ...).
//
//   const std::string url = game::configString("shell", "privacyPolicyUrl");
//
// The file is read once per run (comments allowed). A missing file, section
// or entry reads as empty and logs one error naming what is missing, so a
// broken configuration never stops the game.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// The section, or an empty object.
const nlohmann::json& configSection(std::string_view section);
// A string entry of a section, or "" when it is missing or not a string.
std::string configString(std::string_view section, std::string_view entry);
// Forgets what was read (tests that swap the asset folder).
void reloadConfig();

}  // namespace game
