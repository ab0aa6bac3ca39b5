/*
 * Keeps settings in a hash map and copies the changed ones to an SQLite file. Opening checks the
 * file, loads its rows into the map and, for a writable store, prepares the two write statements;
 * db_ is set only if all of that succeeds. Setters change the map and note the key in dirty_;
 * flush() then looks each noted key up in the map to choose between an upsert and a delete.
 * Without db_ no key is noted and the map alone serves. The static calls at the end reach
 * whichever store was set last, or a built-in one.
 */
#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Compat.h"
#include "engine/core/Log.h"
#include "engine/store/FreshDatabase.h"
#include "engine/store/SqlStatement.h"

namespace fs = std::filesystem;

namespace engine {

const char* settingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Int:
      return "int";
    case SettingType::Float:
      return "float";
    case SettingType::String:
      return "string";
  }
  return "?";
}

// The match is exact and case-sensitive: "Int" gives nullopt, and readRow() then skips the row.
std::optional<SettingType> parseSettingType(std::string_view name) {
  if (name == "int") return SettingType::Int;
  if (name == "float") return SettingType::Float;
  if (name == "string") return SettingType::String;
  return std::nullopt;
}

// The cast relies on SettingType listing its values in the order of the variant's alternatives:
// index 0 is Int, 1 is Float, 2 is String. Reordering either one alone would store values under
// the wrong type name.
SettingType typeOf(const SettingValue& value) { return static_cast<SettingType>(value.index()); }

std::string settingValueText(const SettingValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return floatText(*f);
  return std::get<std::string>(value);
}

// ---------------------------------------------------------------------------
// The file.

namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value ANY,"
    " CHECK ((type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    "     OR (type = 'float' AND typeof(value) IN ('real', 'null'))"  // null holds NaN
    "     OR (type = 'string' AND typeof(value) = 'text'))"
    ") STRICT, WITHOUT ROWID;";

// The type is replaced together with the value, so a key that changes from int to string still
// meets the CHECK. flush() binds ?1, and bindValue() binds ?2 and ?3.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

// Why an open failed: the file was read and is not a store (move it aside);
// the file cannot be used now (locked, no permission, disk trouble: leave it);
// or a newer version of the game wrote it (leave it, it is someone's progress).
enum class OpenFault { None, BadFile, Unavailable, Newer };

// Extended result codes carry the primary code in their low byte, so the mask maps
// SQLITE_IOERR_READ (266) to SQLITE_IOERR (10). The choice made here decides whether open() moves
// the file away, so an unlisted code counts as Unavailable and leaves it in place.
OpenFault faultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
      return OpenFault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // read, but not our tables ("no such table")
      return OpenFault::BadFile;
    default:  // BUSY, LOCKED, CANTOPEN, PERM, READONLY, IOERR, PROTOCOL, FULL, NOMEM ...
      return OpenFault::Unavailable;
  }
}

// Local time to the second, 15 characters long. Two calls within one second give the same text,
// which is why moveAside() adds a counter.
std::string timestampNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the file (and its write-ahead log and index, which belong to it) to a
// free name beside it. Returns the new name, or empty when the rename failed.
std::string moveAside(const std::string& path) {
  std::string base = path + ".bad-" + timestampNow();
  std::string target = base;
  std::error_code ec;
  // A rename may replace an existing target, so the name must be free both for the file and for
  // its log. Candidates run base, base-1, base-2 and so on.
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  // The main file goes first: if this fails, nothing has been moved and the files still belong
  // together.
  fs::rename(path, target, ec);
  if (ec) return {};
  // A log left under the old name would sit beside the new database that open() creates there
  // next.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code e2;
    if (fs::exists(path + suffix, e2)) fs::rename(path + suffix, target + suffix, e2);
  }
  return target;
}

// The default value means success; the reason is text for the log and for problem().
struct OpenResult {
  OpenFault fault = OpenFault::None;
  std::string reason;
};

OpenResult fail(OpenFault fault, std::string reason) { return {fault, std::move(reason)}; }

}  // namespace

