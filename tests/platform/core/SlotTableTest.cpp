// The slot table behind every id that can go stale: an old id never reaches what reuses its slot, stable values
// stay put while the table grows, and freed slots are reused before it grows.
#include "platform/core/SlotTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

TEST(SlotTableTest, AnIdOfARemovedSlotNeverMatchesWhatReusesIt) {
  SlotTable<std::string> table;
  const uint32_t a = table.Add("a");
  const uint32_t generation = table.generation(a);
  EXPECT_NE(a, 0u);  // zero means none
  ASSERT_NE(table.Find(a, generation), nullptr);
  EXPECT_EQ(*table.Find(a, generation), "a");

  table.Remove(a);
  EXPECT_EQ(table.Find(a, generation), nullptr);
  EXPECT_FALSE(table.Live(a));
  table.Remove(a);  // a second remove changes nothing
  EXPECT_EQ(table.LiveCount(), 0u);

  const uint32_t b = table.Add("b");
  EXPECT_EQ(b, a);  // the freed slot comes back first
  EXPECT_EQ(table.Find(a, generation), nullptr);
  ASSERT_NE(table.Find(b, table.generation(b)), nullptr);
  EXPECT_EQ(*table.Find(b, table.generation(b)), "b");
}

TEST(SlotTableTest, StableValuesStayPutWhileTheTableGrowsAndRemovedValuesAreLetGo) {
  SlotTable<std::vector<int>, true> table;
  const uint32_t first = table.Add({1, 2, 3});
  std::vector<int>* kept = &table[first];
  std::vector<uint32_t> more;
  for (int i = 0; i < 1000; ++i) more.push_back(table.Add({i}));
  EXPECT_EQ(kept, &table[first]);
  EXPECT_EQ(*kept, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(table.LiveCount(), 1001u);

  table.Remove(first);
  EXPECT_TRUE(table[first].empty());
  // Freed slots come back last-freed first, before any new one.
  table.Remove(more[10]);
  table.Remove(more[20]);
  EXPECT_EQ(table.Add({}), more[20]);
  EXPECT_EQ(table.Add({}), more[10]);
  EXPECT_EQ(table.Add({}), first);
  EXPECT_EQ(table.Add({}), more.back() + 1);
}

// A runtime destroyed while current must not stay current: the next runtime made takes its place, and code that
// reaches "the running game" never gets a destroyed one.
TEST(RuntimeScopeTest, ADestroyedRuntimeIsNoLongerCurrentAndScopesPutBackTheOneBefore) {
  {
    Runtime first;
    first.MakeCurrent();
    EXPECT_EQ(Runtime::Current(), &first);
    {
      Runtime second;
      {
        Runtime::Scope scope(second);
        EXPECT_EQ(Runtime::Current(), &second);
      }
      EXPECT_EQ(Runtime::Current(), &first);
      second.Tick(1.0 / 60.0);
      EXPECT_EQ(Runtime::Current(), &first);
    }
    EXPECT_EQ(Runtime::Current(), &first);
  }
  EXPECT_EQ(Runtime::Current(), nullptr);
  Runtime next;
  EXPECT_EQ(Runtime::Current(), &next);
}

}  // namespace
}  // namespace gemshaft
