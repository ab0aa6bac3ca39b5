// Pausing or quitting the app writes the settings out.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsFlusher.h"
#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

using namespace engine;

TEST(SettingsFlusher, PauseAndQuitPersistWhatWasWritten) {
  struct Case {
    const char* what;
    void (*trigger)(Runtime&);
  };
  const Case cases[] = {
      {"pause", [](Runtime& rt) { rt.applicationPause(true); }},
      {"quit", [](Runtime& rt) { rt.quit(); }},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const std::string path = dir.file("settings.db");
    {
      Runtime rt;
      SettingsStore store(path);
      Prefs::setStore(&store);
      rt.system<SettingsFlusher>();
      Prefs::setInt("GameScore", 2000);
      c.trigger(rt);
      // Read the file with a second store while the first one is still open.
      SettingsStore reader(path);
      EXPECT_EQ(reader.getInt("GameScore"), 2000) << c.what;
      Prefs::setStore(nullptr);
    }
  }
}

// A flush that met a lock held by another program is tried again on a later
// frame, without waiting, until the change is on disk.
TEST(SettingsFlusher, AFlushThatMetALockIsRetriedOnALaterFrame) {
  testing_support::TempDir dir;
  const std::string path = dir.file("settings.db");
  Runtime rt;
  SettingsStore store(path);
  Prefs::setStore(&store);
  rt.system<SettingsFlusher>();
  Prefs::setInt("GameScore", 1);
  ASSERT_TRUE(Prefs::flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Prefs::setInt("GameScore", 2000);
  rt.applicationPause(true);  // the flush meets the lock and returns at once
  EXPECT_TRUE(store.flushFailed());
  rt.runFrames(120);
  EXPECT_EQ(store.pendingChanges(), 1u) << "still locked: still pending";
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  rt.runFrames(70);  // a little more than a second of frames
  EXPECT_FALSE(store.flushFailed());
  EXPECT_EQ(store.pendingChanges(), 0u);
  EXPECT_EQ(SettingsStore(path).getInt("GameScore"), 2000);
  Prefs::setStore(nullptr);
}
