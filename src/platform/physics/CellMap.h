// The physics grid's cells by key, in one open-addressed table: finding a cell is a multiply, a shift and a probe
// or two, where a general hash map divided by a prime on every look-up. Cells stay once made (emptied, not
// removed), as the volumes come back to the same places. The table, the cells and their lists start in room
// taken when the physics is made, so a body first entering a part of the level allocates nothing in that frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace gemshaft {

// Room for the cells' lists, taken once, in blocks of a power of two bytes. A block a list gives back as it grows
// waits for the next list of that size, so the lists of a level played for hours (bodies passing through cells,
// lists growing as they go) keep within the room; once the room is full the heap serves. Our own, as the browser
// build's library has no std::pmr.
class ListRoom {
 public:
  explicit ListRoom(size_t bytes) : room_(new std::byte[bytes]), size_(bytes) {}
  ListRoom(const ListRoom&) = delete;
  ListRoom& operator=(const ListRoom&) = delete;

  // A block aligned for a pointer, which is all the cells' lists of slots need.
  void* Take(size_t bytes) {
    const size_t size = Class(bytes);
    if (Free*& waiting = free_[Log2(size)]; waiting != nullptr) {
      Free* block = waiting;
      waiting = block->next;
      return block;
    }
    if (used_ + size > size_) return ::operator new(bytes);
    void* block = room_.get() + used_;
    used_ += size;
    return block;
  }
  void Give(void* p, size_t bytes) {
    auto* b = static_cast<std::byte*>(p);
    if (b < room_.get() || b >= room_.get() + size_) {
      ::operator delete(p);
      return;
    }
    Free*& waiting = free_[Log2(Class(bytes))];
    waiting = new (p) Free{waiting};
  }

 private:
  struct Free {
    Free* next;
  };
  // The block size for `bytes`: a power of two, at least a pointer's size, so every block is aligned for one.
  static size_t Class(size_t bytes) {
    size_t size = sizeof(Free);
    while (size < bytes) size *= 2;
    return size;
  }
  static size_t Log2(size_t power) {
    size_t n = 0;
    while ((size_t{1} << n) < power) ++n;
    return n;
  }

  std::unique_ptr<std::byte[]> room_;
  size_t size_;
  size_t used_ = 0;
  Free* free_[64] = {};
};

template <class T>
struct ListRoomAllocator {
  using value_type = T;
  explicit ListRoomAllocator(ListRoom* r) : room(r) {}
  template <class U>
  ListRoomAllocator(const ListRoomAllocator<U>& other) : room(other.room) {}
  T* allocate(size_t n) {
    static_assert(alignof(T) <= alignof(void*));
    return static_cast<T*>(room->Take(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { room->Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ListRoomAllocator<U>& other) const {
    return room == other.room;
  }
  ListRoom* room;
};

class CellMap {
 public:
  using Cell = std::vector<int, ListRoomAllocator<int>>;

  CellMap() : lists_(kRoomBytes), table_(kInitialSlots) { cells_.reserve(kInitialSlots / 2); }
  CellMap(const CellMap&) = delete;
  CellMap& operator=(const CellMap&) = delete;

  // The cell's volumes, or null if nothing was ever filed there.
  Cell* Find(uint64_t key) {
    for (size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
      const Entry& e = table_[i];
      if (e.cell == 0) return nullptr;
      if (e.key == key) return &cells_[e.cell - 1];
    }
  }

  // The cell's volumes, made empty on first use.
  Cell& operator[](uint64_t key) {
    if (Cell* cell = Find(key)) return *cell;
    if ((cells_.size() + 1) * 2 > table_.size()) Grow();
    cells_.emplace_back(ListRoomAllocator<int>(&lists_));
    Place(key, static_cast<uint32_t>(cells_.size()));
    return cells_.back();
  }

  template <class F>
  void ForEachCell(F&& visit) {
    for (Cell& cell : cells_) visit(cell);
  }

 private:
  static constexpr size_t kInitialSlots = 4096;     // room for 2,048 cells before the first growth
  static constexpr size_t kRoomBytes = 128 * 1024;  // the cells' lists; more is taken from the heap when it runs out
  struct Entry {
    uint64_t key = 0;
    uint32_t cell = 0;  // index into cells_ plus one; 0 marks a free entry
  };

  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (table_.size() - 1);
  }
  void Place(uint64_t key, uint32_t cell) {
    size_t i = Home(key);
    while (table_[i].cell != 0) i = (i + 1) & (table_.size() - 1);
    table_[i] = Entry{key, cell};
  }
  void Grow() {
    std::vector<Entry> old(table_.size() * 2);
    old.swap(table_);
    for (const Entry& e : old) {
      if (e.cell != 0) Place(e.key, e.cell);
    }
  }

  ListRoom lists_;
  std::vector<Entry> table_;
  std::vector<Cell> cells_;
};

}  // namespace gemshaft
