#pragma once
// The one listener of the game: a master volume and a pause that holds every
// sound (except sources marked ignoreListenerPause) until it is lifted. Both
// are global and start at "not paused, volume 1" with every runtime. The
// component itself carries nothing; scenes may put it on their camera.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;

class AudioListener : public Component {
 public:
  static void setPause(bool paused);
  static bool pause();
  // Clamped to 0..1.
  static void setVolume(float volume);
  static float volume();

  static void reflect(Reflector<AudioListener>& r);
};

}  // namespace engine
