// The physics grid's cells by key, in one open-addressed table: finding a cell is a multiply, a shift and a probe
// or two, where a general hash map divided by a prime on every look-up. Cells stay once made (emptied, not
// removed), as the volumes come back to the same places.
#pragma once

#include <cstdint>
#include <vector>

namespace gemshaft {

class CellMap {
 public:
  CellMap() : table_(kInitialSlots) {}

  // The cell's volumes, or null if nothing was ever filed there.
  std::vector<int>* Find(uint64_t key) {
    for (size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
      const Entry& e = table_[i];
      if (e.cell == 0) return nullptr;
      if (e.key == key) return &cells_[e.cell - 1];
    }
  }

  // The cell's volumes, made empty on first use.
  std::vector<int>& operator[](uint64_t key) {
    if (std::vector<int>* cell = Find(key)) return *cell;
    if ((cells_.size() + 1) * 2 > table_.size()) Grow();
    cells_.emplace_back();
    Place(key, static_cast<uint32_t>(cells_.size()));
    return cells_.back();
  }

  template <class F>
  void ForEachCell(F&& visit) {
    for (std::vector<int>& cell : cells_) visit(cell);
  }

 private:
  static constexpr size_t kInitialSlots = 1024;  // room for 512 cells before the first growth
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

  std::vector<Entry> table_;
  std::vector<std::vector<int>> cells_;
};

}  // namespace gemshaft
