// The save's commit at the end of a frame, on a real file in a temporary folder: a frame's worth of changes (the
// balance, a counter, the moment the game was last seen running) committed 20,000 times in a row, with the median
// and the slowest commit as counters. The slowest is what a player sees as a hitch. On a busy machine the slowest
// is often the scheduler's doing (a commit preempted for a time slice), so the commits the thread was preempted
// in are told apart: "slowest_own_us" is the slowest commit that ran or waited for the save itself (a disk sync,
// a lock), "waits" the number of commits that blocked at all. The frame only hands its changes to the save's own
// thread, which writes what came meanwhile in one go; all is written before the benchmark ends.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace gemshaft {
namespace {

namespace fs = std::filesystem;

void BM_SaveCommitOfAFrame(benchmark::State& state) {
  std::string folder = (fs::temp_directory_path() / "gemshaft-save-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string notice;
  auto store = SqlitePrefStore::Open(folder + "/save.sqlite3", &notice);
  if (store == nullptr) {
    state.SkipWithError(notice.c_str());
    return;
  }
  // A save of a late game: a few hundred keys of tutorial steps, bought things and machine levels.
  for (int i = 0; i < 300; ++i) store->SetInt("Bought_Workshop/Area" + std::to_string(i), 1);
  store->Commit();

  std::vector<double> micros, own;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  own.reserve(static_cast<size_t>(state.max_iterations));
  int waits = 0;
  int32_t frame = 0;
  const std::string moment = "5251022078427387904";
  for (auto _ : state) {
    store->SetInt("Money", frame);
    store->SetFloat("OxygenLeft", static_cast<float>(frame) * 0.25f);
    store->SetString("LastOfflineRewardTime", moment);
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(store->Commit());
    const auto end = std::chrono::steady_clock::now();
    getrusage(RUSAGE_THREAD, &after);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (after.ru_nivcsw == before.ru_nivcsw) own.push_back(micros.back());
    if (after.ru_nvcsw != before.ru_nvcsw) ++waits;
    ++frame;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
  state.counters["slowest_us"] = micros.back();
  state.counters["slowest_own_us"] = own.empty() ? 0 : *std::max_element(own.begin(), own.end());
  state.counters["waits"] = waits;
  store->WaitUntilWritten();
  store.reset();
  fs::remove_all(folder);
}
BENCHMARK(BM_SaveCommitOfAFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
