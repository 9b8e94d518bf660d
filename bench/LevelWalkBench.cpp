// A frame of the shipped level while the player walks a slow circle on the top floor, alone (copies 1) and with
// the level's places copied nine more times side by side (copies 10: the floor, mine, machines, counters,
// customers and expansion signs, each copy 100 m further along x), which stands for a level ten times as full.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Boot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/script/Finger.h"
#include "platform/script/Script.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

// The level's places; the managers, the cameras, the canvases and the player stay one of each.
constexpr const char* kPlaces[] = {"Workshop",     "Mine",      "Production",  "Expansion",
                                   "SaleCounters", "Customers", "TruckParking"};

void BM_LevelWalkFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.MakeCurrent();
  runtime.screen().width = 1080;
  runtime.screen().height = 2340;
  const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
  if (!game::Boot(runtime, std::string(source != nullptr ? source : ".") + "/data").empty()) {
    state.SkipWithError("the shipped level does not load (set GEMSHAFT_SOURCE_DIR to the source tree)");
    return;
  }
  // Past the daily reward and the start screen, as a player would.
  std::vector<std::string> errors;
  script::ScriptRunner start(runtime,
                             script::Parse("wait 6.5\ntap DailyReward/Canvas/Card/Claim\nwait 1\n"
                                           "tap GameCanvas/TapToStart\nwait 0.5\n",
                                           "start", errors),
                             "start", [&runtime] { return game::Player(runtime); });
  while (!start.finished() && start.BeforeFrame()) runtime.Tick(1.0 / 60.0);
  if (start.failed()) {
    state.SkipWithError(start.error().c_str());
    return;
  }
  std::vector<GameObject*> places;
  for (const char* name : kPlaces) {
    if (GameObject* place = runtime.Find(name)) places.push_back(place);
  }
  for (int copy = 1; copy < state.range(0); ++copy) {
    for (GameObject* place : places) {
      const Transform& t = place->transform();
      runtime.Instantiate(*place, t.position() + Vector3(100.0f * static_cast<float>(copy), 0, 0), t.rotation());
    }
  }
  for (int i = 0; i < 600; ++i) runtime.Tick(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(runtime.ObjectCount());

  script::Finger finger(runtime);
  GameObject* player = game::Player(runtime);
  const Vector3 from = player != nullptr ? player->transform().position() : Vector3(0.0f);
  float farthest = 0;
  double angle = 0;
  for (auto _ : state) {
    angle += 0.01;  // a full circle in about ten seconds
    finger.Hold(Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))));
    runtime.Tick(1.0 / 60.0);
    if (player != nullptr) farthest = std::max(farthest, glm::length(player->transform().position() - from));
  }
  state.counters["walked"] = farthest;  // metres from the start at the farthest, to see that the player moved
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelWalkFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
