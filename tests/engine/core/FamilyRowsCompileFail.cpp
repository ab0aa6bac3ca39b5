// Compiled by CTest (tests/engine/core/CMakeLists.txt), never linked: as it
// stands it must build; with FAMILY_MISSING_ROW a member has no row in its
// table, with FAMILY_REPEATED_ROW two rows name one class (LampFamily.h), and
// then it must not, stopping at the family's own message.
#include "LampFamily.h"

namespace lamps {

FAMILY_MEMBER(LampOf, kLampRows, PorchLamp);
FAMILY_MEMBER(LampOf, kLampRows, StreetLamp);
#if defined(FAMILY_MISSING_ROW)
FAMILY_MEMBER(LampOf, kLampRows, GardenLamp);
#endif

int lampBulbs() { return PorchLamp().row.bulbs + StreetLamp().row.bulbs; }

}  // namespace lamps
