// Identity of everything the runtime owns (objects and components): a slot in a handle table with a generation,
// so that a reference kept across frames reads as null once its target is gone instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// Slots of live objects. A slot's generation grows when its object goes, so old handles stop matching.
class HandleTable {
 public:
  HandleTable();
  Handle Add(Object* object);
  void Remove(Handle handle);
  Object* Get(Handle handle) const {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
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
