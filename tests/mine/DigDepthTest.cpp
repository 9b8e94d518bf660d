// A hundred sets dug on the shipped level, block by block as the player walks into them. Once the pools and lists
// have taken their room, a dig allocates nothing; a set's completion adds a stair step and every tenth a ring of
// shaft wall, which the level makes as new objects by design, so those are counted apart.
#include <gtest/gtest.h>

#include <cstdio>

#include "alloc_counter/AllocationCounter.h"
#include "mine/MineObject.h"
#include "player/StairsManager.h"
#include "support/ShaftDigger.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

TEST(DigDepthTest, AHundredSetsDugAllocateNothingPerDigAfterTheFirstSets) {
  Runtime runtime;
  runtime.MakeCurrent();
  testing::ShaftDigger digger;
  const std::string problem = digger.Start(runtime, testing::SourcePath("data"));
  ASSERT_EQ(problem, "");
  const int warmUp = 3;
  for (int depth = 0; depth < warmUp; ++depth) ASSERT_TRUE(digger.DigSet()) << "at depth " << depth;

  struct Tally {
    size_t times = 0, allocations = 0;
    void Add(size_t n) {
      ++times;
      allocations += n;
    }
    double Each() const { return times == 0 ? 0 : static_cast<double>(allocations) / static_cast<double>(times); }
  } digs, completions, ringCompletions;
  while (digger.Depth() < 100) {
    const int depth = digger.Depth();
    SetOfSoil& set = digger.CurrentSet();
    while (digger.Depth() == depth) {
      GameObject* block = digger.NextBlock();
      ASSERT_NE(block, nullptr) << "the set at depth " << depth << " has no block left and is not done";
      const int left = set.piecesOfSoilCount;
      alloc::CountAllocations count;
      digger.Dig(*block);
      const size_t allocations = count.count();
      ASSERT_TRUE(set.piecesOfSoilCount < left || digger.Depth() > depth)
          << "the walk into " << block->name() << " at depth " << depth << " dug nothing";
      if (digger.Depth() == depth) {
        digs.Add(allocations);
      } else {
        (depth % 10 == 0 ? ringCompletions : completions).Add(allocations);
      }
    }
    digger.HandOverTheFinds();
  }
  EXPECT_EQ(digs.allocations, 0u) << "over " << digs.times << " digs";
  EXPECT_EQ(digger.Mine().stairs->stairCount, 101);
  // What the completions make by design: reported, not held to a figure.
  std::printf("%zu digs within a set: %zu allocations\n", digs.times, digs.allocations);
  std::printf("%zu completions adding a stair step: %.1f allocations each\n", completions.times, completions.Each());
  std::printf("%zu completions adding a stair step and a wall ring: %.1f allocations each\n", ringCompletions.times,
              ringCompletions.Each());
}

// A player who leaves the finds lying digs on past what the mine objects' pool held at the start: the pool keeps
// a find waiting for every block of the set being dug, topped up as a finished set drops, so no dig copies one.
TEST(DigDepthTest, FindsLeftLyingNeverMakeADigCopyAMineObject) {
  Runtime runtime;
  runtime.MakeCurrent();
  testing::ShaftDigger digger;
  ASSERT_EQ(digger.Start(runtime, testing::SourcePath("data")), "");
  const Pool& pool = *GameComponents::Instance()->mineObjectPool;
  const int stocked = pool.Count();
  int handedOut = 0;
  size_t digAllocations = 0;
  while (handedOut <= stocked + 10) {
    const int depth = digger.Depth();
    ASSERT_LT(depth, 20) << "the sets yield almost no finds";
    GameObject* block = digger.NextBlock();
    ASSERT_NE(block, nullptr);
    const int waiting = pool.Count();
    alloc::CountAllocations count;
    digger.Dig(*block);
    if (digger.Depth() != depth) continue;  // the set's completion: the shaft grows, and the pool with it
    handedOut += waiting - pool.Count();
    if (depth > 0) digAllocations += count.count();  // the first set warms the lists up
  }
  EXPECT_EQ(digAllocations, 0u) << "digs with " << handedOut << " finds handed out, " << stocked << " at the start";
}

// With the back full, every find is dropped where its block was, under the player's feet, and the player walks
// on through the cells they lie in: they stay in the shaft, at rest on its floor, for a later trip to pick up
// (shoved by the walker, they went through the shaft's frame and fell for good).
TEST(DigDepthTest, FindsDroppedWithAFullBackStayInTheShaftAtRest) {
  Runtime runtime;
  runtime.MakeCurrent();
  testing::ShaftDigger digger;
  ASSERT_EQ(digger.Start(runtime, testing::SourcePath("data")), "");
  for (int depth = 0; depth < 4; ++depth) {
    while (digger.Depth() == depth) {
      GameObject* block = digger.NextBlock();
      ASSERT_NE(block, nullptr);
      digger.Dig(*block);
    }
  }
  testing::Seconds(runtime, 2);
  const float floor = digger.CurrentSet().transform().position().y;
  const Transform& pool = GameComponents::Instance()->mineObjectPool->parent->transform();
  int lying = 0;
  for (int i = 0; i < pool.childCount(); ++i) {
    GameObject& o = pool.GetChild(i)->gameObject();
    if (!o.activeSelf() || !o.GetComponent<MineObject>()->lyingFree()) continue;
    ++lying;
    const Vector3 at = o.transform().position();
    SCOPED_TRACE(::testing::Message() << "a find at " << at.x << ", " << at.y << ", " << at.z);
    EXPECT_TRUE(at.x > -10 && at.x < -6 && at.z > 6 && at.z < 10) << "out of the shaft";
    EXPECT_NEAR(at.y, floor + 0.25f, 0.05f) << "not at rest on the floor";
  }
  EXPECT_GT(lying, 10);
}

}  // namespace
}  // namespace gemshaft
