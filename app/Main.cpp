// truckgame: the game in a window, or headless; plus the support commands.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/Headless.h"
#include "app/Options.h"
#include "app/Report.h"
#include "app/Windowed.h"
#include "engine/core/DebugView.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Window.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Links.h"
#include "engine/services/LocalClock.h"
#include "engine/services/LocalRecords.h"
#include "engine/services/Notifications.h"
#include "engine/store/SettingsCommand.h"
#include "engine/store/SettingsFlusher.h"
#include "engine/store/SettingsStore.h"
#include "tools/SceneCheck.h"

namespace {

volatile bool g_stop = false;
void onSignal(int) { g_stop = true; }

// The device and clock the command line asks the game to pretend. False (with
// a message) when a value is not understood.
bool applyDeviceOverrides(const app::Options& o) {
  bool ok = true;
  auto bad = [&](const char* flag, const std::string& v) {
    std::cerr << "truckgame: " << flag << " does not understand \"" << v << "\"\n";
    ok = false;
  };
  if (o.memoryMb) engine::DeviceFacts::setMemoryMb(*o.memoryMb);
  if (!o.language.empty() && !engine::DeviceFacts::setLanguage(o.language)) bad("--language", o.language);
  if (o.online) engine::DeviceFacts::setOnline(*o.online);
  if (!o.resolution.empty() && !engine::DeviceFacts::setResolution(o.resolution)) bad("--resolution", o.resolution);
  if (!o.now.empty() && !engine::LocalClock::set(o.now)) bad("--now", o.now);
  return ok;
}

int play(app::Options options, const std::string& dataDir) {
  if (!options.logFile.empty() && !engine::Log::setFileSink(options.logFile))
    std::cerr << "truckgame: cannot write the log to " << options.logFile << "\n";
  engine::DebugView::paths = options.debugPaths;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  engine::SettingsStore store(engine::settingsPathFor(dataDir));
  int code = 0;
  {
    engine::Runtime rt;  // services reset when a runtime is made: set them up after it
    engine::Prefs::setStore(&store);
    engine::LocalRecords::open(dataDir);
    if (!applyDeviceOverrides(options)) return 2;
    rt.system<engine::SettingsFlusher>();
    rt.system<engine::FrameStats>().setPhysicsClock([] {
      const engine::PhysicsWorld* world = engine::PhysicsWorld::find();
      return world ? world->stepSeconds() : 0.0;
    });
    auto& scenes = rt.system<engine::SceneManager>();
    const std::string first = options.scene.empty() ? scenes.sceneNameAt(0) : options.scene;
    if (first.empty() || !scenes.loadSceneNow(first)) {
      std::cerr << "truckgame: the scene \"" << first << "\" could not be loaded (see the errors above)\n";
      code = 1;
    } else {
      bool demo = false;  // no window to be had: the headless demo plays instead
      if (!options.headless && !engine::displayAvailable()) {
        std::cout << "No display available: playing the headless demo instead." << std::endl;
        options.headless = demo = true;
      }
      if (!options.headless) {
        engine::Links::useSystemBrowser();
        code = app::runWindowed(rt, options, g_stop);
        if (code == -1) options.headless = demo = true;
      }
      if (options.headless) {
        if (demo && options.script.empty() && engine::Assets::exists("demo.script.json"))
          options.script = engine::Assets::path("demo.script.json");
        code = app::runHeadless(rt, options, g_stop);
        if (!options.screenshot.empty()) {
          int w = 1920, h = 1080;
          if (!options.resolution.empty()) app::parseResolution(options.resolution, w, h);
          std::string err;
          if (engine::renderScreenshot(options.screenshot, w, h, &err) != engine::ScreenshotResult::Written) {
            std::cerr << "truckgame: the screenshot could not be written: " << err << "\n";
            code = code ? code : 1;
          }
        }
      }
    }
    rt.quit();
  }
  // A store that could not use its file said so when it opened; one that can
  // fails the run only when the last write fails.
  if (store.persistent() && !store.flush(2000)) code = code ? code : 1;
  engine::Prefs::setStore(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  app::markProcessStart();
  std::string error;
  auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "truckgame: " << error << "\n\n" << app::usageText();
    return 2;
  }
  if (!options->assetsDir.empty()) engine::Assets::setRoot(options->assetsDir);
  const std::string dataDir = options->dataDir.empty() ? engine::defaultDataDir() : options->dataDir;

  switch (options->command) {
    case app::Options::Command::Help:
      std::cout << app::usageText();
      return 0;
    case app::Options::Command::Settings:
      return engine::runSettingsCommand(options->commandArgs, dataDir, std::cout, std::cerr);
    case app::Options::Command::SceneCheck:
      return tools::runSceneCheck(options->commandArgs, std::cout, std::cerr);
    case app::Options::Command::Analytics:
      return engine::runAnalyticsCommand(options->commandArgs, dataDir, std::cout, std::cerr);
    case app::Options::Command::Notifications:
      return engine::runNotificationsCommand(options->commandArgs, dataDir, std::cout, std::cerr);
    case app::Options::Command::Play:
      break;
  }
  const int code = play(*options, dataDir);
#if !defined(__SANITIZE_ADDRESS__)
  // All the run keeps is written and closed by now (the settings flushed, the
  // records closed with the runtime, the log flushed line by line): the tables
  // built at start (types, templates, clips, fonts) go with the process rather
  // than being taken apart one by one, which took ~3 ms of every run. Builds
  // that check for leaks take the usual way out.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(code);
#endif
  return code;
}
