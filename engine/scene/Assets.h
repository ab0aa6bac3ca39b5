#pragma once
// Where the game's data lives: build list, scenes, templates, sprites, audio,
// configuration. The root comes from --assets / TRUCKGAME_ASSETS, else the
// folder the build was made from.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Assets {
 public:
  static std::string root();
  static void setRoot(std::string dir);
  static std::string path(const std::string& relative);
  static bool exists(const std::string& relative);
  // Reads a JSON file (comments allowed). On failure returns nothing and puts
  // a message naming the file and the line into `error`.
  static std::optional<nlohmann::json> readJson(const std::string& fullPath, std::string& error);
};

}  // namespace engine
