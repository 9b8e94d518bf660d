/*
 * Checks the random generator by drawing large samples and testing what must hold for them. Equal
 * seeds must replay equal sequences, ranges must respect their ends even at the extremes of int
 * and float, and the spread of the results must be even. Generators get fixed seeds, so a
 * statistical check gives the same verdict on every run. Drawing advances a generator, so the
 * sequence comparisons depend on how many values were taken before.
 */
#include "platform/math/Random.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace gemshaft {
namespace {

// Takes the generator by reference, so a second call continues the sequence where the first one
// stopped.
std::vector<uint32_t> Draw(Random& random, int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextU32());
  return values;
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
  Random a(42);
  Random b(42);
  EXPECT_EQ(Draw(a, 100), Draw(b, 100));

  // Reseeding starts over; seeds next to each other give unrelated sequences.
  const std::vector<uint32_t> first = Draw(a, 100);
  // By now a has drawn 200 values, so the match with a fresh generator shows that Seed discards
  // the old position.
  a.Seed(42);
  Random fresh(42);
  EXPECT_EQ(Draw(a, 200), Draw(fresh, 200));
  Random neighbour(43);
  Random zero(0);
  EXPECT_NE(Draw(neighbour, 100), first);
  EXPECT_NE(Draw(zero, 8), std::vector<uint32_t>(8, 0u));  // seed 0 must not leave the generator stuck at 0
}

TEST(RandomTest, IntegerDrawsNeverReachTheUpperBound) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {{0, 3}, {-2, 2}, {7, 8}, {-10, -5}, {5, 2}, {0, 10}};
  Random random(7);
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    // With min > max the first argument stays the one that can be drawn: (max, min].
    const int lowest = c.min < c.max ? c.min : c.max + 1;
    // For (5, 2) the reversed form gives lowest 3 and highest 5, so 2 is the excluded end.
    const int highest = c.min < c.max ? c.max - 1 : c.min;
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) ++seen[random.Range(c.min, c.max)];
    EXPECT_EQ(seen.begin()->first, lowest);
    EXPECT_EQ(seen.rbegin()->first, highest);
    // Every value in between turns up about equally often (expected share +-20%).
    const double expected = 20000.0 / (highest - lowest + 1);
    EXPECT_EQ(seen.size(), static_cast<size_t>(highest - lowest + 1));
    // Range(0, 10) expects 2000 draws per value and accepts 1600 to 2400.
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, expected, expected * 0.2) << "value " << value;
  }
}

TEST(RandomTest, IntegerDrawsSurviveTheWholeIntRange) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(INT_MIN, INT_MIN), INT_MIN);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
    // With the arguments reversed INT_MIN becomes the excluded end. The span between the two does
    // not fit in an int.
    EXPECT_GT(random.Range(INT_MAX, INT_MIN), INT_MIN);
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, RealDrawsStayInsideBothEnds) {
  struct Case {
    float min;
    float max;
  };
  // The difference between -FLT_MAX and FLT_MAX overflows a float, while equal ends must return
  // that one value.
  const Case cases[] = {{0, 1}, {-3, 3}, {2, -2}, {1, 1}, {0.1f, 0.1000001f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 1e30f}};
  Random random(11);
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    const float lowest = std::fmin(c.min, c.max);
    const float highest = std::fmax(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, lowest);
      ASSERT_LE(value, highest);
    }
  }
  for (int i = 0; i < 5000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

TEST(RandomTest, InsideUnitCircleCoversTheDiscEvenly) {
  Random random(5);
  int inner = 0;
  int quadrants[4] = {};
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const Vector2 p = random.InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    inner += glm::length(p) < 0.5f;
    // Negative x adds 1 and negative y adds 2, so (-0.3, -0.2) counts in slot 3.
    ++quadrants[(p.x < 0) + 2 * (p.y < 0)];
  }
  // A quarter of the area lies within radius 0.5; points crowded at the centre would put half of them there.
  EXPECT_NEAR(inner, kDraws / 4, kDraws / 40);
  for (const int count : quadrants) EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
}

}  // namespace
}  // namespace gemshaft
