#pragma once
// The jumps the animals share: an arc from A to B about a centre below their
// midpoint, and a straight walk or run between two points. Both are waiting
// routines that move a transform in world space each frame.
//
// Arc: rise = A - centre, set = B - centre; the progress p grows by frame
// time / seconds; the animal stands at centre + slerp(rise, set, min(1, 1.5 p)),
// so the arc is done at p = 2/3 and it rests at B until p passes 1. The
// routine ends at the first frame that starts with p > 1.
//
// The jumping kinds differ only in a row of the table below.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/reflect/Family.h"

namespace engine {
class Transform;
}

struct ArcJumpRow {
  float centreDrop = 10;  // m the arc's centre lies below the midpoint
  bool playsJump = true;  // plays "Jump" on the animal's controller as it leaves
};

inline constexpr engine::FamilyRow<ArcJumpRow> kArcJumpRows[] = {
    // the lion's and tiger's leaps: a flat arc, with the jump animation
    {"LionJump", {.centreDrop = 10, .playsJump = true}},
    // the gorilla's hop: a deeper centre, so a flatter, lower arc; its pose left alone
    {"GorillaAnimationController", {.centreDrop = 15, .playsJump = false}},
};

// The row of a jumping class, found by its name when compiled.
consteval const ArcJumpRow& arcJumpRow(std::string_view name) {
  return kArcJumpRows[engine::familyRowIndex(kArcJumpRows, name)].row;
}

// The point of the arc at progress p (see above).
glm::vec3 arcPoint(const glm::vec3& from, const glm::vec3& to, float centreDrop, float p);

engine::Routine arcJump(engine::Transform& who, glm::vec3 from, glm::vec3 to, float centreDrop, float seconds);
// World position from `from` to `to` at clamp01(progress), the progress growing
// by frame time / seconds; ends at the first frame that starts above 1.
engine::Routine straightLine(engine::Transform& who, glm::vec3 from, glm::vec3 to, float seconds);
