// truckgame in the browser: the same game as the window front end, with the
// browser's frame loop, the saves on IndexedDB and a few calls for the page.
//
// Start-up: the page's persistent folder /data (IDBFS) is read back from the
// browser first; then the store opens on it, the first scene loads and the
// frames run from requestAnimationFrame. Whenever a file under /data changed
// in a frame (a flush of the store, a record written) the folder goes back to
// IndexedDB at the end of that frame, so a reload keeps the progress. Changes that wait
// in the store are flushed at least once a second, and at once when the page
// is hidden (the browser may drop a hidden page without warning).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Window.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Links.h"
#include "engine/services/LocalRecords.h"
#include "engine/store/SettingsFlusher.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr double kFlushEvery = 1.0;  // seconds of real time

struct Game {
  app::Options options;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::Runtime> runtime;
  engine::WindowApp window;
  double last = 0;          // ms, the start of the previous frame
  double lastFlush = 0;     // s
  double frameMs = 0;       // the last frame's own cost, ms
  double frameMsTotal = 0;  // summed since the counters were reset
  long frames = 0;
};
Game* game = nullptr;  // lives for the page's lifetime (the frame loop outlives main)

// Writes /data back to IndexedDB when a file there changed since the last
// time (the page watches the file system's writes, and queues a second sync
// when one is still running).
void syncData() { EM_ASM(Module.truckgameSyncIfChanged();); }

void flushAndSync() {
  if (game->store->pendingChanges() > 0) game->store->flush();
  game->lastFlush = emscripten_get_now() / 1000.0;
  syncData();
}

void frame() {
  const double now = emscripten_get_now();
  // A tab that was in the background resumes with one ordinary frame.
  const double dt = std::clamp((now - game->last) / 1000.0, 0.0, 0.1);
  game->last = now;
  const bool going = game->window.step(dt);
  const double cost = emscripten_get_now() - now;
  game->frameMs = cost;
  game->frameMsTotal += cost;
  ++game->frames;
  if (!going) {
    engine::Log::info("The game has quit.");
    game->runtime->quit();
    game->store->flush();
    syncData();
    emscripten_cancel_main_loop();
    EM_ASM(Module.truckgameQuit && Module.truckgameQuit(););
    return;
  }
  if (game->store->pendingChanges() > 0 && now / 1000.0 - game->lastFlush >= kFlushEvery) {
    game->store->flush();
    game->lastFlush = now / 1000.0;
  }
  syncData();
}

// A point of the interface (drawable pixels) in the page's CSS pixels of the canvas.
std::string cssPoint(glm::vec2 screenPoint) {
  const double cssW = EM_ASM_DOUBLE({ return Module.canvas.clientWidth; });
  const double cssH = EM_ASM_DOUBLE({ return Module.canvas.clientHeight; });
  const double x = screenPoint.x * cssW / std::max(1, engine::Screen::width());
  const double y = screenPoint.y * cssH / std::max(1, engine::Screen::height());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f %.1f", x, y);
  return buf;
}

}  // namespace

extern "C" {

// Called by the page once /data has been read back from IndexedDB.
EMSCRIPTEN_KEEPALIVE void truckgame_start() {
  engine::Assets::setRoot("/assets");
  game->store = std::make_unique<engine::SettingsStore>(engine::settingsPathFor(kDataDir));
  game->runtime = std::make_unique<engine::Runtime>();  // services reset when a runtime is made
  engine::Runtime& rt = *game->runtime;
  engine::Prefs::setStore(game->store.get());
  engine::LocalRecords::open(kDataDir);
  rt.system<engine::SettingsFlusher>();
  rt.system<engine::FrameStats>().setPhysicsClock([] {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::find();
    return world ? world->stepSeconds() : 0.0;
  });
  auto& scenes = rt.system<engine::SceneManager>();
  const std::string first = game->options.scene.empty() ? scenes.sceneNameAt(0) : game->options.scene;
  if (first.empty() || !scenes.loadSceneNow(first)) {
    engine::Log::error("The scene \"" + first + "\" could not be loaded (see the errors above)");
    EM_ASM(Module.truckgameFailed && Module.truckgameFailed(););
    return;
  }
  engine::WindowOptions wo;
  wo.title = "Truck Game";
  wo.width = EM_ASM_INT({ return Module.canvas.clientWidth; });
  wo.height = EM_ASM_INT({ return Module.canvas.clientHeight; });
  if (!game->window.open(wo)) {
    engine::Log::error("No WebGL2 picture can be drawn here: " + game->window.error());
    EM_ASM(Module.truckgameFailed && Module.truckgameFailed(););
    return;
  }
  rt.system<engine::AudioSystem>().setOutput(engine::AudioOutput::Sdl);
  engine::Links::useSystemBrowser();
  game->last = emscripten_get_now();
  game->lastFlush = game->last / 1000.0;
  engine::Log::info("The game runs.");
  EM_ASM(Module.truckgameRunning && Module.truckgameRunning(););
  emscripten_set_main_loop(frame, 0, 0);
}

// The page went out of view (paused) or came back.
EMSCRIPTEN_KEEPALIVE void truckgame_pause(int paused) {
  if (!game || !game->runtime) return;
  game->runtime->applicationPause(paused != 0);
  if (paused) flushAndSync();
}

// For the page and its tests: where a widget is ("Scene:Path/To/It", or
// "bound:Type.Operation" for the first visible widget bound to it), as "x y"
// in CSS pixels of the canvas; empty when it is not on screen or covered.
EMSCRIPTEN_KEEPALIVE const char* truckgame_locate(const char* address) {
  static std::string out;
  out.clear();
  if (!game || !game->runtime) return out.c_str();
  engine::Runtime& rt = *game->runtime;
  const std::string a = address ? address : "";
  std::string why;
  engine::GameObject* go =
      a.rfind("bound:", 0) == 0 ? app::findBoundWidget(rt, a.substr(6), why) : app::findByPath(rt, a);
  if (!go || !go->activeInHierarchy()) return out.c_str();
  auto* ui = rt.findSystem<engine::UiSystem>();
  if (!ui) return out.c_str();
  // Only where a finger would reach it: not under a loading panel or an ad.
  if (auto c = ui->centreOf(*go); c && ui->handlerAt(*c) == go) out = cssPoint(*c);
  return out.c_str();
}

// An integer of the settings store (the coins are "GameScore").
EMSCRIPTEN_KEEPALIVE int truckgame_get_int(const char* key, int def) {
  return game && game->store ? game->store->getInt(key ? key : "", def) : def;
}

EMSCRIPTEN_KEEPALIVE const char* truckgame_scene() {
  static std::string name;
  const engine::Scene* scene =
      game && game->runtime ? game->runtime->system<engine::SceneManager>().activeScene() : nullptr;
  name = scene ? scene->name : "";
  return name.c_str();
}

// The mean cost of a frame (update and drawing, ms) since the last call, and the frames counted.
EMSCRIPTEN_KEEPALIVE double truckgame_frame_ms() {
  if (!game || game->frames == 0) return 0;
  const double mean = game->frameMsTotal / static_cast<double>(game->frames);
  game->frameMsTotal = 0;
  game->frames = 0;
  return mean;
}

}  // extern "C"

int main(int argc, char** argv) {
  game = new Game;
  std::string error;
  if (auto o = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error)) game->options = *o;
  else engine::Log::error("truckgame: " + error);
  // The rest starts once the saved files are back (the page calls truckgame_start).
  EM_ASM({
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(
        true, function(err) {
          if (err) console.error('The saved game could not be read from the browser: ' + err);
          Module._truckgame_start();
        });
  });
  return 0;
}
