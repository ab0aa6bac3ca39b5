#pragma once
// The rescue interface's full-screen fade: one image whose colour's alpha is
// the fade (red, green and blue stay as they are).
//
//   Fade(FadeOut, d, delay)   after `delay` s the image comes on and its alpha
//                             runs 0 -> 1 over d s, linear in frame time; it stays on
//   Fade(FadeIn, d, delay)    the same 1 -> 0, then the image goes off
//   FadeInOut(any, d, delay)  out over d s, OnComplete at the dark midpoint,
//                             1 s of dark, in over d s, image off
//
// Any other direction does nothing; without an image nothing happens. The
// rescue scripts fade in and out over 0.6 s and out-and-in over 1 s
// (kFadeSeconds, kFadeInOutSeconds).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Event.h"

namespace engine {
class Image;
template <class T>
class Reflector;
}  // namespace engine

enum class FADE { FadeIn = 0, FadeOut = 1, FadeInOut = 2 };

class UIFader : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.6f;
  static constexpr float kFadeInOutSeconds = 1.f;
  static constexpr float kDarkSeconds = 1.f;  // the out-and-in's wait at full dark

  engine::Ref<engine::Image> img;
  engine::Event<> OnComplete;

  void Fade(FADE direction, float duration, float delay);
  void FadeInOut(FADE direction, float duration, float delay);

  // The scripts' fades, for scene bindings and the rescue components.
  void FadeInNow() { Fade(FADE::FadeIn, kFadeSeconds, 0); }
  void FadeOutNow() { Fade(FADE::FadeOut, kFadeSeconds, 0); }
  void FadeInOutNow() { FadeInOut(FADE::FadeInOut, kFadeInOutSeconds, 0); }

  float alpha() const;

  static void reflect(engine::Reflector<UIFader>& r);

 private:
  engine::Routine fade(float from, float to, float duration, float delay, bool offAtEnd);
  engine::Routine fadeInOut(float duration, float delay);
  engine::Routine ramp(float from, float to, float duration);
  void setAlpha(float a);
};
