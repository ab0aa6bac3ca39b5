#include "engine/store/SettingsFlusher.h"

#include "engine/store/SettingsStore.h"

namespace engine {

void SettingsFlusher::input() {
  SettingsStore& store = Prefs::store();
  if (!store.flushFailed() || store.pendingChanges() == 0) return;
  const double now = Runtime::current().clock().unscaledTime;
  if (now < nextTry_) return;
  nextTry_ = now + kRetrySeconds;
  store.flush();
}

void SettingsFlusher::applicationPause(bool paused) {
  if (paused) Prefs::flush();
}

// The last flush may wait a little for a lock: after it the app is gone.
void SettingsFlusher::applicationQuit() { Prefs::store().flush(2000); }

}  // namespace engine
