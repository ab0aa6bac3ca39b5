/*
 * Finds the folder that holds the game's data and turns JSON text into trees, reporting a failed
 * parse as a message instead of an exception. path() and exists() ask root() on each call, so
 * setRoot() affects only later lookups. readJson() takes a full path and hands the file's text to
 * parseJson(), where nlohmann's parser drives a TreeBuilder. The builder throws to stop a parse,
 * and parseJson() turns that into the error text and an empty result.
 */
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

// The first source that applies wins: the folder from setRoot(), a non-empty TRUCKGAME_ASSETS, the
// build's own folder if it exists on this machine, then "assets" under the working directory. An
// empty override counts as not set.
std::string Assets::root() {
  if (!rootOverride().empty()) return rootOverride();
  if (const char* env = std::getenv("TRUCKGAME_ASSETS"); env && *env) return env;
#ifdef TRUCKGAME_ASSET_DIR
  if (std::filesystem::exists(TRUCKGAME_ASSET_DIR)) return TRUCKGAME_ASSET_DIR;
#endif
  return "assets";
}

void Assets::setRoot(std::string dir) { rootOverride() = std::move(dir); }

// By the rules of std::filesystem, an absolute `relative` replaces the root instead of being
// appended to it.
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

// Builds the tree from the parser's events (as nlohmann's own parse does), and
// on the way refuses deep nesting before it is built and notes keys that one
// object holds twice (found in the object itself: no key is stored twice).
class TreeBuilder {
 public:
  using json = nlohmann::json;
  TreeBuilder(json& root, std::vector<std::string>* duplicates) : root_(root), duplicates_(duplicates) {}

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(json::number_integer_t v) { return add(v); }
  bool number_unsigned(json::number_unsigned_t v) { return add(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return add(v); }
  bool string(json::string_t& v) { return add(std::move(v)); }
  bool binary(json::binary_t& v) { return add(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::value_t::object); }
  bool start_array(std::size_t) { return open(json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  // Runs before the value it names and leaves slot_ on that member, where place() puts the value.
  // A repeated key reuses the old member, which the new value overwrites whole, without merging.
  bool key(json::string_t& k) {
    Open& top = open_.back();
    auto& members = top.node->get_ref<json::object_t&>();
    auto it = members.find(k);
    if (it != members.end()) {  // the later value is used
      if (duplicates_) {
        std::string where;
        // The containers around this one give the path, and arrays add nothing to it: in
        // {"a":[{"b":1,"b":2}]} the second b is reported as "a.b".
        for (size_t i = 0; i + 1 < open_.size(); ++i)
          if (!open_[i].lastKey.empty()) where += open_[i].lastKey + ".";
        duplicates_->push_back("the key \"" + where + k + "\" is given twice; the later value is used");
      }
    } else {
      it = members.emplace(k, nullptr).first;
    }
    slot_ = &it->second;
    if (duplicates_) top.lastKey = std::move(k);
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  struct Open {
    json* node;
    std::string lastKey;
  };

  // Where the next value goes: the root, the end of the open array, or the open object's key.
  json* place() {
    if (open_.empty()) return &root_;
    json& top = *open_.back().node;
    if (top.is_array()) {
      top.get_ref<json::array_t&>().emplace_back();
      return &top.get_ref<json::array_t&>().back();
    }
    return slot_;
  }
  template <class V>
  bool add(V&& v) {
    *place() = json(std::forward<V>(v));
    return true;
  }
  bool open(json::value_t type) {
    // Checked before anything is stored: 128 open containers are accepted and the next one throws.
    if (open_.size() >= static_cast<size_t>(Assets::kMaxJsonDepth)) throw TooDeep{};
    json* node = place();
    *node = json(type);
    // The pointer holds while this container is open: its parent array can grow only after
    // close(), and object members live in map nodes that do not move.
    open_.push_back({node, {}});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<std::string>* duplicates_;
  std::vector<Open> open_;
  json* slot_ = nullptr;
};

}  // namespace

std::optional<nlohmann::json> Assets::parseJson(std::string_view text, const std::string& label, std::string& error,
                                                std::vector<std::string>* duplicates) {
  try {
    nlohmann::json out;
    TreeBuilder builder(out, duplicates);
    // The returned bool is not needed, since each callback returns true or throws. The last two
    // flags demand that the whole text is one value and let comments pass.
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, true);
    return out;
  } catch (const TooDeep&) {
    error = label + ": malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers no double can hold
    error = label + ": malformed JSON: " + e.what();
  }
  return std::nullopt;
}

}  // namespace engine
