#pragma once
// What every hand-over between a machine's rigs does: put a rig out where a
// marker (or the rig it replaces) stands, and switch groups of objects.
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace machinery {

// The tag of the excavator that the pick and drop areas react to.
inline constexpr const char* kExcavatorTag = "ExcuvatorTag";
// How long a sand or stone effect stays before it is removed.
inline constexpr float kEffectSeconds = 4.5f;

inline void placeAt(const engine::Ref<engine::GameObject>& rig, const engine::Transform* where) {
  if (rig && where) rig->transform().setPositionAndRotation(where->position(), where->rotation());
}
inline void placeAt(const engine::Ref<engine::GameObject>& rig, const engine::Ref<engine::GameObject>& where) {
  if (where) placeAt(rig, &where->transform());
}
inline void showAll(std::initializer_list<const engine::Ref<engine::GameObject>*> objects, bool on) {
  for (const auto* o : objects) engine::setActiveIf(*o, on);
}

}  // namespace machinery
