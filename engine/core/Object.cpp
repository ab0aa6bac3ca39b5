/*
 * Registers each Object in a slot table as it is constructed and frees the slot as it is
 * destroyed, giving out handles that resolve checks against the slot's current generation.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t gen = 1;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

HandleTable& table() {
  static HandleTable t;
  return t;
}

}  // namespace

Object::Object() {
  HandleTable& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  handle_ = Handle{index, t.slots[index].gen};
  ++t.live;
}

Object::~Object() {
  HandleTable& t = table();
  Slot& s = t.slots[handle_.index];
  s.object = nullptr;
  // Handles already given out go stale here: {5, 1} no longer matches once slot 5 holds generation
  // 2. Zero is skipped on wrap-around, as a default Handle carries it.
  ++s.gen;
  if (s.gen == 0) s.gen = 1;
  t.freeList.push_back(handle_.index);
  --t.live;
}

Object* Object::resolve(Handle h) {
  const HandleTable& t = table();
  if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.gen == h.gen ? s.object : nullptr;
}

size_t Object::liveCount() { return table().live; }

}  // namespace engine
