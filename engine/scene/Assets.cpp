#include "engine/scene/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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

bool Assets::exists(const std::string& relative) {
  std::error_code ec;
  return std::filesystem::exists(path(relative), ec);
}

std::optional<nlohmann::json> Assets::readJson(const std::string& fullPath, std::string& error,
                                               std::vector<std::string>* duplicates) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = fullPath + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseJson(ss.str(), fullPath, error, duplicates);
}

namespace {

struct TooDeep {};

// Watches the parse as it goes: refuses deep nesting before it is built and
// notes keys that one object holds twice.
class ParseWatch {
 public:
  explicit ParseWatch(std::vector<std::string>* duplicates) : duplicates_(duplicates) {}

  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth >= Assets::kMaxJsonDepth) throw TooDeep{};
        if (duplicates_) open_.push_back({event == E::object_start, {}, {}});
        break;
      case E::object_end:
      case E::array_end:
        if (duplicates_ && !open_.empty()) open_.pop_back();
        break;
      case E::key:
        if (duplicates_ && !open_.empty() && open_.back().isObject && parsed.is_string()) {
          std::string key = parsed.get<std::string>();
          if (!open_.back().keys.insert(key).second) {
            std::string where;
            for (size_t i = 0; i + 1 < open_.size(); ++i)
              if (!open_[i].lastKey.empty()) where += open_[i].lastKey + ".";
            duplicates_->push_back("the key \"" + where + key + "\" is given twice; the later value is used");
          }
          open_.back().lastKey = std::move(key);
        }
        break;
      case E::value:
        break;
    }
    return true;
  }

 private:
  struct Open {
    bool isObject;
    std::set<std::string> keys;
    std::string lastKey;
  };
  std::vector<std::string>* duplicates_;
  std::vector<Open> open_;
};

}  // namespace

std::optional<nlohmann::json> Assets::parseJson(std::string_view text, const std::string& label, std::string& error,
                                                std::vector<std::string>* duplicates) {
  try {
    return nlohmann::json::parse(text.begin(), text.end(), ParseWatch(duplicates), true, true);
  } catch (const TooDeep&) {
    error = label + ": malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers no double can hold
    error = label + ": malformed JSON: " + e.what();
  }
  return std::nullopt;
}

}  // namespace engine
