// The physics grid's cells by key, in one open-addressed table: finding a cell is a multiply, a shift and a probe
// or two, where a general hash map divided by a prime on every look-up. Cells stay once made (emptied, not
// removed), as the volumes come back to the same places. The table, the cells and their lists start in room
// taken when the physics is made, so a body first entering a part of the level allocates nothing in that frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

namespace gemshaft {

class CellMap {
 public:
  using Cell = std::pmr::vector<int>;

  CellMap() : room_(new std::byte[kRoomBytes]), lists_(room_.get(), kRoomBytes), table_(kInitialSlots) {
    cells_.reserve(kInitialSlots / 2);
  }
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
    cells_.emplace_back(&lists_);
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

  std::unique_ptr<std::byte[]> room_;
  std::pmr::monotonic_buffer_resource lists_;  // never gives back: a list's old storage stays used when it grows
  std::vector<Entry> table_;
  std::vector<Cell> cells_;
};

}  // namespace gemshaft
