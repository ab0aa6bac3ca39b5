/*
 * Carries out one settings command from the shell and returns its exit code. The words and any new
 * value are checked first, then the store is opened, read-only for dump and get and writable for
 * set and remove. Results go to `out` and messages to `err`, so output can be piped. A change
 * counts as done only once flush() succeeds.
 */
#include "engine/store/SettingsCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/core/Compat.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

constexpr const char* kUsage =
    "usage: truckgame settings dump\n"
    "       truckgame settings get KEY\n"
    "       truckgame settings set KEY int|float|string VALUE\n"
    "       truckgame settings remove KEY\n";

int usage(std::ostream& err, const std::string& problem) {
  err << "settings: " << problem << "\n" << kUsage;
  return 2;
}

// The backslash is escaped too, so a real tab (written \t) differs from a backslash followed by a
// t (written \\t).
std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The whole text must be the number.
template <class T>
bool parseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars() stops at the first character that does not fit, so "12abc" parses as 12 with
  // `ptr` at the "a"; comparing with `end` rejects it. A number too large for the type fails
  // through `ec`.
  return !text.empty() && ec == std::errc() && ptr == end;
}
// Overload resolution prefers this plain function to the template for a float, so floats go
// through parseFloatText().
bool parseNumber(const std::string& text, float& value) { return parseFloatText(text, value); }

}  // namespace

int runSettingsCommand(const std::vector<std::string>& allArgs, const std::string& dataDir, std::ostream& out,
                       std::ostream& err) {
  std::span<const std::string> args(allArgs);
  if (!args.empty() && args[0] == "settings") args = args.subspan(1);
  if (args.empty()) return usage(err, "missing command");
  const std::string& cmd = args[0];

  // The counts include the command word itself, so set needs 4: set, KEY, type and VALUE. 0 marks
  // an unknown command.
  size_t wanted = cmd == "dump" ? 1 : cmd == "get" || cmd == "remove" ? 2 : cmd == "set" ? 4 : 0;
  if (wanted == 0) return usage(err, "unknown command \"" + cmd + "\"");
  if (args.size() != wanted) return usage(err, "wrong number of arguments for \"" + cmd + "\"");

  // Parse the new value before touching the file, so a bad value changes nothing.
  SettingValue value;
  if (cmd == "set") {
    auto type = parseSettingType(args[2]);
    const std::string& text = args[3];
    if (!type) return usage(err, "unknown type \"" + args[2] + "\" (int, float or string)");
    if (*type == SettingType::Int) {
      int32_t i = 0;
      if (!parseNumber(text, i)) return usage(err, "\"" + text + "\" is not a 32-bit integer");
      value = i;
    } else if (*type == SettingType::Float) {
      float f = 0.f;
      // Text may parse to infinity or NaN, so finiteness is checked separately.
      if (!parseNumber(text, f) || !std::isfinite(f)) return usage(err, "\"" + text + "\" is not a finite number");
      value = f;
    } else {
      value = text;
    }
  }

  const std::string path = settingsPathFor(dataDir);
  const bool reading = cmd == "dump" || cmd == "get";
  std::error_code ec;
  if (reading && !std::filesystem::exists(path, ec)) {
    // Nothing saved yet: every key is absent. Do not create the file for a read.
    if (cmd == "get") {
      err << "settings: no key \"" << args[1] << "\" (nothing saved in " << dataDir << ")\n";
      return 1;
    }
    return 0;
  }

  // Read commands only read: a damaged or newer file is reported and left as it is.
  std::optional<SettingsStore> opened;
  // The store is built in place once the mode is known; the optional lets both constructors serve
  // the same variable.
  if (reading) opened.emplace(path, SettingsStore::ReadOnly{});
  else opened.emplace(path);
  SettingsStore& store = *opened;
  if (!store.movedAsidePath().empty())
    err << "settings: " << path << " was not a valid settings file; moved it to " << store.movedAsidePath() << "\n";
  if (reading && !store.problem().empty()) {
    err << "settings: cannot read " << path << " (" << store.problem() << "); it is left as it is\n";
    return 1;
  }
  if (store.skippedRows())
    err << "settings: " << store.skippedRows() << " malformed row(s) of " << path << " skipped (left in the file)\n";

  if (cmd == "dump") {
    for (const SettingEntry& e : store.entries())
      out << escaped(e.key) << '\t' << settingTypeName(typeOf(e.value)) << '\t' << escaped(settingValueText(e.value))
          << '\n';
    return 0;
  }

  const std::string& key = args[1];
  if (cmd == "get") {
    const SettingValue* v = store.find(key);
    if (!v) {
      err << "settings: no key \"" << key << "\"\n";
      return 1;
    }
    // Printed raw, unlike in dump, so a string with a newline spans several lines.
    out << settingValueText(*v) << '\n';
    return 0;
  }

  if (cmd == "remove") {
    if (!store.remove(key)) {
      err << "settings: no key \"" << key << "\"\n";
      return 1;
    }
  } else if (auto* i = std::get_if<int32_t>(&value)) {
    store.setInt(key, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    store.setFloat(key, *f);
  } else {
    store.setString(key, std::get<std::string>(value));
  }
  // A store that is not persistent would lose the change when the command ends, so that counts as
  // a failed write too.
  if (!store.persistent() || !store.flush()) {
    err << "settings: could not write " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace engine
