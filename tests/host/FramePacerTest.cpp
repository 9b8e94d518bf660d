#include "host/FramePacer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace gemshaft::host {
namespace {

// Feeds a display's refresh callbacks (each a little early or late by up to `jitter` of a refresh) for `seconds` to
// a pacer and returns, for each frame taken, the index of the callback that took it.
std::vector<int> Taken(FramePacer& pacer, double hz, int target, double seconds, double jitter = 0, double start = 0) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> wobble(-jitter / hz, jitter / hz);
  std::vector<int> taken;
  int count = static_cast<int>(seconds * hz);
  for (int i = 0; i < count; ++i) {
    if (pacer.Take(start + i / hz + wobble(random), target)) taken.push_back(i);
  }
  return taken;
}

TEST(FramePacer, DisplaysAtAnyRateDrawNoMoreThanAskedAndEvenlySo) {
  struct Case {
    double hz;
    int target;
    int frames;                   // in ten seconds
    int shortestGap, longestGap;  // in callbacks, between two frames taken
  };
  for (const Case& c : {
           Case{120, 60, 600, 2, 2},                           // exactly every other refresh
           Case{144, 60, 600, 2, 3}, Case{90, 60, 600, 1, 2},  // two refreshes in three
           Case{60, 60, 600, 1, 1},                            // every one, early or late
           Case{30, 60, 300, 1, 1},                            // a slow display draws at its own rate
           Case{240, 60, 600, 4, 4}, Case{240, 30, 300, 8, 8}, Case{120, -1, 1200, 1, 1},  // the host's own pace
       }) {
    for (double jitter : {0.0, 0.2}) {
      FramePacer pacer;
      std::vector<int> taken = Taken(pacer, c.hz, c.target, 10, jitter);
      SCOPED_TRACE(testing::Message() << c.hz << " Hz asking " << c.target << ", jitter " << jitter);
      EXPECT_NEAR(static_cast<int>(taken.size()), c.frames, 1);
      for (size_t i = 1; i < taken.size(); ++i) {
        int gap = taken[i] - taken[i - 1];
        ASSERT_GE(gap, c.shortestGap) << "at callback " << taken[i];
        ASSERT_LE(gap, c.longestGap) << "at callback " << taken[i];
      }
    }
  }
}

TEST(FramePacer, AStallOrAChangedRateStartsAFreshPhaseWithoutABurst) {
  FramePacer pacer;
  Taken(pacer, 120, 60, 1);
  // A page hidden for five seconds comes back: no frames owed, every other refresh from the first one on.
  std::vector<int> after = Taken(pacer, 120, 60, 1, 0, 6);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after[0], 0);
  EXPECT_EQ(after.size(), 60u);
  // The game asks for 30: one refresh in four, from the next frame on.
  std::vector<int> slower = Taken(pacer, 120, 30, 1, 0, 7);
  EXPECT_NEAR(static_cast<int>(slower.size()), 30, 1);
  // Asking for no rate and then 60 again: the first call after is a frame.
  EXPECT_TRUE(pacer.Take(8, -1));
  EXPECT_TRUE(pacer.Take(8.001, 60));
  EXPECT_FALSE(pacer.Take(8.005, 60));
  EXPECT_NEAR(pacer.due(), 8.001 + 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace gemshaft::host
