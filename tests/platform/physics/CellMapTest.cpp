// The grid's cell table: every cell filed is found again with its own volumes after the table has grown many
// times, including the cell at key 0 and keys that land on the same home entry.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/physics/CellMap.h"

namespace gemshaft {
namespace {

TEST(CellMapTest, CellsAreFoundWithTheirOwnVolumesThroughGrowth) {
  CellMap cells;
  EXPECT_EQ(cells.Find(0), nullptr);
  // Keys spread like grid cells (x << 42 | y << 21 | z) and a run of neighbours, 5,000 in all.
  auto key = [](int i) { return i % 2 == 0 ? uint64_t(i) : (uint64_t(i) << 42 | uint64_t(i % 7) << 21 | 3); };
  for (int i = 0; i < 5000; ++i) cells[key(i)].push_back(i);
  for (int i = 0; i < 5000; ++i) {
    const CellMap::Cell* cell = cells.Find(key(i));
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(std::vector<int>(cell->begin(), cell->end()), std::vector<int>{i}) << i;
  }
  EXPECT_EQ(cells.Find(uint64_t(1) << 63), nullptr);
  cells[key(10)].push_back(-1);  // an existing cell is reused, not made again
  const CellMap::Cell& reused = *cells.Find(key(10));
  EXPECT_EQ(std::vector<int>(reused.begin(), reused.end()), (std::vector<int>{10, -1}));
  size_t made = 0;
  cells.ForEachCell([&](const CellMap::Cell&) { ++made; });
  EXPECT_EQ(made, 5000u);
}

}  // namespace
}  // namespace gemshaft
