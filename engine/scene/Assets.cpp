#include "engine/scene/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string& rootOverride() {
  static std::string r;
  return r;
}

}  // namespace

std::string Assets::root() {
  if (!rootOverride().empty()) return rootOverride();
  if (const char* env = std::getenv("TRUCKGAME_ASSETS"); env && *env) return env;
#ifdef TRUCKGAME_ASSET_DIR
  if (std::filesystem::exists(TRUCKGAME_ASSET_DIR)) return TRUCKGAME_ASSET_DIR;
#endif
  return "assets";
}

void Assets::setRoot(std::string dir) { rootOverride() = std::move(dir); }

std::string Assets::path(const std::string& relative) { return (std::filesystem::path(root()) / relative).string(); }

bool Assets::exists(const std::string& relative) { return std::filesystem::exists(path(relative)); }

std::optional<nlohmann::json> Assets::readJson(const std::string& fullPath, std::string& error) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = fullPath + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return nlohmann::json::parse(ss.str(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    error = fullPath + ": malformed JSON: " + e.what();
    return std::nullopt;
  }
}

}  // namespace engine
