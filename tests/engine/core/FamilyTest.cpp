// Family members find their rows by class name, wherever the row stands.
#include <gtest/gtest.h>

#include "LampFamily.h"
#include "engine/reflect/Family.h"
#include "engine/reflect/Reflector.h"

namespace lamps {

// These stand in another order than their rows in kLampRows, so a match by position would give
// them the wrong data.
FAMILY_MEMBER(LampOf, kLampRows, StreetLamp);
FAMILY_MEMBER(LampOf, kLampRows, BlinkingLamp);

// Checked while compiling. Reordering the rows in LampFamily.h means changing these numbers,
// though the members still find their rows.
static_assert(engine::familyRowIndex(kLampRows, "StreetLamp") == 2);
static_assert(engine::familyRowIndex(kLampRows, "PorchLamp") == 0);

}  // namespace lamps

using lamps::BlinkingLamp;
using lamps::StreetLamp;

TEST(Family, AMemberGetsTheRowThatNamesIt) {
  EXPECT_EQ(StreetLamp().row.bulbs, 4);
  EXPECT_FALSE(StreetLamp().row.blinks);
  EXPECT_TRUE(BlinkingLamp().row.blinks);
  EXPECT_EQ(BlinkingLamp().row.bulbs, 1) << "an unnamed field keeps its default";
}

namespace {
// An implementation whose members reflect only the parts they use.
class Hinge : public engine::Component {
 public:
  float angle = 0;
  int turns = 0;
  void Turn() { ++turns; }
  void TurnBy(int n) { turns += n; }
};
class GateHinge final : public Hinge {
 public:
  static void reflect(engine::Reflector<GateHinge>& r) {
    // These pointers belong to Hinge, not GateHinge, so the reflector for the derived class has to
    // accept members of its base.
    r.field("angle", &Hinge::angle).method("Turn", &Hinge::Turn).method("TurnBy", &Hinge::TurnBy);
  }
};
}  // namespace

TEST(Family, AMemberReflectsFieldsAndOperationsOfItsImplementation) {
  engine::TypeInfo info;
  engine::Reflector<GateHinge> r(info);
  // Fills info in the order of the calls in reflect, so methods[0] is Turn and methods[1] is
  // TurnBy.
  GateHinge::reflect(r);
  ASSERT_EQ(info.fields.size(), 1u);
  ASSERT_EQ(info.methods.size(), 2u);
  GateHinge h;
  h.angle = 12.5f;
  EXPECT_EQ(info.fields[0].write(&h, nullptr), 12.5f);
  info.methods[0].call(&h, {});
  info.methods[1].call(&h, 4);
  // One from Turn and four from TurnBy.
  EXPECT_EQ(h.turns, 5);
  EXPECT_EQ(info.methods[1].argKind, "int");
}
