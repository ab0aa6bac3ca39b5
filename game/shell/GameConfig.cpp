/*
 * Parses the configuration on first use and keeps it in a function-local optional. configString
 * asks configSection, which asks document, and each step puts an empty value in place of what is
 * missing. Each distinct message is logged once per run.
 */
#include "game/shell/GameConfig.h"

#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace game {
namespace {

using nlohmann::json;

std::optional<json>& cached() {
  static std::optional<json> doc;
  return doc;
}

void reportOnce(const std::string& what) {
  static std::set<std::string> reported;
  if (reported.insert(what).second) engine::Log::error("Configuration: " + what);
}

const json& document() {
  auto& doc = cached();
  if (!doc) {
    std::string error;
    auto read = engine::Assets::readJson(engine::Assets::path("config.json"), error);
    if (!read || !read->is_object()) {
      reportOnce(read ? "config.json is not an object" : error);
      // The empty object is cached too, so a failed read is not repeated on every lookup.
      doc = json::object();
    } else {
      doc = std::move(*read);
    }
  }
  return *doc;
}

}  // namespace

const json& configSection(std::string_view section) {
  // Static because a reference to it is returned and must outlive the call.
  static const json empty = json::object();
  const json& doc = document();
  auto it = doc.find(std::string(section));
  if (it == doc.end() || !it->is_object()) {
    reportOnce("no section \"" + std::string(section) + "\" in config.json");
    return empty;
  }
  return *it;
}

std::string configString(std::string_view section, std::string_view entry) {
  const json& s = configSection(section);
  auto it = s.find(std::string(entry));
  if (it == s.end() || !it->is_string()) {
    reportOnce("no text \"" + std::string(entry) + "\" in section \"" + std::string(section) + "\" of config.json");
    return {};
  }
  return it->get<std::string>();
}

// References obtained from configSection die with the old document, so fetch them again
// afterwards. Messages already reported stay silent.
void reloadConfig() { cached().reset(); }

}  // namespace game
