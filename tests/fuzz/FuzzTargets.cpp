/*
 * Runs one input at a time through a reader picked by name in makeTarget, and keeps that target's
 * state from one run to the next. Input that a reader turns down is a normal outcome and ends the
 * run quietly, while a result that breaks a rule the target can check by itself is thrown as a
 * FuzzFinding. The scene target keeps one runtime for its whole life and the script target makes a
 * new one per input. The configuration and settings targets put the input into a scratch folder
 * first, because their readers take files. The settings target goes furthest: it works out from
 * the rows what the store should read and compares the two.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <variant>

#include "app/Script.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdsHouseNetwork.h"
#include "engine/store/SettingsStore.h"
#include "game/menu/MenuServices.h"
#include "game/missions/MissionPlatform.h"
#include "game/shell/GameConfig.h"

namespace fuzz {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A folder that can't be opened gives an empty list, because the error code overload yields an end
// iterator instead of throwing. The list is sorted since directory order is unspecified, and a
// repeated random seed should meet the seed files in the same order.
std::vector<std::string> filesIn(const fs::path& dir, const std::string& suffix) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    const std::string p = e.path().string();
    if (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

const fs::path kAssets = TRUCKGAME_ASSET_DIR;
const fs::path kE2e = fs::path(TRUCKGAME_SOURCE_DIR) / "tests" / "e2e";

// Shared by the script and settings targets: the second reads the "set" steps of the same files as
// rows. The demo script is added without a check that it exists.
std::vector<std::string> scripts() {
  auto out = filesIn(kE2e, ".script.json");
  out.push_back((kAssets / "demo.script.json").string());
  return out;
}

// A folder of this process's own under /dev/shm (else the temp folder), gone with the target.
class Scratch {
 public:
  // The process id keeps fuzzers that run side by side out of each other's files. Two of these
  // alive in one process would share a folder, and the first to go would delete it for both.
  Scratch() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir_ = base / ("truckgame-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  ~Scratch() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// ---- scene and template loader ----------------------------------------------

class SceneTarget : public Target {
 public:
  // An object with an "objects" key goes to the scene loader and any other JSON, such as a bare
  // array or number, to the template loader. Errors in the file are fine, but they must come with
  // no roots: a half-built tree counts as a finding.
  void run(std::string_view input) override {
    std::string err;
    std::vector<std::string> duplicates;
    auto doc = engine::Assets::parseJson(input, "fuzz.scene.json", err, &duplicates);
    if (!doc) return;
    const bool scene = doc->is_object() && doc->contains("objects");
    engine::BuiltTree t =
        scene ? engine::buildScene(*doc, "fuzz.scene.json") : engine::buildTree(*doc, "fuzz.template.json");
    if (!t.ok() && !t.roots.empty()) throw FuzzFinding("a file with errors built objects");
    ++read_;
    // Adds 1 for a build without errors and 0 otherwise, so built_ never exceeds read_.
    built_ += t.ok();
    engine::Log::clear();
  }
  std::string summary() const override {
    return std::to_string(read_) + " read as JSON, " + std::to_string(built_) + " built without errors";
  }
  std::vector<std::string> seedFiles() const override {
    auto out = filesIn(kAssets / "scenes", ".scene.json");
    for (auto& f : filesIn(kAssets / "templates", ".template.json")) out.push_back(f);
    return out;
  }

 private:
  engine::Runtime rt_;  // the loader makes its objects through the runtime
  long long read_ = 0, built_ = 0;
};

// ---- script runner ------------------------------------------------------------

// A small screen to play scripts against: buttons that switch objects.
const char* const kScriptFixture = R"({ "objects": [
  { "name": "Lamp", "id": "lamp" },
  { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    { "name": "On", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [300, 200] },
      { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "#lamp", "call": "SetActive", "arg": true } ] } ] },
    { "name": "Off", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [400, 100], "offsetMax": [600, 200] },
      { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "#lamp", "call": "SetActive", "arg": false } ] } ] } ] } ] })";

class ScriptTarget : public Target {
 public:
  // Parsed once here and handed to the scene manager again on each run.
  ScriptTarget() : fixture_(json::parse(kScriptFixture)) {}
  void run(std::string_view input) override {
    std::string err;
    auto doc = engine::Assets::parseJson(input, "fuzz.script.json", err);
    if (!doc) return;
    app::ScriptRunner runner;
    // A script the runner refuses is a correct answer, so it is neither played nor counted.
    if (!runner.loadJson(*doc, err)) return;
    ++played_;
    engine::Runtime rt;  // a fresh one each time: statics, input and the store start clean
    engine::Prefs::reset();
    auto& scenes = rt.system<engine::SceneManager>();
    scenes.setBuildList({"FuzzFixture"});
    scenes.provideScene("FuzzFixture", fixture_);
    if (!scenes.loadSceneNow("FuzzFixture")) throw FuzzFinding("the fixture did not load");
    // At most 40 frames of 1/60 s, about 0.67 s of game time, so a script that waits forever still
    // ends. Input starts its new frame before the runner acts, and the runtime's frame comes last
    // so that it sees what the runner did.
    for (int f = 0; f < 40 && !runner.finished() && !runner.failed(); ++f) {
      engine::Input::newFrame();
      runner.beforeFrame(rt);
      rt.frame(1.0 / 60);
    }
    engine::Log::clear();
  }
  std::vector<std::string> seedFiles() const override { return scripts(); }
  std::string summary() const override { return std::to_string(played_) + " read and played"; }

 private:
  json fixture_;
  long long played_ = 0;
};

// ---- configuration ------------------------------------------------------------

class ConfigTarget : public Target {
 public:
  // The old root is saved by the member initializer, before the body points the assets at the
  // scratch folder.
  ConfigTarget() : before_(engine::Assets::root()) { engine::Assets::setRoot(scratch_.dir().string()); }
  // The root goes back first so that the reload reads from the old place again. The scratch folder
  // is deleted after this body, when the members are destroyed, so the root no longer points at it
  // by then.
  ~ConfigTarget() override {
    engine::Assets::setRoot(before_);
    game::reloadConfig();
  }
  void run(std::string_view input) override {
    {
      // The inner block closes the stream, which puts the bytes on disk before reloadConfig looks
      // for them.
      std::ofstream out(scratch_.dir() / "config.json", std::ios::binary | std::ios::trunc);
      out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    game::reloadConfig();
    // The results of these calls are dropped: they only have to return without a crash or an
    // exception, whatever types the sections hold.
    for (const char* section : {"shell", "menu", "missions", "ads", "houseAds"}) game::configSection(section);
    game::configString("shell", "privacyPolicyUrl");
    for (int i = 0; i < 6; ++i) {
      bool known = false;
      menu::truckPrice(i, known);
    }
    menu::notificationDelay("AndLocalNotification");
    for (int n = 0; n < 6; ++n) mission::gameLinkAddress(n);

    std::string err;
    auto doc = engine::Assets::parseJson(input, "config.json", err);
    // The same bytes are parsed again to reach the house-ad settings directly. The ranges are
    // tested as a negated "all in range", so a NaN fails too: a fillRate of 1.5 or NaN is a
    // finding if accepted, and fine if refused.
    if (doc && doc->is_object() && doc->contains("houseAds")) {
      engine::HouseAdSettings s;
      if (engine::HouseAdNetwork::settingsFromJson((*doc)["houseAds"], s, err) &&
          !(s.fillRate >= 0 && s.fillRate <= 1 && s.latencySeconds >= 0 && s.cardSeconds >= 0))
        throw FuzzFinding("house-ad settings out of their ranges were accepted");
    }
    engine::Log::clear();
  }
  std::vector<std::string> seedFiles() const override { return {(kAssets / "config.json").string()}; }

 private:
  Scratch scratch_;
  std::string before_;
};

// ---- settings store rows ------------------------------------------------------

// One row as it may stand in a saved file: any key, any type text, a value of
// any SQLite kind.
struct Row {
  std::variant<std::monostate, std::string> key;  // monostate: NULL
  // Not a variant like the others, so a written row's type is text, possibly empty, and never
  // NULL.
  std::string type;
  std::variant<std::monostate, int64_t, double, std::string> value;  // monostate: NULL
};

// Rows from the input: an e2e script's "set" steps, [key, type, value]
// triples, or (for text that is no JSON) key<TAB>type<TAB>value lines.
std::vector<Row> rowsOf(std::string_view input) {
  std::vector<Row> rows;
  std::string err;
  auto doc = engine::Assets::parseJson(input, "rows", err);
  auto valueOf = [](const json& v) -> decltype(Row::value) {
    // is_number_integer holds for unsigned numbers too, and those above the int64 range wrap:
    // 18446744073709551615 becomes -1. Booleans become 0 or 1, and arrays and objects become their
    // JSON text.
    if (v.is_number_integer())
      return v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return static_cast<int64_t>(v.get<bool>());
    if (v.is_null()) return std::monostate{};
    return v.dump();
  };
  if (doc && doc->is_array()) {
    for (const json& e : *doc) {
      if (e.is_object() && e.contains("set")) {
        Row r;
        r.key = e["set"].is_string() ? decltype(Row::key)(e["set"].get<std::string>()) : std::monostate{};
        // If a step carries more than one of these, the last in this order wins: with both "int"
        // and "string" the row is a string.
        for (const char* t : {"int", "float", "string"})
          if (e.contains(t)) {
            r.type = t;
            r.value = valueOf(e[t]);
          }
        // Used only when none of the three known types was there: {"set": "k", "bool": true} gives
        // type "bool" with value 1. A step with nothing but "set" still makes a row, with an empty
        // type and a NULL value.
        for (auto it = e.begin(); it != e.end(); ++it)  // hand-made rows carry odd types too
          if (r.type.empty() && it.key() != "set") {
            r.type = it.key();
            r.value = valueOf(it.value());
          }
        rows.push_back(std::move(r));
      } else if (e.is_array() && e.size() == 3) {
        Row r;
        // A key that is no string stays NULL, while a type that is no string is kept as its JSON
        // text, so 5 becomes "5".
        if (e[0].is_string()) r.key = e[0].get<std::string>();
        r.type = e[1].is_string() ? e[1].get<std::string>() : e[1].dump();
        r.value = valueOf(e[2]);
        rows.push_back(std::move(r));
      }
    }
    return rows;
  }
  // Everything but a JSON array ends up here, a valid JSON object included. The cap of 2000 rows
  // holds for this form only.
  size_t start = 0;
  while (start < input.size() && rows.size() < 2000) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view line = input.substr(start, end - start);
    start = end + 1;
    // A line needs two tabs to count. Further tabs belong to the value.
    const size_t t1 = line.find('\t'), t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) continue;
    Row r;
    r.key = std::string(line.substr(0, t1));
    r.type = std::string(line.substr(t1 + 1, t2 - t1 - 1));
    const std::string value(line.substr(t2 + 1));
    char* endp = nullptr;
    // A number must use up the whole value: "12" is an integer, "1.5" stops strtoll at the dot and
    // becomes a double, "1.5x" and an empty value stay text. Integers too big for 64 bits are
    // clamped by strtoll to the nearest limit.
    const long long i = std::strtoll(value.c_str(), &endp, 10);
    if (!value.empty() && *endp == '\0') r.value = static_cast<int64_t>(i);
    else if (const double d = std::strtod(value.c_str(), &endp); !value.empty() && *endp == '\0') r.value = d;
    else r.value = value;
    rows.push_back(std::move(r));
  }
  return rows;
}

// Writes the rows with SQLite directly, works out the expected contents without the store's help,
// then checks the store twice: as it opens the file for writing, and read-only after a flush.
class SettingsTarget : public Target {
 public:
  void run(std::string_view input) override {
    const std::vector<Row> rows = rowsOf(input);
    const std::string path = (scratch_.dir() / "settings.db").string();
    // Each run needs a new file, since the table is created afresh. Side files go too, because
    // SQLite could apply a leftover log or journal to the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix);
    writeFile(path, rows);

    // What the store must make of the rows: later rows win, malformed rows are skipped.
    // The file keeps one row a key (the last one written), and any number without a key.
    std::vector<const Row*> kept;
    // Where each key stands in kept. The rows a=1, b=2, a=3 leave kept as a=3, b=2, just as INSERT
    // OR REPLACE does in the file. SQLite lets NULL stand more than once in such a primary key, so
    // rows without a key are all kept.
    std::map<std::string, size_t> slot;
    for (const Row& r : rows) {
      const std::string* key = std::get_if<std::string>(&r.key);
      if (!key) kept.push_back(&r);
      else if (auto it = slot.find(*key); it != slot.end()) kept[it->second] = &r;
      else {
        slot[*key] = kept.size();
        kept.push_back(&r);
      }
    }
    std::map<std::string, engine::SettingValue> expected;
    size_t skipped = 0;
    // A replaced row is counted nowhere, as it is no longer in the file. For example a=5 as "int",
    // b=3000000000 as "int" and a NULL key give one expected key and two skipped rows.
    for (const Row* row : kept) {
      const Row& r = *row;
      const std::string* key = std::get_if<std::string>(&r.key);
      std::optional<engine::SettingValue> v;
      if (key && r.type == "int")
        if (auto* i = std::get_if<int64_t>(&r.value); i && *i >= INT32_MIN && *i <= INT32_MAX)
          v = static_cast<int32_t>(*i);
      // A float must be stored as a real number, so an integer under this type is skipped. NULL
      // stands for NaN because SQLite stores a bound NaN as NULL.
      if (key && r.type == "float") {
        if (auto* d = std::get_if<double>(&r.value)) v = static_cast<float>(*d);
        else if (std::holds_alternative<std::monostate>(r.value)) v = std::numeric_limits<float>::quiet_NaN();
      }
      if (key && r.type == "string")
        if (auto* s = std::get_if<std::string>(&r.value)) v = *s;
      if (v) expected.insert_or_assign(*key, *v);
      else ++skipped;
    }

    {
      // The block destroys this store before the file is opened again below.
      engine::SettingsStore store(path);
      if (!store.movedAsidePath().empty()) throw FuzzFinding("a readable file was moved aside: " + store.problem());
      if (!store.persistent()) throw FuzzFinding("the file was not taken for writing: " + store.problem());
      if (store.skippedRows() != skipped)
        throw FuzzFinding("skipped " + std::to_string(store.skippedRows()) + " rows, expected " +
                          std::to_string(skipped));
      // Taken before the marker is set, so the marker can't upset the comparison. Equal sizes plus
      // a match for each entry cover both missing and extra keys.
      const auto entries = store.entries();
      if (entries.size() != expected.size())
        throw FuzzFinding("read " + std::to_string(entries.size()) + " keys, expected " +
                          std::to_string(expected.size()));
      for (const auto& e : entries) {
        auto it = expected.find(e.key);
        if (it == expected.end() || !same(it->second, e.value))
          throw FuzzFinding("the key \"" + e.key + "\" reads wrong");
      }
      store.setInt("fuzz.marker", 1);
      if (!store.flush()) throw FuzzFinding("a flush failed");
    }
    // The flush must leave the malformed rows where they were: the same number has to be skipped
    // on the second reading.
    engine::SettingsStore again(path, engine::SettingsStore::ReadOnly{});
    if (again.skippedRows() != skipped) throw FuzzFinding("skipped rows did not stay in the file");
    if (again.getInt("fuzz.marker") != 1) throw FuzzFinding("the flushed key is missing");
    engine::Log::clear();
  }
  std::vector<std::string> seedFiles() const override { return scripts(); }

 private:
  // Floats are compared by their bits, so 0 and -0 differ, but any NaN equals any other. Plain ==
  // would do the opposite in both cases.
  static bool same(const engine::SettingValue& a, const engine::SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
      return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b)) ||
             (std::isnan(*f) && std::isnan(std::get<float>(b)));
    return a == b;
  }

  // A file as a hand edit or another tool may leave it: our version, our
  // table's key, but none of its checks on types and values.
  static void writeFile(const std::string& path, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw FuzzFinding("scratch database");
    // The columns have no declared type, so SQLite keeps each value in the kind it was bound as.
    // Journal and syncing are off and the inserts share one transaction for speed, which is fine
    // for a file that is thrown away.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA user_version=1;"
                 "CREATE TABLE settings (key PRIMARY KEY, type, value); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    for (const Row& r : rows) {
      // A NULL key is left unbound, which SQLite writes as NULL. SQLITE_STATIC means the text is
      // not copied, so the rows must stay unchanged until the step is done.
      if (auto* k = std::get_if<std::string>(&r.key))
        sqlite3_bind_text64(st, 1, k->data(), k->size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_bind_text64(st, 2, r.type.data(), r.type.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (auto* i = std::get_if<int64_t>(&r.value)) sqlite3_bind_int64(st, 3, *i);
      else if (auto* d = std::get_if<double>(&r.value)) sqlite3_bind_double(st, 3, *d);
      else if (auto* s = std::get_if<std::string>(&r.value))
        sqlite3_bind_text64(st, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_step(st);
      sqlite3_reset(st);
      // A reset keeps the old bindings. Without this, a row with a NULL key or value would take
      // over those of the row before it.
      sqlite3_clear_bindings(st);
    }
    // The statement must be finalized before the close, since sqlite3_close refuses while one is
    // open.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }

  Scratch scratch_;
};

}  // namespace

// These names must match the ones makeTarget compares with: a new target has to be added in both
// places.
const std::vector<std::string>& targetNames() {
  static const std::vector<std::string> names{"scene", "script", "config", "settings"};
  return names;
}

std::unique_ptr<Target> makeTarget(std::string_view name) {
  // Only the presence of the variable counts, so setting it to 0 turns the echo on as well.
  engine::Log::setEcho(std::getenv("TRUCKGAME_FUZZ_ECHO") !=
                       nullptr);  // the game's console, when looking into a finding
  if (name == "scene") return std::make_unique<SceneTarget>();
  if (name == "script") return std::make_unique<ScriptTarget>();
  if (name == "config") return std::make_unique<ConfigTarget>();
  if (name == "settings") return std::make_unique<SettingsTarget>();
  return nullptr;
}

}  // namespace fuzz
