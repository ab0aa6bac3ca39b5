#pragma once
// The kinds of road sign, as sign triggers and sign records store them.
#include "engine/reflect/Codec.h"

enum class TrafficSign { Right = 0, Left = 1, Wrong = 2, RightNow = 3, LeftNow = 4, DangerousCurve = 5 };

ENGINE_ENUM(TrafficSign, {"Right", TrafficSign::Right}, {"Left", TrafficSign::Left}, {"Wrong", TrafficSign::Wrong},
            {"RightNow", TrafficSign::RightNow}, {"LeftNow", TrafficSign::LeftNow},
            {"DangerousCurve", TrafficSign::DangerousCurve});