// Owns the connection and the two write statements. The statements stay null until
// prepareForWriting() has run.
struct SettingsStore::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* del = nullptr;

  ~Db() { close(); }

  // Statements are finalised first because sqlite3_close() refuses to close a connection that
  // still has some. The pointers are reset, so the destructor may call this again after open()
  // did.
  void close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(del);
    upsert = del = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // sqlite3_open_v2() leaves a null handle only when it could not allocate one.
  std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Reads one integer from a statement such as a pragma.
  int queryInt(const char* sql, int& out) {
    SqlStatement st;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.s);
    // A statement that ends without a row is reported as corruption, so that faultOf() rates it
    // BadFile and not Unavailable.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int(st.s, 0);
    return SQLITE_OK;
  }

  OpenResult checkAndLoad(ValueMap& values, bool& fresh, const std::string& path, size_t& skipped);
  static bool readRow(sqlite3_stmt* row, ValueMap& values, std::string& why);
  OpenResult prepareForWriting(bool fresh, const std::string& path);
};

// Checks that the open file holds our schema and loads its rows into values.
// Reads only: a file that turns out to be foreign is left exactly as it was.
OpenResult SettingsStore::Db::checkAndLoad(ValueMap& values, bool& fresh, const std::string& path, size_t& skipped) {
  Db& d = *this;
  int version = 0;
  // Opening a connection does not read the file yet, so a file that is no database is first
  // noticed at this query.
  int rc = d.queryInt("PRAGMA user_version", version);
  if (rc != SQLITE_OK) return fail(faultOf(rc), d.message());
  int objects = 0;
  rc = d.queryInt("SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return fail(faultOf(rc), d.message());

  // A new or empty file has version 0 and no objects. Another program's database may also have
  // version 0, but its tables make the count non-zero, so it falls through to the version mismatch
  // below.
  fresh = version == 0 && objects == 0;
  if (fresh) return {};
  // This must come before the mismatch test, which would rate a newer file BadFile and have it
  // moved aside.
  if (version > SettingsStore::kSchemaVersion)
    return fail(OpenFault::Newer, "written by a newer version of the game (schema version " + std::to_string(version) +
                                      ", this one reads " + std::to_string(SettingsStore::kSchemaVersion) + ")");
  if (version != SettingsStore::kSchemaVersion)
    return fail(OpenFault::BadFile, "schema version " + std::to_string(version) + ", expected " +
                                        std::to_string(SettingsStore::kSchemaVersion));

  {
    // The inner block finalises this statement before the rows are read. A sound file yields a
    // single row, "ok".
    SqlStatement check;
    rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &check.s, nullptr);
    if (rc != SQLITE_OK) return fail(faultOf(rc), d.message());
    rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) return fail(faultOf(rc), d.message());
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (!text || std::string_view(text) != "ok") {
      // The report runs over many lines; one log line carries its start.
      std::string report = text ? text : "?";
      for (char& c : report)
        if (c == '\n') c = ' ';
      if (report.size() > 160) report = report.substr(0, 160) + "...";
      return fail(OpenFault::BadFile, "integrity check: " + report);
    }
  }

  SqlStatement rows;
  rc = sqlite3_prepare_v2(d.db, "SELECT key, type, value FROM settings", -1, &rows.s, nullptr);
  if (rc != SQLITE_OK) return fail(faultOf(rc), d.message());
  // rc outlives the loop on purpose: SQLITE_DONE means every row was seen, anything else means the
  // read broke off, and open() then drops the values loaded so far.
  while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
    std::string why;
    if (!readRow(rows.s, values, why)) {
      // One bad row (added by hand, or by a tool) costs that row only; it stays in the file.
      ++skipped;
      Log::error("settings: skipped a row of " + path + ": " + why + "; the row is left in the file");
    }
  }
  if (rc != SQLITE_DONE) return fail(faultOf(rc), d.message());
  return {};
}

