#pragma once
// The standard easing curves, by number. Scene data and tables may give an
// ease by name ("OutQuad") or by this number:
//
//    0 Unset (the default ease: out-quad)   1 Linear
//    2 InSine     3 OutSine     4 InOutSine
//    5 InQuad     6 OutQuad     7 InOutQuad
//    8 InCubic    9 OutCubic   10 InOutCubic
//   11 InQuart   12 OutQuart   13 InOutQuart
//   14 InQuint   15 OutQuint   16 InOutQuint
//   17 InExpo    18 OutExpo    19 InOutExpo
//   20 InCirc    21 OutCirc    22 InOutCirc
//   23 InElastic 24 OutElastic 25 InOutElastic
//   26 InBack    27 OutBack    28 InOutBack
//   29 InBounce  30 OutBounce  31 InOutBounce
//
// Every curve runs from 0 at t = 0 to 1 at t = 1; back and elastic curves
// overshoot in between. Numbers outside the table ease linearly.
#include "engine/reflect/Codec.h"

namespace engine {

enum class Ease : int {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased value of t, which is clamped to 0..1 first.
float ease(Ease kind, float t);
inline float ease(int kind, float t) { return ease(static_cast<Ease>(kind), t); }

const char* easeName(Ease kind);

}  // namespace engine

// Scene files write eases by name or by number.
ENGINE_ENUM(
    engine::Ease, {"Unset", engine::Ease::Unset}, {"Linear", engine::Ease::Linear}, {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine}, {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad},
    {"OutQuad", engine::Ease::OutQuad}, {"InOutQuad", engine::Ease::InOutQuad}, {"InCubic", engine::Ease::InCubic},
    {"OutCubic", engine::Ease::OutCubic}, {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart},
    {"OutQuart", engine::Ease::OutQuart}, {"InOutQuart", engine::Ease::InOutQuart}, {"InQuint", engine::Ease::InQuint},
    {"OutQuint", engine::Ease::OutQuint}, {"InOutQuint", engine::Ease::InOutQuint}, {"InExpo", engine::Ease::InExpo},
    {"OutExpo", engine::Ease::OutExpo}, {"InOutExpo", engine::Ease::InOutExpo}, {"InCirc", engine::Ease::InCirc},
    {"OutCirc", engine::Ease::OutCirc}, {"InOutCirc", engine::Ease::InOutCirc}, {"InElastic", engine::Ease::InElastic},
    {"OutElastic", engine::Ease::OutElastic}, {"InOutElastic", engine::Ease::InOutElastic},
    {"InBack", engine::Ease::InBack}, {"OutBack", engine::Ease::OutBack}, {"InOutBack", engine::Ease::InOutBack},
    {"InBounce", engine::Ease::InBounce}, {"OutBounce", engine::Ease::OutBounce},
    {"InOutBounce", engine::Ease::InOutBounce});
