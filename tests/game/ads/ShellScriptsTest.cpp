// The start-up scripts of tests/e2e played in-process on the real scenes,
// with the build list start-up needs (Startup, then the loader, then the
// menu), one saved game for the first start and the next.
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdsRecord.h"
#include "engine/services/AdsSdk.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/TempDir.h"

namespace {

struct Played {
  std::string failure;
  std::vector<engine::AdRecordEntry> requests;
};

// Plays one script to its end on the saved game in `dir`.
Played play(const testing_support::TempDir& dir, const std::string& script) {
  engine::SettingsStore store(engine::settingsPathFor(dir.path().string()));
  engine::Prefs::setStore(&store);
  Played out;
  {
    engine::Runtime rt;
    auto& scenes = rt.system<engine::SceneManager>();
    scenes.setBuildList({"Startup", "MenuLoader", "MenuLiveFinal"});
    if (!scenes.loadSceneNow(scenes.sceneNameAt(0))) return {"the first scene did not load", {}};  // as the game starts
    app::ScriptRunner runner;
    std::string err;
    if (!runner.load(std::string(TRUCKGAME_TEST_DATA) + "/../../e2e/" + script, err)) return {err, {}};
    for (int frame = 0; frame < 60 * 120 && !runner.finished() && !runner.failed(); ++frame) {
      runner.beforeFrame(rt);
      if (runner.finished() || runner.failed()) break;
      rt.frame(1.0 / 60);
    }
    out.failure = runner.failed() ? runner.failure() : runner.finished() ? "" : "the script did not finish";
    out.requests = engine::Ads::sdk().record().requests();
  }
  store.flush();
  engine::Prefs::setStore(nullptr);
  return out;
}

TEST(ShellScripts, AFreshInstallDeclinesAndTheNextStartSkipsTheDialogue) {
  engine::Log::setEcho(false);
  testing_support::TempDir dir;
  for (const char* script : {"shell_first_start.script.json", "shell_first_start.then.script.json"}) {
    SCOPED_TRACE(script);
    const Played run = play(dir, script);
    EXPECT_EQ(run.failure, "");
    ASSERT_FALSE(run.requests.empty());
    for (const auto& r : run.requests) {
      EXPECT_TRUE(r.keywords.empty()) << r.unitId << " asked for personalised ads";
      EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"npa", "1"}})) << r.unitId;
    }
  }
  engine::Log::setEcho(true);
}

}  // namespace
