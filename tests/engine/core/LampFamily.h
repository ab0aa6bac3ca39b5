#pragma once
// A small family for the family tests: FamilyTest.cpp uses it, and CTest
// compiles FamilyRowsCompileFail.cpp over it with a row left out or repeated.
#include "engine/reflect/Family.h"

namespace lamps {

struct LampRow {
  int bulbs = 1;
  bool blinks = false;
};
inline constexpr engine::FamilyRow<LampRow> kLampRows[] = {
    {"PorchLamp", {}},
    {"BlinkingLamp", {.blinks = true}},
    {"StreetLamp", {.bulbs = 4}},
#if defined(FAMILY_REPEATED_ROW)
    {"PorchLamp", {.bulbs = 2}},  // a second row for one class
#endif
};

struct Lamp {
  explicit Lamp(const LampRow& r) : row(r) {}
  const LampRow& row;
};
template <class Self, int Index>
class LampOf : public Lamp {
 public:
  LampOf() : Lamp(kLampRows[Index].row) {}
};

}  // namespace lamps
