#pragma once
// Writes the settings to disk when the app is paused or quits, the moments a
// phone may kill it without warning.
#include "engine/core/Runtime.h"

namespace engine {

class SettingsFlusher : public System {
 public:
  void applicationPause(bool paused) override;
  void applicationQuit() override;
};

}  // namespace engine
