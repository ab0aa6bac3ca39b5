// Compiled by CTest (tests/engine/core/CMakeLists.txt), never linked: as it
// stands it must build; with FAMILY_MISSING_ROW a member has no row in its
// table, with FAMILY_REPEATED_ROW two rows name one class, and then it must
// not, stopping at the family's own message.
#include "engine/reflect/Family.h"

namespace {

struct LampRow {
  int bulbs = 1;
};
inline constexpr engine::FamilyRow<LampRow> kLampRows[] = {
    {"PorchLamp", {}},
    {"StreetLamp", {.bulbs = 4}},
#if defined(FAMILY_REPEATED_ROW)
    {"PorchLamp", {.bulbs = 2}},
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

FAMILY_MEMBER(LampOf, kLampRows, PorchLamp);
FAMILY_MEMBER(LampOf, kLampRows, StreetLamp);
#if defined(FAMILY_MISSING_ROW)
FAMILY_MEMBER(LampOf, kLampRows, GardenLamp);
#endif

}  // namespace

int lampBulbs() { return PorchLamp().row.bulbs + StreetLamp().row.bulbs; }