// Reads one row of the settings table into values; false with the reason when
// the row is not a key with a value of its type.
bool SettingsStore::Db::readRow(sqlite3_stmt* row, ValueMap& values, std::string& why) {
  // The column type is asked before the text is fetched, since fetching may convert the value and
  // make the type meaningless.
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
    why = "a row without a key";
    return false;
  }
  // The length comes from the column, not from a terminator, so a key with an embedded zero byte
  // is kept whole.
  std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                  static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  // Built before the key is moved into the map. A key of 100 bytes is shown as its first 80 and
  // "...".
  const std::string shownKey = "\"" + (key.size() > 80 ? key.substr(0, 80) + "..." : key) + "\"";
  std::optional<SettingType> type;
  if (sqlite3_column_type(row, 1) == SQLITE_TEXT)
    type = parseSettingType(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                             static_cast<size_t>(sqlite3_column_bytes(row, 1))));
  if (!type) {
    why = "the key " + shownKey + " has no known type";
    return false;
  }
  const int valueType = sqlite3_column_type(row, 2);
  if (type == SettingType::Int && valueType == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(row, 2);
    // SQLite integers have 64 bits; 2147483648 is refused here, where a plain cast would change
    // its value.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      why = "the integer " + std::to_string(v) + " of the key " + shownKey + " is out of range";
      return false;
    }
    values.insert_or_assign(std::move(key), SettingValue(static_cast<int32_t>(v)));
  } else if (type == SettingType::Float && (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
    // bindValue() stores NaN as NULL, so NULL is turned back into NaN. Other floats were widened
    // to double without loss and narrow back to the same float.
    float v = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(row, 2));
    values.insert_or_assign(std::move(key), SettingValue(v));
  } else if (type == SettingType::String && valueType == SQLITE_TEXT) {
    std::string v(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                  static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    values.insert_or_assign(std::move(key), SettingValue(std::move(v)));
  } else {
    why = "the value of the key " + shownKey + " is not " + (type == SettingType::Int ? "an " : "a ") +
          settingTypeName(*type);
    return false;
  }
  return true;
}

