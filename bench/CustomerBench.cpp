// What a new customer costs on the shipped level: a copy of a customer template (what a spawner made for every
// customer before it kept a stock) against one taken from the spawner's stock and given back. Each reports the
// allocations and the heap bytes one customer takes, besides its time.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>

#include "alloc_counter/AllocationCounter.h"
#include "customers/CustomerManagerForLine.h"
#include "customers/CustomerSpawner.h"
#include "customers/Line.h"
#include "frame/GameComponents.h"
#include "game/Boot.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

bool BootShippedLevel(Runtime& runtime, benchmark::State& state) {
  runtime.MakeCurrent();
  const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
  if (!game::Boot(runtime, std::string(source != nullptr ? source : ".") + "/data").empty()) {
    state.SkipWithError("the shipped level does not load (set GEMSHAFT_SOURCE_DIR to the source tree)");
    return false;
  }
  for (int i = 0; i < 390; ++i) runtime.Tick(1.0 / 60.0);
  return true;
}

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// What the timed loop took from the heap for each of its customers: allocations, and bytes still in use.
class PerCustomer {
 public:
  PerCustomer() : heap_(HeapInUse()) {}
  void Report(benchmark::State& state) const {
    const auto customers = static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(counter_.count()) / customers;
    state.counters["bytes"] = static_cast<double>(HeapInUse() - heap_) / customers;
  }

 private:
  size_t heap_;
  alloc::CountAllocations counter_;
};

// A copy of one template, kept until the end of the run (as a customer lives for some seconds), so the heap bytes
// are those of the copies alive.
void BM_CustomerCopy(benchmark::State& state) {
  Runtime runtime;
  if (!BootShippedLevel(runtime, state)) return;
  GameObject* model = runtime.Find("Customers/ShopperA");
  if (model == nullptr) {
    state.SkipWithError("no customer template Customers/ShopperA");
    return;
  }
  PerCustomer cost;
  for (auto _ : state) benchmark::DoNotOptimize(&runtime.Instantiate(*model));
  cost.Report(state);
}
BENCHMARK(BM_CustomerCopy)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A customer of the ring counter taken out of its spawner's stock straight to its place, and given back as at the
// end of its walk off.
void BM_CustomerFromStock(benchmark::State& state) {
  Runtime runtime;
  runtime.prefs().SetFloat("IsBoughtRingMakerAreaRingMaker", 1000);
  if (!BootShippedLevel(runtime, state)) return;
  GameComponents& registry = *GameComponents::Instance();
  CustomerSpawner& spawner = *registry.spawnerRingLine;
  Line& line = *registry.ringLine;
  if (line.enrolled() != 0) {
    state.SkipWithError("the ring line has customers already");
    return;
  }
  PerCustomer cost;
  for (auto _ : state) {
    spawner.SpawnCustomerImmediately();
    CustomerManagerForLine& customer = *spawner.lastCustomerSpawned;
    line.RemoveCustomerFromLine();
    spawner.LeavingPoint();  // uncounted as it starts to leave
    spawner.GiveBack(customer);
  }
  cost.Report(state);
}
BENCHMARK(BM_CustomerFromStock)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace gemshaft
