/*
 * Turns a vibration request into a rumble on the opened game controllers, and records each request
 * with its time, its length and whether a controller took it.
 */
#include "engine/services/Vibration.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SdlLibrary.h"

namespace engine {
namespace {

std::vector<VibrationRecord>& records() {
  static std::vector<VibrationRecord> r;
  return r;
}

ENGINE_RESET_STATIC(Vibration::reset());

// Rumbles every game controller the front end has opened; false when none took it.
bool rumbleOpenPads(int durationMs) {
  // The library check must come first, since SDL_WasInit() is itself an SDL call.
  if (!sdl::loaded() || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
  bool any = false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // The loop counts device indexes, while the lookup needs an instance id, hence the conversion.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!pad) continue;  // present but not opened by the game
    if (SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(durationMs)) == 0) any = true;
  }
  return any;
}

}  // namespace

void Vibration::vibrate(int durationMs) {
  // A request of 0 ms becomes 1 and one of 9000 becomes 5000; the record holds the clamped value.
  // A negative length would turn huge in the cast to Uint32.
  durationMs = std::clamp(durationMs, 1, 5000);
  VibrationRecord rec;
  rec.realtime = Runtime::exists() ? Time::realtime() : 0;
  rec.durationMs = durationMs;
  rec.rumbled = rumbleOpenPads(durationMs);
  if (!rec.rumbled) Log::info("Vibrate: " + std::to_string(durationMs) + " ms (no gamepad to rumble)");
  records().push_back(rec);
}

const std::vector<VibrationRecord>& Vibration::record() { return records(); }

nlohmann::json Vibration::toJson() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : records())
    out.push_back({{"realtime", r.realtime}, {"durationMs", r.durationMs}, {"rumbled", r.rumbled}});
  return out;
}

void Vibration::reset() { records().clear(); }

}  // namespace engine
