// One frame of the shipped level with a busy shop: its three makers bought, all three lines full (six customers each,
// the front ones ordering) and the truck buying an order of mine objects and driving off again every 20 s of game time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "customers/CustomerSpawner.h"
#include "customers/SellingTruck.h"
#include "frame/GameComponents.h"
#include "game/Boot.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

// state.range(0): 1 with the busy shop, 0 for the level as it stands a minute after a fresh start.
void BM_ShopFrame(benchmark::State& state) {
  const bool busy = state.range(0) != 0;
  Runtime runtime;
  runtime.MakeCurrent();
  if (busy) {  // the makers bought, so their counters and spawners are on
    runtime.prefs().SetFloat("IsBoughtRingMakerAreaRingMaker", 1000);
    runtime.prefs().SetFloat("IsBoughtNecklaceMakerAreaNecklaceMaker", 6000);
    runtime.prefs().SetFloat("IsBoughtEarringMakerAreaEarringMaker", 24000);
  }
  const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
  if (!game::Boot(runtime, std::string(source != nullptr ? source : ".") + "/data").empty()) {
    state.SkipWithError("the shipped level does not load (set GEMSHAFT_SOURCE_DIR to the source tree)");
    return;
  }
  for (int i = 0; i < 390; ++i) runtime.Tick(1.0 / 60.0);
  GameComponents& registry = *GameComponents::Instance();
  for (CustomerSpawner* spawner : {static_cast<CustomerSpawner*>(registry.spawnerRingLine.get()),
                                   static_cast<CustomerSpawner*>(registry.spawnerNecklaceLine.get()),
                                   static_cast<CustomerSpawner*>(registry.spawnerEarringLine.get())})
    while (busy && spawner->spawnedCustomers < 6) spawner->SpawnCustomerImmediately();
  for (int i = 0; i < 3600; ++i) runtime.Tick(1.0 / 60.0);
  SellingTruck& truck = *registry.sellingTruck;
  int frame = 0;
  for (auto _ : state) {
    if (busy && ++frame % 1200 == 0) {
      state.PauseTiming();
      while (truck.IsItemRequired("MineObject"))
        truck.BuyItem(*registry.mineObjectPool->SpawnAndGetObject(Vector3(-11, 2.5f, 2)), false);
      state.ResumeTiming();
    }
    runtime.Tick(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