// Turns on the write-ahead log, creates the schema in a fresh file and prepares
// the write statements.
OpenResult SettingsStore::Db::prepareForWriting(bool fresh, const std::string& path) {
  Db& d = *this;
  int rc;
  if (fresh) {
    std::string mode;
    const std::string schema =
        std::string(kCreateSchema) + "PRAGMA user_version=" + std::to_string(SettingsStore::kSchemaVersion) + ";";
    if ((rc = makeFreshDatabase(d.db, path, schema, mode)) != SQLITE_OK) return fail(faultOf(rc), d.message());
    if (mode != "wal") return fail(OpenFault::Unavailable, "journal mode stays " + (mode.empty() ? "?" : mode));
  } else {
    // When SQLite cannot switch the journal mode it may report no error and just return the mode
    // still in force, for example "delete". The returned text therefore has to be compared too.
    SqlStatement wal;
    rc = sqlite3_prepare_v2(d.db, "PRAGMA journal_mode=WAL", -1, &wal.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(wal.s);
    if (rc != SQLITE_ROW) return fail(faultOf(rc), d.message());
    auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.s, 0));
    if (!mode || std::string_view(mode) != "wal")
      return fail(OpenFault::Unavailable, std::string("journal mode stays ") + (mode ? mode : "?"));
    // FULL: every flush is synced, so a finished flush survives even a power
    // loss. Flushes are rare (pause, quit, a few toggles); the sync is cheap.
    // (A fresh file is left at FULL too.)
    if ((rc = d.exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(faultOf(rc), d.message());
  }
  // Both statements are kept for the life of the connection and reused by each flush. If the
  // second fails, rc holds its code and close() finalises the first.
  if ((rc = sqlite3_prepare_v3(d.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &d.upsert, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v3(d.db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &d.del, nullptr)) != SQLITE_OK)
    return fail(faultOf(rc), d.message());
  return {};
}

namespace {

// Binds the type and the value, leaving the key to flush(). SQLITE_STATIC means that SQLite does
// not copy the text, so the value must stay unchanged until the statement has been stepped and its
// bindings cleared.
int bindValue(sqlite3_stmt* st, const SettingValue& value) {
  int rc = sqlite3_bind_text(st, 2, settingTypeName(typeOf(value)), -1, SQLITE_STATIC);
  if (rc != SQLITE_OK) return rc;
  if (auto* i = std::get_if<int32_t>(&value)) return sqlite3_bind_int(st, 3, *i);
  if (auto* f = std::get_if<float>(&value))
    return std::isnan(*f) ? sqlite3_bind_null(st, 3) : sqlite3_bind_double(st, 3, *f);
  const auto& s = std::get<std::string>(value);
  return sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// ---------------------------------------------------------------------------
// The store.

namespace {
// Not owned. Null means that Prefs uses the fallback store.
SettingsStore* gCurrent = nullptr;
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { open(false); }

SettingsStore::SettingsStore(std::string path, ReadOnly) : path_(std::move(path)) { open(true); }

SettingsStore::~SettingsStore() {
  flush(2000);  // the last chance to write: worth a short wait for a lock
  // Without this Prefs would go on using a destroyed store; now it falls back to the in-memory
  // one.
  if (gCurrent == this) gCurrent = nullptr;
}

// db_ stays null on each way out except a writable open that fully succeeded, and the rest of the
// class takes a null db_ to mean that nothing can be saved.
void SettingsStore::open(bool readOnly) {
  std::error_code ec;
  if (readOnly) {
    if (!fs::exists(path_, ec)) return;  // nothing saved: every key is absent
  } else {
    // An error here is not examined: if the directory is missing, opening the file fails below and
    // is reported there.
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
  }

  // Two tries: the file as found, then (after a bad file was moved aside) a new one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    values_.clear();
    skippedRows_ = 0;
    auto d = std::make_unique<Db>();
    bool fresh = false;
    OpenResult r;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path_.c_str(), &d->db, flags, nullptr);
    if (rc != SQLITE_OK) {
      r = fail(faultOf(rc), d->message());
    } else {
      sqlite3_extended_result_codes(d->db, 1);
      // Opening may wait up to two seconds for another program's lock. flush() sets its own limit
      // before it writes.
      sqlite3_busy_timeout(d->db, 2000);
      r = d->checkAndLoad(values_, fresh, path_, skippedRows_);
      // Values are kept only when the whole file was read.
      if (r.fault != OpenFault::None) values_.clear();
      // Runs only after a clean load, as it may change the file. If it fails with Unavailable, the
      // loaded values stay, so the run has the saved settings even though it cannot save new ones.
      if (r.fault == OpenFault::None && !readOnly) r = d->prepareForWriting(fresh, path_);
    }
    if (r.fault == OpenFault::None) {
      // A read-only connection is closed on return, as everything is already in the map. With db_
      // null, later changes are never noted as pending.
      if (!readOnly) db_ = std::move(d);
      return;
    }
    // Closed before moveAside() may rename the files. The reason is already a copy, so the lost
    // connection does not matter to the log lines below.
    d->close();
    problem_ = r.reason;

    if (r.fault == OpenFault::Newer) {
      Log::error("settings: " + path_ + " was " + r.reason +
                 "; it is left as it is, and this run starts with defaults kept in memory only");
      return;
    }
    // On the second try even a BadFile ends here, so one open moves at most one file aside.
    if (r.fault == OpenFault::Unavailable || attempt == 1) {
      // Keep whatever was read; the file itself stays as it is.
      Log::error("settings: cannot use " + path_ + " (" + r.reason +
                 "); it is left as it is, settings are kept in memory and will not be saved");
      return;
    }
    // A BadFile from prepareForWriting() comes after a successful load, so the map can still hold
    // rows at this point.
    values_.clear();
    if (readOnly) {
      Log::error("settings: " + path_ + " is not a valid settings file (" + r.reason + ")");
      return;
    }
    std::string moved = moveAside(path_);
    if (moved.empty()) {
      Log::error("settings: " + path_ + " is not a valid settings file (" + r.reason +
                 ") and could not be moved aside; starting with defaults, nothing will be saved");
      return;
    }
    movedAside_ = moved;
    // The fault belonged to the file just moved. If the second try fails as well, it sets its own
    // reason.
    problem_.clear();
    Log::error("settings: " + path_ + " is not a valid settings file (" + r.reason + "); moved it to " + moved +
               " and starting with defaults");
  }
}

// The transparent hash lets a string_view be looked up without building a string. The pointer
// stays valid until the key is removed, and a later write to the key changes the value it points
// to.
const SettingValue* SettingsStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Types are not converted: a key that holds the float 3.0 gives def here.
int32_t SettingsStore::getInt(std::string_view key, int32_t def) const {
  const SettingValue* v = find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
  const SettingValue* v = find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
  const SettingValue* v = find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

// Writing the value a key already has returns early and leaves nothing to flush, so callers may
// set a value repeatedly at no disk cost.
void SettingsStore::put(std::string_view key, SettingValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    // Floats compare bitwise, so that NaN equals NaN and 0.0 differs from -0.0.
    bool same = it->second.index() == value.index();
    // With == a stored NaN would look changed at each write, and a change from 0.0 to -0.0 would
    // go unnoticed.
    if (same && typeOf(value) == SettingType::Float)
      same = bitCast<uint32_t>(std::get<float>(it->second)) == bitCast<uint32_t>(std::get<float>(value));
    else if (same) same = it->second == value;
    if (same) return;
    it->second = std::move(value);
  }
  // Only the key is noted; flush() reads the value from the map. Ten writes to one key between
  // flushes thus cost one row.
  if (db_ && !dirty_.contains(key)) dirty_.emplace(it->first);
}

void SettingsStore::setInt(std::string_view key, int32_t value) { put(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { put(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SettingsStore::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  // The key is copied before erase() invalidates the iterator. flush() finds it missing from the
  // map and deletes its row; if it was never saved, the DELETE matches nothing and still succeeds.
  if (db_ && !dirty_.contains(key)) dirty_.emplace(it->first);
  values_.erase(it);
  return true;
}

// Returns copies, so a caller may remove keys while walking the result, as Prefs::reset() does.
std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<SettingEntry> SettingsStore::entries() const {
  std::vector<SettingEntry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  std::sort(out.begin(), out.end(), [](const SettingEntry& a, const SettingEntry& b) { return a.key < b.key; });
  return out;
}

bool SettingsStore::flush(int waitMs) {
  // An in-memory store has no path and reports success. A store with a path but no connection,
  // read-only ones included, reports false without setting flushFailed_, so SettingsFlusher does
  // not keep retrying it.
  if (!db_) return path_.empty();
  if (dirty_.empty()) return true;
  sqlite3* db = db_->db;
  // Replaces the two-second limit set on opening; zero makes a locked file fail at once.
  sqlite3_busy_timeout(db, waitMs);

  auto failed = [&](const char* what) {
    // The code and message are taken before the ROLLBACK, which would overwrite the connection's
    // last error.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    std::string msg = "settings: " + std::string(what) + " failed (" + db_->message() + "); " +
                      std::to_string(dirty_.size()) + " changes kept for the next flush";
    // Autocommit is off only while a transaction is open. There is none if BEGIN failed or if
    // SQLite has already rolled back by itself.
    if (!sqlite3_get_autocommit(db)) db_->exec("ROLLBACK");
    // The flusher tries again a moment later: one line for a streak of failures.
    if (!flushFailed_) Log::error(msg + (code == SQLITE_BUSY ? " (the file is locked by another program)" : ""));
    flushFailed_ = true;
    return false;
  };

  // IMMEDIATE takes the write lock now, so a file locked by another writer is noticed before any
  // row is written.
  if (db_->exec("BEGIN IMMEDIATE") != SQLITE_OK) return failed("starting the write");
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    // A pending key that is no longer in the map was removed, so its row goes too. The delete has
    // only the key to bind.
    sqlite3_stmt* st = it == values_.end() ? db_->del : db_->upsert;
    int rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && it != values_.end()) rc = bindValue(st, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    // Done on failure as well, so the statement is ready for the next key or flush and keeps no
    // pointers into the key and value. rc already holds the result of the step.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // One failed key undoes the whole transaction: if the third of five fails, all five stay
    // pending.
    if (rc != SQLITE_DONE) return failed(("writing " + key).c_str());
  }
  if (db_->exec("COMMIT") != SQLITE_OK) return failed("committing");
  if (flushFailed_) Log::info("settings: the pending changes are written now");
  flushFailed_ = false;
  // Cleared only after the commit, since until then a failure must leave each key pending.
  dirty_.clear();
  return true;
}

// ---------------------------------------------------------------------------
// Prefs.

namespace {
// Built on first use with no path, so what is written to it is never saved.
SettingsStore& fallbackStore() {
  static SettingsStore s;
  return s;
}
}  // namespace

// The caller keeps ownership, and the store must outlive its use here; its destructor withdraws it
// if it is still the current one.
void Prefs::setStore(SettingsStore* store) { gCurrent = store; }

SettingsStore& Prefs::store() { return gCurrent ? *gCurrent : fallbackStore(); }

// The store that was current is neither flushed nor destroyed; only the fallback is emptied.
void Prefs::reset() {
  gCurrent = nullptr;
  SettingsStore& s = fallbackStore();
  for (const std::string& k : s.keys()) s.remove(k);
}

// ---------------------------------------------------------------------------
// Where the files live.

std::string defaultDataDir() {
  // XDG base directories must be absolute; a relative one is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "truckgame").string();
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, since joining to it would give a path relative to the working
  // directory.
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / "truckgame").string();
  return "truckgame";
}

std::string settingsPathFor(const std::string& dataDir) { return (fs::path(dataDir) / "settings.db").string(); }

}  // namespace engine
