/*
 * Runs the fades as coroutines: Fade and FadeInOut only start a routine, which changes the image's
 * alpha frame by frame through ramp. The image is switched on before a ramp and off after one that
 * ends transparent, so an invisible image is not left enabled. OnComplete is raised only by the
 * out-and-in fade.
 */
#include "game/animalrescue/UIFader.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"

float UIFader::alpha() const { return img ? img->color.a : 0.f; }

void UIFader::setAlpha(float a) {
  if (img) img->color.a = a;
}

void UIFader::Fade(FADE direction, float duration, float delay) {
  if (!img) return;
  if (direction == FADE::FadeOut) startRoutine(fade(0, 1, duration, delay, false));
  else if (direction == FADE::FadeIn) startRoutine(fade(1, 0, duration, delay, true));
}

void UIFader::FadeInOut(FADE, float duration, float delay) {
  if (!img) return;
  startRoutine(fadeInOut(duration, delay));
}

engine::Routine UIFader::ramp(float from, float to, float duration) {
  float t = 0;
  setAlpha(from);
  while (t < 1) {
    co_await engine::nextFrame();
    // t is the finished share, capped at 1: with a duration of 0.6 s and a frame of 0.15 s it
    // grows by 0.25, so a 1 to 0 ramp drops to 0.75. A duration of 0 finishes on the first frame
    // without a division by zero.
    t = duration > 0 ? std::min(1.f, t + engine::Time::deltaTime() / duration) : 1.f;
    setAlpha(from + (to - from) * t);
  }
  setAlpha(to);
}

engine::Routine UIFader::fade(float from, float to, float duration, float delay, bool offAtEnd) {
  if (delay > 0) co_await engine::wait(delay);
  if (!img) co_return;
  img->setEnabled(true);
  co_await ramp(from, to, duration);
  if (offAtEnd && img) img->setEnabled(false);
}

engine::Routine UIFader::fadeInOut(float duration, float delay) {
  if (delay > 0) co_await engine::wait(delay);
  if (!img) co_return;
  img->setEnabled(true);
  co_await ramp(0, 1, duration);
  if (!OnComplete.empty()) OnComplete.invoke();
  co_await engine::wait(kDarkSeconds);
  co_await ramp(1, 0, duration);
  if (img) img->setEnabled(false);
}

void UIFader::reflect(engine::Reflector<UIFader>& r) {
  r.field("img", &UIFader::img)
      .field("OnComplete", &UIFader::OnComplete)
      .method("FadeIn", &UIFader::FadeInNow)
      .method("FadeOut", &UIFader::FadeOutNow)
      .method("FadeInOut", &UIFader::FadeInOutNow);
}
REGISTER_COMPONENT(UIFader)
