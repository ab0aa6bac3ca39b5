#pragma once
// The road-sign display: a picture, a message and a spoken hint, shown for two
// seconds when the player's vehicle passes a sign trigger the right way.
//
// A later sign replaces picture, text and voice at once; every showing closes
// the display two seconds after it began, the earlier one included.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/traffic/TrafficSign.h"

namespace engine {
class AudioSource;
class Image;
class Text;
template <class T>
class Reflector;
}  // namespace engine

// One sign record: what the display shows for one kind of sign.
struct Sign {
  TrafficSign traficSign = TrafficSign::Right;
  std::string signSprite;      // picture of the sign
  std::string msg;             // message text
  engine::AudioClipPtr voice;  // spoken hint; may be empty
  static void reflect(engine::Reflector<Sign>& r);
};

class TraficSignManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> SignImageContainer;
  engine::Ref<engine::Image> SignboardImage;
  engine::Ref<engine::Text> msgText;
  engine::Ref<engine::AudioSource> voice_ad;
  std::vector<Sign> signImage;  // indexed by sign kind

  // Shows the record of sign kind `a`; a kind without a record shows nothing.
  void ShowSign(int a);

  // For the vehicle that drives into `trigger`: when the trigger is a sign
  // (tagged "Arrow", with a SignTriggerObject) meant for the vehicle's
  // direction of travel, shows its sign. Returns whether a sign was shown.
  bool signPassed(const engine::GameObject& trigger, const engine::Transform& vehicle);

  TraficSignManager() { skipFrameCalls(); }
  static void reflect(engine::Reflector<TraficSignManager>& r);

 private:
  engine::Routine showFor2Seconds();
};
