// Loading and starting a scene of 2,000 objects (goal: at most 20 ms): read, stage, build, Awake/OnEnable, and
// the first frame's Start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

// Builds one JSON scene text up front, then loads it into a fresh Runtime in each iteration and
// ticks it once. Spinner and Link are the component types that text names, so both must be
// registered before the load. Their field names must match the JSON keys. Only the load and the
// tick are timed.
class Spinner : public Component {
 public:
  float speed = 0.0f;
  Vector3 axis{0.0f, 1.0f, 0.0f};
  std::string label;
  static void Fields(auto& f) {
    FIELD(speed);
    FIELD(axis);
    FIELD(label);
  }
};

class Link : public Component {
 public:
  Ref<GameObject> next;
  Ref<Spinner> spinner;
  std::vector<Ref<GameObject>> points;
  int cost = 0;
  static void Fields(auto& f) {
    FIELD(next);
    FIELD(spinner);
    FIELD(points);
    FIELD(cost);
  }

 protected:
  // Gives the first tick work to do for each Link: cost goes from the loaded 20 to 21.
  void Start() override { cost += 1; }
};

// 200 stations of 10 objects each (a root and nine children), every object with two components and references.
std::string StationScene() {
  std::string text = R"({"objects": [)";
  for (int s = 0; s < 200; ++s) {
    std::string station = "Station" + std::to_string(s);
    text +=
        (s ? "," : "") + std::string(R"({"name": ")") + station + R"(", "position": [)" + std::to_string(s) +
        R"(, 0, 2], "rotation": [0, 45, 0], "components": [{"type": "Spinner", "fields": {"speed": 1.5}}], "children": [)";
    for (int c = 0; c < 9; ++c) {
      // The parts form a ring: Part0 names Part1, and Part8 wraps to Part0 since (8 + 1) % 9 = 0.
      // Except in Part8, the target comes later in the text, so references can't be resolved in
      // reading order.
      std::string next = station + "/Part" + std::to_string((c + 1) % 9);
      text +=
          (c ? "," : "") + std::string(R"({"name": "Part)") + std::to_string(c) +
          R"(", "position": [0, 1, 0], "components": [{"type": "Spinner", "fields": {"label": "part", "axis": [1, 0, 0]}},)" +
          R"({"type": "Link", "fields": {"next": ")" + next + R"(", "spinner": ")" + next + R"(", "points": [")" +
          station + R"("], "cost": 20}}]})";
    }
    text += "]}";
  }
  return text + "]}";
}

void LoadAndStartScene(benchmark::State& state) {
  const std::string scene = StationScene();
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>();
    runtime->scenes().loader().components().Register<Spinner>();
    runtime->scenes().loader().components().Register<Link>();
    state.ResumeTiming();
    auto errors = runtime->scenes().loader().LoadSceneText(scene, "bench.json");
    runtime->Tick(1.0 / 60.0);
    benchmark::DoNotOptimize(errors);
    state.PauseTiming();
    // 200 stations times (1 root + 9 parts) gives 2000; change this with the loop bounds in
    // StationScene.
    if (!errors.empty() || runtime->ObjectCount() != 2000) state.SkipWithError("the scene did not load");
    // Destroyed while timing is paused; left to the end of the scope, teardown would be timed.
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadAndStartScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gemshaft
