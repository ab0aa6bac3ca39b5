#pragma once
// The persistent settings store: a map from string keys to a 32-bit integer, a
// 32-bit float or a string.
//
// Reads and writes work on an in-memory hash map, so a read is a lookup and a
// write is visible to the next read at once. flush() writes every key changed
// since the last flush to an SQLite file in one transaction; the destructor
// flushes too. Only a file that opens and proves not to be a store (not a
// database, damaged pages, a foreign schema) is moved aside (never overwritten,
// never deleted), with a logged line, and the store starts empty. A file that
// cannot be opened now (permissions, a lock held elsewhere) or that a newer
// version of the game wrote is left exactly as it is: the run goes on in
// memory with a logged line and nothing is written. A single malformed row is
// skipped and logged; the rest of the file is read and the row stays in it.
//
// One thread only: the store has no locks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

enum class SettingType { Int, Float, String };

// "int", "float", "string": the spelling used in the file and by the command line.
const char* settingTypeName(SettingType type);
std::optional<SettingType> parseSettingType(std::string_view name);

using SettingValue = std::variant<int32_t, float, std::string>;

SettingType typeOf(const SettingValue& value);
// The value as text: decimal integer, shortest float text that reads back to the
// same float, or the string itself.
std::string settingValueText(const SettingValue& value);

struct SettingEntry {
  std::string key;
  SettingValue value;
};

class SettingsStore {
 public:
  // A store that lives in memory only; flush() does nothing.
  SettingsStore();
  // A store backed by the file at path. A missing file (and missing parent
  // directories) is created on opening.
  explicit SettingsStore(std::string path);
  // A store that only reads the file at path: it creates, moves and writes
  // nothing (the support tool's read commands). Changes stay in memory.
  struct ReadOnly {};
  SettingsStore(std::string path, ReadOnly);
  ~SettingsStore();

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A read of a key that is missing or holds another type returns def.
  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;

  // A write replaces the key's value, whatever type it held before.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  const SettingValue* find(std::string_view key) const;

  // For tools: every key, sorted; and every entry, sorted by key.
  std::vector<std::string> keys() const;
  std::vector<SettingEntry> entries() const;
  size_t size() const { return values_.size(); }

  // For the support tool only; the game never deletes a key.
  bool remove(std::string_view key);

  // Writes every changed key in one transaction. Returns false (and logs) when
  // the write failed; the changes stay pending for the next flush. It never
  // waits: a file locked by another program fails at once (the flusher tries
  // again a moment later), unless waitMs allows a wait (the last flush at quit).
  bool flush(int waitMs = 0);
  size_t pendingChanges() const { return dirty_.size(); }
  // True after a flush failed, until one succeeds.
  bool flushFailed() const { return flushFailed_; }

  // True when the store writes to a file (false for the in-memory store and
  // when the file could not be used at all).
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Where an unusable file was moved on opening; empty when nothing was moved.
  const std::string& movedAsidePath() const { return movedAside_; }
  // Why the file is not in use (empty when it is, or for the in-memory store).
  const std::string& problem() const { return problem_; }
  // Rows of the file that were skipped as malformed (they stay in the file).
  size_t skippedRows() const { return skippedRows_; }

  static constexpr int kSchemaVersion = 1;

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using ValueMap = std::unordered_map<std::string, SettingValue, StringHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

  struct Db;

  void open(bool readOnly);
  void put(std::string_view key, SettingValue value);

  std::string path_;
  std::string movedAside_;
  std::string problem_;
  size_t skippedRows_ = 0;
  bool flushFailed_ = false;
  ValueMap values_;
  KeySet dirty_;
  std::unique_ptr<Db> db_;
};

// The game's way to the store: static calls forwarding to the current store.
// With no store set, an internal in-memory store serves, so nothing crashes.
class Prefs {
 public:
  static void setStore(SettingsStore* store);
  static SettingsStore& store();
  // Forgets the current store and empties the internal one (test isolation).
  static void reset();

  static int32_t getInt(std::string_view key, int32_t def = 0) { return store().getInt(key, def); }
  static void setInt(std::string_view key, int32_t value) { store().setInt(key, value); }
  static float getFloat(std::string_view key, float def = 0.f) { return store().getFloat(key, def); }
  static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
  static std::string getString(std::string_view key, std::string_view def = {}) { return store().getString(key, def); }
  static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
  static bool hasKey(std::string_view key) { return store().hasKey(key); }
  static bool flush() { return store().flush(); }
};

// $XDG_DATA_HOME/truckgame, else $HOME/.local/share/truckgame (else ./truckgame).
std::string defaultDataDir();
// dataDir/settings.db. The store creates the directory when it opens the file.
std::string settingsPathFor(const std::string& dataDir);

}  // namespace engine
