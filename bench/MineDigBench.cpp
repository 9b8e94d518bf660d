// A frame of the shipped level while the player digs its way down the shaft, at depth 0 and at depth 100 (the
// hundred sets dug first, untimed): the stair's hundred steps and the shaft's twelve wall rings should cost a
// frame nothing. Each dig is a step into the next block and the twelve frames of that step; ten sets are timed.
#include <benchmark/benchmark.h>

#include "support/ShaftDigger.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

constexpr int kTimedSets = 10;
constexpr int kBlocksPerSet = 12;

void BM_DigFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.MakeCurrent();
  testing::ShaftDigger digger;
  if (const std::string problem = digger.Start(runtime, testing::SourcePath("data")); !problem.empty()) {
    state.SkipWithError(("the shipped level does not start: " + problem).c_str());
    return;
  }
  while (digger.Depth() < state.range(0)) {
    if (!digger.DigSet()) {
      state.SkipWithError("a set could not be dug");
      return;
    }
  }
  int frameOfDig = 0;
  int depth = digger.Depth();
  for (auto _ : state) {
    if (frameOfDig == 0) {
      state.PauseTiming();
      if (digger.Depth() != depth) {
        depth = digger.Depth();
        digger.HandOverTheFinds();
      }
      if (GameObject* block = digger.NextBlock()) digger.StepInto(*block);
      state.ResumeTiming();
    }
    runtime.Tick(1.0 / 60.0);
    frameOfDig = (frameOfDig + 1) % testing::ShaftDigger::kFramesPerDig;
  }
  state.counters["depth"] = digger.Depth();
  state.counters["x real time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DigFrame)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(kTimedSets* kBlocksPerSet* testing::ShaftDigger::kFramesPerDig)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
