#include "engine/store/SettingsFlusher.h"

#include "engine/store/SettingsStore.h"

namespace engine {

void SettingsFlusher::applicationPause(bool paused) {
  if (paused) Prefs::flush();
}

void SettingsFlusher::applicationQuit() { Prefs::flush(); }

}  // namespace engine
