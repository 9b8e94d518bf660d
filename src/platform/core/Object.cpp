/*
 * Gives each live object a slot and reuses freed ones under a new generation.
 */
#include "platform/core/Object.h"

namespace gemshaft {

HandleTable::HandleTable() {
  // Occupies slot 0, so a default handle's index is never given out.
  slots_.resize(1);
}

Handle HandleTable::Add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  return Handle{index, slots_[index].generation};
}

void HandleTable::Remove(Handle handle) {
  if (Get(handle) == nullptr) return;
  Slot& s = slots_[handle.index];
  s.object = nullptr;
  ++s.generation;
  free_.push_back(handle.index);
}

}  // namespace gemshaft
