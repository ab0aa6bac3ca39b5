/*
 * Turns a sign trigger that a vehicle has entered into a visible sign. signPassed checks the tag,
 * the component and the direction, then hands the sign kind as an index to ShowSign, which fills
 * in picture, text and voice and starts the routine that opens and later closes the display.
 */
#include "game/traffic/TraficSignManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/traffic/SignTriggerObject.h"

namespace {
constexpr float kShowSeconds = 2.f;
constexpr const char* kSignTriggerTag = "Arrow";
}  // namespace

void Sign::reflect(engine::Reflector<Sign>& r) {
  r.field("traficSign", &Sign::traficSign)
      .field("signSprite", &Sign::signSprite)
      .field("msg", &Sign::msg)
      .field("voice", &Sign::voice);
}

void TraficSignManager::ShowSign(int a) {
  if (a < 0 || a >= static_cast<int>(signImage.size())) {
    engine::Log::error("TraficSignManager: no sign record for sign kind " + std::to_string(a));
    return;
  }
  // The record is chosen by its place in the list, not by its traficSign field, so the list must
  // follow the enum order: LeftNow is 4 and takes the fifth entry.
  const Sign& sign = signImage[static_cast<size_t>(a)];
  SignboardImage->sprite = sign.signSprite;
  msgText->setText(sign.msg);
  if (sign.voice) {
    voice_ad->clip = sign.voice;
    voice_ad->Play();
  }
  startRoutine(showFor2Seconds());
}

engine::Routine TraficSignManager::showFor2Seconds() {
  SignImageContainer->setActive(true);
  co_await engine::wait(kShowSeconds);
  SignImageContainer->setActive(false);
}

bool TraficSignManager::signPassed(const engine::GameObject& trigger, const engine::Transform& vehicle) {
  if (!trigger.compareTag(kSignTriggerTag)) return false;
  const auto* sign = trigger.getComponent<SignTriggerObject>();
  // A vehicle crossing at a right angle gives a dot product of 0 and is turned away too.
  if (!sign || !sign->meantFor(vehicle.forward())) return false;
  ShowSign(static_cast<int>(sign->traficsign));
  return true;
}

void TraficSignManager::reflect(engine::Reflector<TraficSignManager>& r) {
  r.field("SignImageContainer", &TraficSignManager::SignImageContainer)
      .field("SignboardImage", &TraficSignManager::SignboardImage)
      .field("msgText", &TraficSignManager::msgText)
      .field("voice_ad", &TraficSignManager::voice_ad)
      .field("signImage", &TraficSignManager::signImage)
      .method("ShowSign", &TraficSignManager::ShowSign);
}
REGISTER_COMPONENT(TraficSignManager)
