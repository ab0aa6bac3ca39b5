#pragma once
// Where the game's data lives: build list, scenes, templates, sprites, audio,
// configuration. The root comes from --assets / TRUCKGAME_ASSETS, else the
// folder the build was made from.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Assets {
 public:
  // Arrays and objects nested deeper than this are refused: no file of the
  // game comes near it, and every reader of the result may walk it recursively.
  static constexpr int kMaxJsonDepth = 128;

  static std::string root();
  static void setRoot(std::string dir);
  static std::string path(const std::string& relative);
  static bool exists(const std::string& relative);
  // Reads a JSON file (comments allowed). On failure returns nothing and puts
  // a message naming the file and the line into `error`. Nothing in the text
  // throws past here: malformed text, numbers too large for a double and
  // nesting deeper than kMaxJsonDepth are all such failures. When `duplicates`
  // is given, each key that an object holds twice adds a line to it (the
  // later value wins, as in every reader of the game).
  static std::optional<nlohmann::json> readJson(const std::string& fullPath, std::string& error,
                                                std::vector<std::string>* duplicates = nullptr);
  // The same for text in memory; `label` names it in messages.
  static std::optional<nlohmann::json> parseJson(std::string_view text, const std::string& label, std::string& error,
                                                 std::vector<std::string>* duplicates = nullptr);
};

}  // namespace engine
