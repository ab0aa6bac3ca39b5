/*
 * Checks what SettingsStore keeps through reopening, failed flushes, unusable files and killed
 * processes, usually by writing through one store and reading the same path through another.
 * Setters change memory at once; flush or the destructor carries the changes to the file, so
 * blocks that end a store are part of the tests. A file whose content is no settings store is
 * moved aside and replaced, while a good file that cannot be used now stays untouched and the run
 * goes on in memory. Prefs forwards to whichever store is set, and the last test covers the choice
 * of the data directory.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;
using engine::SettingsStore;
using engine::SettingValue;

namespace {

// The empty braces become the end-of-stream iterator. A file that cannot be opened reads as an
// empty string.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream truncates the old content and is closed at the end of the statement, so the
// bytes are in the file before the caller goes on.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Works through its own connection, beside any store open on the path. A failing ASSERT returns
// from this helper alone; the calling test goes on with the failure recorded.
void sql(const std::string& path, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  int rc = sqlite3_exec(db, statements, nullptr, nullptr, &msg);
  // Copied before sqlite3_free, and the connection is closed before rc is checked, so a failing
  // statement leaves nothing open.
  std::string text = msg ? msg : "";
  sqlite3_free(msg);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // Tests count log lines or expect none, so lines of earlier tests must go.
    Log::clear();
  }
  void TearDown() override { Log::setEcho(true); }

  // Must stay declared before path, whose initializer calls dir.file().
  testing_support::TempDir dir;
  std::string path = dir.file("settings.db");
};

// Plain == is wrong for two floats here: NaN differs from itself, and -0 equals 0. So NaN matches
// NaN, and the signs are compared too: -0.f against 0.f passes == but fails on signbit. The index
// check comes first because std::get<float>(b) throws when b holds another type.
bool sameValue(const SettingValue& a, const SettingValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) {
    float g = std::get<float>(b);
    return std::isnan(*f) ? std::isnan(g) : *f == g && std::signbit(*f) == std::signbit(g);
  }
  return a == b;
}

TEST_F(SettingsStoreTest, EveryTypeSurvivesAReopen) {
  // The extremes of each type. The odd-bytes string is given its length, 20, because it would
  // otherwise end at its first nul; the last of its bytes is a nul as well.
  const std::vector<std::pair<std::string, SettingValue>> cases = {
      {"int zero", int32_t{0}},
      {"int max", std::numeric_limits<int32_t>::max()},
      {"int min", std::numeric_limits<int32_t>::min()},
      {"float tenth", 0.1f},
      {"float negative zero", -0.f},
      {"float smallest", std::numeric_limits<float>::denorm_min()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string text", std::string("True")},
      {"string odd bytes", std::string("tab\there\nnul\0end \xc3\xa4\0", 20)},
      {"", std::string("an empty key is still a key")},
  };
  {
    SettingsStore store(path);
    ASSERT_TRUE(store.persistent());
    for (const auto& [key, value] : cases) {
      // get_if gives null for a type the value does not hold, so one of the three setters runs for
      // each case.
      if (auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
      if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
      if (auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
    }
    // Half of it flushed explicitly, the rest by the destructor.
    ASSERT_TRUE(store.flush());
    // Set after the flush, so the destructor alone can bring it to the file.
    store.setInt("after flush", 7);
  }
  SettingsStore store(path);
  EXPECT_TRUE(store.movedAsidePath().empty());
  for (const auto& [key, value] : cases) {
    const SettingValue* got = store.find(key);
    ASSERT_NE(got, nullptr) << key;
    EXPECT_TRUE(sameValue(*got, value)) << key << ": " << engine::settingValueText(*got);
  }
  EXPECT_EQ(store.getInt("after flush"), 7);
  // The 12 cases and "after flush" make 13 keys; more would mean a key stored twice or an
  // unexpected one.
  EXPECT_EQ(store.size(), cases.size() + 1);
  EXPECT_FALSE(Log::containsError("settings"));
}

TEST_F(SettingsStoreTest, WrongTypeReadsDefaultAndAnotherTypeReplaces) {
  {
    SettingsStore store(path);
    store.setInt("k", 5);
    // No conversion between types: the stored int 5 read as a float gives the caller's 2.5.
    EXPECT_EQ(store.getFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("k", "d"), "d");
    EXPECT_EQ(store.getInt("missing", -3), -3);

    store.setString("k", "text");
    EXPECT_EQ(store.getInt("k", 9), 9);
    EXPECT_EQ(store.getString("k"), "text");
    store.setFloat("k", 1.5f);
    EXPECT_EQ(store.getString("k", "d"), "d");
  }
  SettingsStore store(path);
  EXPECT_EQ(store.getFloat("k"), 1.5f);
  EXPECT_EQ(store.getInt("k", 9), 9);
  // Three writes with three types leave one entry, so a new type replaces the old one instead of
  // standing beside it.
  EXPECT_EQ(store.size(), 1u);
  // Reading with the wrong type is an ordinary case and logs nothing.
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(SettingsStoreTest, WritesAreSeenAtOnceAndReachTheFileOnlyOnFlush) {
  SettingsStore store(path);
  store.setInt("GameScoreLike", 2000);
  store.setString("s", "a");
  EXPECT_EQ(store.getInt("GameScoreLike"), 2000);
  EXPECT_TRUE(store.hasKey("s"));
  // One pending change for each of the two keys.
  EXPECT_EQ(store.pendingChanges(), 2u);

  {
    SettingsStore other(path);  // a second reader of the same file
    EXPECT_FALSE(other.hasKey("GameScoreLike"));
  }
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.pendingChanges(), 0u);
  store.setString("s", "a");  // unchanged value: nothing to write
  EXPECT_EQ(store.pendingChanges(), 0u);
  {
    SettingsStore other(path);
    EXPECT_EQ(other.getInt("GameScoreLike"), 2000);
  }
}

TEST_F(SettingsStoreTest, RemovedKeyStaysRemovedAfterReopen) {
  {
    SettingsStore store(path);
    store.setInt("a", 1);
    store.setInt("b", 2);
  }
  {
    // The removal is not flushed here; it reaches the file when this store ends.
    SettingsStore store(path);
    EXPECT_TRUE(store.remove("a"));
    EXPECT_FALSE(store.remove("never there"));
  }
  SettingsStore store(path);
  EXPECT_EQ(store.keys(), std::vector<std::string>{"b"});
}

TEST_F(SettingsStoreTest, FailedFlushKeepsChangesForTheNextFlush) {
  SettingsStore store(path);
  // Flushed first so that "a" has a row: the trigger below fires on updates, not on a plain
  // insert.
  store.setInt("a", 1);
  ASSERT_TRUE(store.flush());
  sql(path, "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;");

  store.setInt("a", 2);
  // "b" is a new row that the trigger does not refuse by itself. That it is missing from the file
  // below shows that the whole flush is one transaction.
  store.setInt("b", 3);
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(Log::containsError("refused"));
  // Both changes are still pending, the refused one and the one rolled back with it, so the next
  // flush can write them without another set.
  EXPECT_EQ(store.pendingChanges(), 2u);
  {
    SettingsStore other(path);  // the failed transaction left nothing behind
    EXPECT_EQ(other.getInt("a"), 1);
    EXPECT_FALSE(other.hasKey("b"));
  }

  sql(path, "DROP TRIGGER refuse;");
  EXPECT_TRUE(store.flush());
  SettingsStore other(path);
  EXPECT_EQ(other.getInt("a"), 2);
  EXPECT_EQ(other.getInt("b"), 3);
}

TEST_F(SettingsStoreTest, MissingDirectoriesAreCreated) {
  // Neither "a" nor "b" exists yet, so more than one level has to be made.
  std::string nested = (dir.path() / "a" / "b" / "settings.db").string();
  {
    SettingsStore store(nested);
    store.setInt("x", 1);
  }
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_EQ(SettingsStore(nested).getInt("x"), 1);
}

TEST_F(SettingsStoreTest, InMemoryStoreTouchesNoFile) {
  SettingsStore store;
  store.setInt("x", 1);
  EXPECT_FALSE(store.persistent());
  // With no file behind the store, a flush still reports success.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.getInt("x"), 1);
  // The fixture's path is just a name until something opens it, so the folder starts out empty.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// --- Files that are not a usable store --------------------------------------

struct BadFileCase {
  const char* name;
  void (*make)(const std::string& path);
};

// The same bytes on every run: 0, 239, 222 and so on, as 7919 has the low byte 239 and 2 * 239 -
// 256 = 222.
void garbage(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) & 0xff);
  writeBytes(path, bytes);
}
void textFile(const std::string& path) { writeBytes(path, "GameScore=2000\n"); }
// A sound SQLite database, but with another program's table: being readable is not enough to be
// taken as a settings file.
void foreignDatabase(const std::string& path) {
  sql(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3);");
}
// The table has the right name, but user_version stays at SQLite's default of 0, whereas a file
// marked 1 is accepted in the tests below.
void ourTableWithoutVersion(const std::string& path) {
  sql(path, "CREATE TABLE settings (key TEXT PRIMARY KEY, type TEXT, value ANY) STRICT;");
}
void damagedPages(const std::string& path) {
  {
    // The store must end before the bytes are read: closing the last connection moves the
    // write-ahead log into the main file.
    SettingsStore s(path);
    for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  std::string bytes = readBytes(path);
  // Makes sure there are pages behind the first one to damage; 3 * 4096 is 12288 bytes.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // The first 4096 bytes stay whole, with the SQLite header, so the file still looks like a
  // database and the damage lies further in. Every third byte from there on is overwritten.
  for (size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
  writeBytes(path, bytes);
}

// GoogleTest finds this by its parameter type and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class SettingsBadFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsBadFile, IsMovedAsideLoggedAndReplacedByDefaults) {
  GetParam().make(path);
  // Read after make, so it is the bad content that the moved file has to match.
  const std::string original = readBytes(path);
  // Building a case may itself run a store; the log checks below are about the opening that
  // follows.
  Log::clear();
  {
    SettingsStore store(path);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.getInt("x", 42), 42);
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(fs::path(store.movedAsidePath()).parent_path(), dir.path());
    EXPECT_TRUE(fs::path(store.movedAsidePath()).filename().string().starts_with("settings.db.bad-"));
    EXPECT_EQ(readBytes(store.movedAsidePath()), original) << "the bad file must be kept as it was";
    EXPECT_TRUE(Log::containsError(store.movedAsidePath()));
    // Written by the destructor into the replacement file, where the second store has to find it.
    store.setInt("x", 5);
  }
  // The new file is a working store: no second move on reopening.
  Log::clear();
  SettingsStore again(path);
  EXPECT_TRUE(again.movedAsidePath().empty());
  EXPECT_EQ(again.getInt("x"), 5);
  EXPECT_TRUE(Log::lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsBadFile,
                         ::testing::Values(BadFileCase{"Garbage", garbage}, BadFileCase{"Text", textFile},
                                           BadFileCase{"ForeignDatabase", foreignDatabase},
                                           BadFileCase{"NoVersion", ourTableWithoutVersion},
                                           BadFileCase{"DamagedPages", damagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, SecondBadFileDoesNotOverwriteTheFirst) {
  garbage(path);
  // The temporary store lives to the end of this statement, so the path is copied and the file
  // closed before textFile writes a new one at the same place.
  std::string first = SettingsStore(path).movedAsidePath();
  textFile(path);
  std::string second = SettingsStore(path).movedAsidePath();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(readBytes(second), "GameScore=2000\n");
  // The garbage has 5000 bytes and the text 15, so the size tells that the first file was not
  // overwritten.
  EXPECT_GT(readBytes(first).size(), 4000u);
}

TEST_F(SettingsStoreTest, EmptyFileIsTakenAsNew) {
  writeBytes(path, "");
  {
    // SQLite takes a file of zero bytes for an empty database, so there is nothing to move aside.
    SettingsStore store(path);
    EXPECT_TRUE(store.movedAsidePath().empty());
    store.setInt("x", 1);
  }
  EXPECT_EQ(SettingsStore(path).getInt("x"), 1);
}

// --- Files that are good but cannot be used now --------------------------------

// Every change made while the file cannot be used stays in memory; the file,
// its neighbours and the folder are exactly as they were afterwards.
struct KeptFileCase {
  const char* name;
  void (*make)(const std::string& path);  // a good save, then what keeps it from use
  // Looked for in problem(), not in the log, despite its name.
  const char* logged;
};

// The store ends on return, so the values are in the file before a case adds its obstacle.
void goodSave(const std::string& path) {
  SettingsStore s(path);
  s.setInt("GameScore", 12000);
  s.setInt("UnlockBeginnerLevels", 7);
}
void walIsUnopenable(const std::string& path) {  // stands for a file without permission (tests run as root)
  goodSave(path);
  // SQLite keeps its write-ahead log under this name and cannot open a directory as a file. The
  // directory can be made because goodSave has closed its store, which removes the log file.
  fs::create_directory(path + "-wal");
}
void newerGame(const std::string& path) {
  goodSave(path);
  sql(path, "PRAGMA user_version = 99;");
}

void PrintTo(const KeptFileCase& c, std::ostream* os) { *os << c.name; }
class SettingsKeptFile : public SettingsStoreTest, public ::testing::WithParamInterface<KeptFileCase> {};

// Sorted so that two listings can be compared; a directory is walked in no fixed order.
std::vector<std::string> folder(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(SettingsKeptFile, IsLeftAloneAndTheRunGoesOnInMemory) {
  GetParam().make(path);
  const std::string original = readBytes(path);
  // Taken with the obstacle in place, so the later comparison also notices a new or missing
  // neighbour file.
  const auto before = folder(dir.path());
  Log::clear();
  {
    SettingsStore store(path);
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(store.problem().find(GetParam().logged), std::string::npos) << store.problem();
    EXPECT_TRUE(Log::containsError("left as it is"));
    store.setInt("GameScore", 1);  // play goes on; nothing of it reaches the file
    // Even an explicit flush must not touch the file; the byte comparison below decides, not the
    // return value.
    store.flush();
  }
  EXPECT_EQ(readBytes(path), original);
  EXPECT_EQ(folder(dir.path()), before);
  // Takes the obstacle away, the directory here and the version below, so that a store can open
  // the file and show the old score. remove works because the directory is empty.
  if (fs::is_directory(path + "-wal")) fs::remove(path + "-wal");
  sql(path, "PRAGMA user_version = 1;");
  EXPECT_EQ(SettingsStore(path).getInt("GameScore"), 12000) << "the progress is still in the file";
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsKeptFile,
                         ::testing::Values(KeptFileCase{"Unopenable", walIsUnopenable, "unable to open"},
                                           KeptFileCase{"NewerGame", newerGame, "newer version"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AMalformedRowIsSkippedTheRestReadAndTheRowKept) {
  // A table as a hand edit or another tool may leave it: without the checks.
  sql(path,
      "CREATE TABLE settings (key TEXT PRIMARY KEY, type TEXT, value ANY); PRAGMA user_version = 1;"
      "INSERT INTO settings VALUES ('GameScore', 'int', 5000), ('Hand', 'bool', 1),"
      " ('Big', 'int', 3000000000), ('Word', 'int', 'seven'), (NULL, 'int', 1), ('Vibration', 'string', 'True');");
  {
    SettingsStore store(path);
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_TRUE(store.persistent());
    // Skipped are "Hand" with an unknown type, "Big" because 3000000000 is above the int limit of
    // 2147483647, "Word" with text where an int belongs, and the row with the NULL key, which
    // SQLite allows in a text primary key of an ordinary table. The other two rows are read.
    EXPECT_EQ(store.skippedRows(), 4u);
    EXPECT_EQ(store.getInt("GameScore"), 5000);
    EXPECT_EQ(store.getString("Vibration"), "True");
    EXPECT_FALSE(store.hasKey("Big"));
    EXPECT_TRUE(Log::containsError("\"Hand\" has no known type"));
    EXPECT_TRUE(Log::containsError("3000000000"));
    store.setInt("GameScore", 7000);
    EXPECT_TRUE(store.flush());
  }
  // Counted with plain SQLite, because a store does not show the rows it skips. 4 skipped and 2
  // read make 6.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 6) << "the skipped rows stay in the file";
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(SettingsStore(path).getInt("GameScore"), 7000);
}

TEST_F(SettingsStoreTest, AFlushAgainstALockNeitherWaitsNorLosesAnything) {
  SettingsStore store(path);
  store.setInt("GameScore", 2000);
  ASSERT_TRUE(store.flush());

  sqlite3* other = nullptr;  // another program holds the write lock
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without a write, and holds it until the COMMIT
  // below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::clear();
  store.setInt("GameScore", 4000);
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.flush());
  // The limit covers the five flushes together, so even a short wait in each would add up.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000))
      << "a flush must not wait for the lock";
  // Counts changed keys, not attempts: five failed flushes leave the one change.
  EXPECT_EQ(store.pendingChanges(), 1u);
  EXPECT_TRUE(store.flushFailed());
  EXPECT_EQ(Log::lines().size(), 1u) << "one line for the whole streak";
  EXPECT_TRUE(Log::containsError("locked"));

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.flushFailed());
  EXPECT_EQ(SettingsStore(path).getInt("GameScore"), 4000);
}

// --- Killed processes ---------------------------------------------------------

// Runs body in a child process, waits until it reports through the pipe, then
// kills it with SIGKILL. Returns the last number the child reported.
template <class Body>
int32_t runAndKill(Body body, int32_t reportsBeforeKill) {
  // The child writes its reports to fds[1] and the parent reads them from fds[0]; each closes the
  // end it does not use.
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Log::setEcho(false);
    body([fd = fds[1]](int32_t n) {
      // _exit skips the destructors and exit handlers that the child copied from the test process.
      if (write(fd, &n, sizeof n) != sizeof n) _exit(3);
    });
    // The child must never return from here, or it would run the rest of the tests a second time.
    for (;;) pause();
  }
  // While the parent held a write end, read would not see the end of the pipe and would hang if
  // the child died early.
  close(fds[1]);
  int32_t last = -1;
  // Blocks for each report. A short read means that the child is gone; last then keeps the latest
  // number received, or -1 if there was none.
  for (int32_t got = 0; got < reportsBeforeKill; ++got)
    if (read(fds[0], &last, sizeof last) != sizeof last) break;
  // SIGKILL cannot be caught, so no destructor in the child gets to flush.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  // A child that exited by itself shows another status, and the test would then have proved
  // nothing about a kill.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early";
  return last;
}

TEST_F(SettingsStoreTest, KillAfterFlushKeepsWhatWasFlushed) {
  runAndKill(
      [&](auto report) {
        // Opened inside the child, because an SQLite connection must not be carried across a fork.
        SettingsStore store(path);
        store.setInt("coins", 2000);
        store.setString("Vibration", "True");
        store.setFloat("Sound", 0.5f);
        store.flush();
        store.setInt("coins", 4000);  // never flushed
        store.setInt("unflushed", 1);
        // Reported after the unflushed changes, so the kill cannot come before they are made.
        report(1);
        // Waits here with the store still alive; returning would run its destructor, which would
        // write the unflushed changes.
        for (;;) pause();
      },
      1);
  SettingsStore store(path);
  EXPECT_TRUE(store.movedAsidePath().empty());
  EXPECT_EQ(store.getInt("coins"), 2000);
  EXPECT_EQ(store.getString("Vibration"), "True");
  EXPECT_EQ(store.getFloat("Sound"), 0.5f);
  EXPECT_FALSE(store.hasKey("unflushed"));
}

TEST_F(SettingsStoreTest, KillDuringFlushesLeavesOneWholeFlush) {
  constexpr int kKeys = 300;
  std::vector<std::string> names;
  for (int k = 0; k < kKeys; ++k) names.push_back(std::string("k").append(std::to_string(k)));
  int32_t lastSeen = 0;
  // Several rounds, killed after a different number of flushes each time.
  for (int32_t round = 1; round <= 4; ++round) {
    int32_t acknowledged = runAndKill(
        [&](auto report) {
          SettingsStore store(path);
          // Each generation sets the 300 keys and "gen" to one number and flushes them together,
          // so a half-written flush would show as keys that differ from "gen". Counting goes on
          // from what the file holds after the last round.
          for (int32_t gen = store.getInt("gen") + 1;; ++gen) {
            for (const std::string& name : names) store.setInt(name, gen);
            store.setInt("gen", gen);
            store.flush();
            report(gen);
          }
        },
        5 * round);
    // Opened anew in each round and closed at its end, before the next fork.
    SettingsStore store(path);
    ASSERT_TRUE(store.movedAsidePath().empty());
    ASSERT_FALSE(Log::containsError("settings"));
    // This can be above the acknowledged number: after report 5 the child may finish flush 6
    // before the kill arrives.
    int32_t gen = store.getInt("gen");
    EXPECT_GE(gen, acknowledged);  // every reported flush is kept
    EXPECT_GT(gen, lastSeen);
    for (const std::string& name : names) ASSERT_EQ(store.getInt(name), gen) << name;
    lastSeen = gen;
  }
}

// --- Prefs --------------------------------------------------------------------

TEST_F(SettingsStoreTest, PrefsForwardsToTheCurrentStoreAndFallsBackWithout) {
  // Prefs is global, so keys left by other tests are dropped first.
  Prefs::reset();
  Prefs::setInt("a", 1);  // no store set: the in-memory one serves
  EXPECT_EQ(Prefs::getInt("a"), 1);
  EXPECT_FALSE(Prefs::store().persistent());
  {
    SettingsStore store(path);
    // Nothing in this block sets Prefs back: the end of the store itself has to detach it.
    Prefs::setStore(&store);
    // Setting a store copies nothing into it; "a" stays in the in-memory store and is seen again
    // after this block.
    EXPECT_FALSE(Prefs::hasKey("a"));
    Prefs::setFloat("f", 0.25f);
    Prefs::setString("s", "x");
    EXPECT_EQ(store.getFloat("f"), 0.25f);
    EXPECT_TRUE(Prefs::flush());
    EXPECT_EQ(SettingsStore(path).getString("s"), "x");
  }
  // The store is gone; Prefs must not keep pointing at it.
  EXPECT_EQ(Prefs::getInt("a"), 1);
  // Drops the in-memory values as well, so nothing is passed on to later tests.
  Prefs::reset();
  EXPECT_FALSE(Prefs::hasKey("a"));
}

// --- Where the file lives -------------------------------------------------------

class EnvGuard {
 public:
  // Keeps the pointer to the name, which must outlive the guard; the literals used below do. The
  // value is copied because a later setenv may make the getenv result invalid.
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    if (v) saved_ = v;
    had_ = v != nullptr;
  }
  // had_ tells an unset variable from an empty one: the first is unset again, the second set back
  // to "".
  ~EnvGuard() { had_ ? setenv(name_, saved_.c_str(), 1) : unsetenv(name_); }
  void set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(SettingsDataDir, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so those cases fall back to HOME.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/truckgame"},
      {nullptr, "/home/p", "/home/p/.local/share/truckgame"},
      {"", "/home/p", "/home/p/.local/share/truckgame"},
      {"relative/dir", "/home/p", "/home/p/.local/share/truckgame"},
  };
  // Declared outside the loop, so the real values come back once, after the last case, even if a
  // check fails.
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  for (const Case& c : cases) {
    xdg.set(c.xdg);
    home.set(c.home);
    EXPECT_EQ(engine::defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  EXPECT_EQ(engine::settingsPathFor("/x/data/truckgame"), "/x/data/truckgame/settings.db");
}

}  // namespace
