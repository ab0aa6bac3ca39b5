#pragma once
// Small helpers the menu components share for switching objects that the
// scene may or may not have set.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace menu {

// Switches the object on or off; an unset reference is left alone.
inline void setActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.get()) go->setActive(on);
}

// The element at `index`, or null past the end of the array.
template <class T>
T* at(const std::vector<engine::Ref<T>>& refs, long index) {
  if (index < 0 || index >= static_cast<long>(refs.size())) return nullptr;
  return refs[static_cast<size_t>(index)].get();
}

// The last index worth visiting in a pair of parallel arrays when a stored
// value asks to go up to `wanted`: the loop stops at the end of the longer one.
template <class A, class B>
long lastIndexWithin(const A& a, const B& b, long wanted) {
  const long end = static_cast<long>(std::max(a.size(), b.size())) - 1;
  return std::min(wanted, end);
}

}  // namespace menu
