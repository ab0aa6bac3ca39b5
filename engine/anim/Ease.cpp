/*
 * Maps progress to eased progress with closed formulas picked by a switch, keeping no state. The
 * power and bounce families come from small helpers: an "out" curve is the "in" curve turned
 * round, 1 - f(1 - t), and an "in-out" curve joins two half-size copies at t = 0.5. Names are
 * found by searching the reflected enum table backwards, from value to name.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float power(float t, int n) {
  float v = 1;
  for (int i = 0; i < n; ++i) v *= t;
  return v;
}
float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1 - power(1 - t, n); }
float inOutPow(float t, int n) { return t < 0.5f ? power(2.f, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2; }

// Four parabolas of equal curvature, each shifted to its own low point. Since n = d * d,
// neighbouring pieces meet at exactly 1, and the last ends at 1 when t = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float ease(Ease kind, float t) {
  // The circular curves rely on this: outside 0..1 their square roots would get negative
  // arguments.
  t = std::clamp(t, 0.f, 1.f);
  constexpr float back = 1.70158f, backInOut = back * 1.525f;
  constexpr float elastic = 2 * kPi / 3, elasticInOut = 2 * kPi / 4.5f;
  switch (kind) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return inPow(t, 2);
    case Ease::Unset:
    case Ease::OutQuad:
      return outPow(t, 2);
    case Ease::InOutQuad:
      return inOutPow(t, 2);
    case Ease::InCubic:
      return inPow(t, 3);
    case Ease::OutCubic:
      return outPow(t, 3);
    case Ease::InOutCubic:
      return inOutPow(t, 3);
    case Ease::InQuart:
      return inPow(t, 4);
    case Ease::OutQuart:
      return outPow(t, 4);
    case Ease::InOutQuart:
      return inOutPow(t, 4);
    case Ease::InQuint:
      return inPow(t, 5);
    case Ease::OutQuint:
      return outPow(t, 5);
    case Ease::InOutQuint:
      return inOutPow(t, 5);
    case Ease::InExpo:
      // 2^-10 is about 0.001, not 0, so the end point needs its own case to be exact.
      return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * elastic);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * elastic) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2
                      : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOut) / 2 + 1;
    case Ease::InBack:
      // The square term wins early on, so the curve first dips below 0: about -0.088 at t = 0.5.
      return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((backInOut + 1) * 2 * t - backInOut)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((backInOut + 1) * (2 * t - 2) + backInOut) + 2) / 2;
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // Reached by numbers cast to Ease that match no case.
  return t;
}

const char* easeName(Ease kind) {
  for (const auto& [name, value] : EnumNames<Ease>::values())
    if (value == kind) return name.c_str();
  return "Linear";
}

}  // namespace engine
