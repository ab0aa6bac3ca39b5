// Pausing or quitting the app writes the settings out.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsFlusher.h"
#include "engine/store/SettingsStore.h"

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
