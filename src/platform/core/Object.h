// Identity of everything the runtime owns (objects and components): a slot in a handle table with a generation,
// so that a reference kept across frames reads as null once its target is gone instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/core/SlotTable.h"

namespace gemshaft {

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  uint64_t Key() const { return (uint64_t{generation} << 32) | index; }
};

class Object;

// Source object -> its copy, for everything in a copied tree (objects and components alike), by handle key.
using RemapTable = std::unordered_map<uint64_t, Object*>;

// Slots of live objects and components. A slot's generation grows when its object goes, so old handles stop
// matching.
class HandleTable {
 public:
  Handle Add(Object* object) {
    uint32_t index = slots_.Add(object);
    return Handle{index, slots_.generation(index)};
  }
  void Remove(Handle handle) {
    if (slots_.Matches(handle.index, handle.generation)) slots_.Remove(handle.index);
  }
  Object* Get(Handle handle) const {
    Object* const* object = slots_.Find(handle.index, handle.generation);
    return object != nullptr ? *object : nullptr;
  }
  size_t LiveCount() const { return slots_.LiveCount(); }

 private:
  SlotTable<Object*> slots_;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  Handle handle() const { return handle_; }
  HandleTable* handleTable() const { return table_; }

 private:
  friend class Runtime;
  Handle handle_;
  HandleTable* table_ = nullptr;
};

}  // namespace gemshaft
