#pragma once
// Per-level families: one implementation, one table of rows, one component
// class per row. A row names its class, and a class finds its row by that
// name when it is compiled, so reordering the table moves nothing and a class
// without a row (or with two) does not build:
//
//   struct GateRow { bool keepsGate = false; int driverSteps = 0; };
//   inline constexpr engine::FamilyRow<GateRow> kGateRows[] = {
//       {"TruckStart", {.keepsGate = true}},
//       {"TruckStartLevel8", {.driverSteps = 4}},
//   };
//   template <class Self, int Index> class GateOf : public Gate {
//    public:
//     GateOf() : Gate(kGateRows[Index].row) {}
//   };
//   FAMILY_MEMBER(GateOf, kGateRows, TruckStart);
//
// Rows use designated initialisers, so each states only what sets it apart
// from the defaults of its row type.
#include <cstddef>
#include <string_view>

namespace engine {

template <class Row>
struct FamilyRow {
  std::string_view name;  // the member class, letter for letter
  Row row;
};

// The index of the row that names `className`. Evaluated by the compiler
// only: a missing or repeated name stops the build at the throw.
template <class Row, std::size_t N>
consteval int familyRowIndex(const FamilyRow<Row> (&rows)[N], std::string_view className) {
  int found = -1;
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j)
      if (rows[i].name == rows[j].name) throw "two rows of the family name the same class";
    if (rows[i].name == className) found = static_cast<int>(i);
  }
  if (found < 0) throw "the class has no row in its family's table";
  return found;
}

}  // namespace engine

// Declares the member class `Name` of a family template Family<Self, Index>
// over its row in `Rows`, found by the class's name.
#define FAMILY_MEMBER(Family, Rows, Name) \
  class Name final : public Family<Name, ::engine::familyRowIndex(Rows, #Name)> {}
