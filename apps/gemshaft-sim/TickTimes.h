// The tick times of a run in fixed memory, for the simulator's --stats: a histogram of bins each 1% wider than the
// one before, from 0.01 us to minutes, so a day's soak keeps the same few kilobytes as a minute's run, and its
// median and 99th percentile come out within half a percent of the exact ones (the fastest tick is exact).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gemshaft::sim {

class TickTimes {
 public:
  void Add(double micros) {
    counts_[static_cast<size_t>(Bin(micros))] += 1;
    ++count_;
    fastest_ = std::min(fastest_, micros);
    slowest_ = std::max(slowest_, micros);
  }

  uint64_t count() const { return count_; }
  double fastest() const { return fastest_; }

  // The tick time `share` (0..1) of the way through the times in order: the one an exact sort puts at place
  // share * (count - 1), to within half a bin. 0 with no ticks.
  double Quantile(double share) const {
    if (count_ == 0) return 0;
    const auto place = static_cast<uint64_t>(share * static_cast<double>(count_ - 1));
    uint64_t below = 0;
    int bin = 0;
    while (below + counts_[static_cast<size_t>(bin)] <= place) below += counts_[static_cast<size_t>(bin++)];
    // The bin's geometric middle, but never outside what was seen: a run of equal ticks reads exactly.
    return std::clamp(kLowest * std::pow(kGrowth, bin + 0.5), fastest_, slowest_);
  }

 private:
  static constexpr double kLowest = 0.01;  // microseconds: the lowest bin's lower edge
  static constexpr double kGrowth = 1.01;  // each bin's upper edge over its lower one
  static constexpr int kBins = 2400;       // up to about 230 s; slower ticks share the last bin

  static int Bin(double micros) {
    if (!(micros > kLowest)) return 0;  // NaN too
    const double bin = std::floor(std::log(micros / kLowest) / std::log(kGrowth));
    return bin >= kBins - 1 ? kBins - 1 : static_cast<int>(bin);
  }

  std::array<uint64_t, kBins> counts_{};
  uint64_t count_ = 0;
  double fastest_ = std::numeric_limits<double>::infinity();
  double slowest_ = 0;
};

}  // namespace gemshaft::sim
