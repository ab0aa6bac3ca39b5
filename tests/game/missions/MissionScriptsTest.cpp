// The end-to-end mission scripts of tests/e2e, played in-process on the real
// assets with the build list of assets/BUILD_POSITIONS.md: the same script
// runner as the headless game, one fresh saved game per script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/TempDir.h"

namespace {

std::vector<std::string> missionBuildList() {
  std::vector<std::string> list = {"Startup", "MenuLiveFinal",  "Level00",
                                   "Level01", "ExtremeLevel00", "ExtremeLevel01"};
  while (list.size() < 35) list.push_back("Unused" + std::to_string(list.size()));
  list.insert(list.end(), {"BeginnerMode", "StuntLevels", "ParkingJam"});
  return list;
}

// Plays one script to its end; returns its failure, empty when it passed.
std::string play(const std::string& script) {
  testing_support::TempDir dir;
  engine::SettingsStore store(engine::settingsPathFor(dir.path().string()));
  engine::Prefs::setStore(&store);
  std::string failure;
  {
    engine::Runtime rt;
    rt.system<engine::SceneManager>().setBuildList(missionBuildList());
    app::ScriptRunner runner;
    std::string err;
    if (!runner.load(std::string(TRUCKGAME_TEST_DATA) + "/../../e2e/" + script, err)) return err;
    for (int frame = 0; frame < 60 * 600 && !runner.finished() && !runner.failed(); ++frame) {
      runner.beforeFrame(rt);
      if (runner.finished() || runner.failed()) break;
      rt.frame(1.0 / 60);
    }
    failure = runner.failed() ? runner.failure() : runner.finished() ? "" : "the script did not finish";
  }
  engine::Prefs::setStore(nullptr);
  return failure;
}

TEST(MissionsScripts, EveryMissionScriptPlaysThrough) {
  engine::Log::setEcho(false);
  for (const char* script : {"missions_win.script.json", "missions_timeout.script.json", "missions_crash.script.json"})
    EXPECT_EQ(play(script), "") << script;
  engine::Log::setEcho(true);
}

}  // namespace
