#pragma once
// Writes the settings to disk when the app is paused or quits, the moments a
// phone may kill it without warning. A flush that failed (the file locked by
// another program) is tried again about once a second of play until it
// succeeds, so nothing waits and nothing is lost.
#include "engine/core/Runtime.h"

namespace engine {

class SettingsFlusher : public System {
 public:
  static constexpr double kRetrySeconds = 1.0;

  void input() override;
  void applicationPause(bool paused) override;
  void applicationQuit() override;

 private:
  double nextTry_ = 0;
};

}  // namespace engine
