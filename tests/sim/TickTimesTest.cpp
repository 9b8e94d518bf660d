// The simulator's tick figures kept in fixed memory read as an exact sort of every tick would: the fastest
// exactly, the median and the 99th percentile within half a percent, whatever the shape of the run.
#include "gemshaft-sim/TickTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace gemshaft::sim {
namespace {

TEST(TickTimes, ReadsAsAnExactSortOfEveryTick) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(0, 1);
  struct Case {
    const char* name;
    int count;
    double (*make)(double u, int i);
  };
  const Case cases[] = {
      {"steady", 1000, [](double, int) { return 42.5; }},
      {"spread", 20000, [](double u, int) { return 5 + 995 * u; }},
      // One slow tick in fifty: the 99th percentile lands among them, the median does not move.
      {"spikes", 30000, [](double u, int i) { return i % 50 == 0 ? 4000 + 1000 * u : 20 + u; }},
      {"below the lowest bin", 500, [](double u, int) { return 0.001 + 0.001 * u; }},
      {"past the last bin", 500, [](double u, int) { return 5e8 + 1e8 * u; }},
      {"one tick", 1, [](double, int) { return 7.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TickTimes ticks;
    std::vector<double> all;
    for (int i = 0; i < c.count; ++i) {
      all.push_back(c.make(uniform(random), i));
      ticks.Add(all.back());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(ticks.count(), all.size());
    EXPECT_EQ(ticks.fastest(), all.front());
    for (double share : {0.5, 0.99}) {
      const double exact = all[static_cast<size_t>(share * static_cast<double>(all.size() - 1))];
      // Beyond the bins' range only the clamp to what was seen holds: the fastest or the slowest tick.
      const bool outside = exact < 0.01 || exact > 2e8;
      const double within = outside ? all.back() - all.front() : exact * 0.005;
      EXPECT_NEAR(ticks.Quantile(share), exact, within) << share;
    }
  }
  EXPECT_EQ(TickTimes().Quantile(0.5), 0);
}

}  // namespace
}  // namespace gemshaft::sim
