#pragma once
// A button's sound: Playsound() plays interface clip number `soundname` of the
// sound manager; PlaybyClip(clip) puts a clip of its own on the interface
// channel (from a scene, by the clip's name). Nothing plays while there is
// no sound manager.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class SoundNames : public engine::Component {
 public:
  int soundname = 0;

  void Playsound();
  void PlaybyClip(const engine::AudioClipPtr& clip);
  void PlaybyClipName(const std::string& clipName);

  SoundNames() { skipFrameCalls(); }
  static void reflect(engine::Reflector<SoundNames>& r);
};

}  // namespace game
