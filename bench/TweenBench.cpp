// Cost of one frame's tween advance with a busy scene's worth of tweens running: moves, jumps, turns, shakes,
// scalings and free numbers on 200 objects.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

void BM_Advance200RunningTweens(benchmark::State& state) {
  Runtime runtime;
  Tweens& tweens = runtime.tweens();
  float sink = 0;
  // Long enough never to end inside the run, so every iteration advances all of them.
  constexpr float kForever = 1e9f;
  for (int i = 0; i < 200; ++i) {
    GameObject& object = runtime.CreateGameObject("Item");
    Transform& t = object.transform();
    switch (i % 6) {
      case 0:
        tweens.Move(t, Vector3(10, 0, 0), kForever);
        break;
      case 1:
        tweens.Jump(t, Vector3(0, 0, 5), 2.0f, 1, kForever);
        break;
      case 2:
        tweens.LocalRotate(t, Vector3(0, 180, 0), kForever);
        break;
      case 3:
        tweens.ShakeRotation(t, kForever, Vector3(50), 10, 50, true);
        break;
      case 4:
        tweens.Scale(t, 2.0f, kForever).SetEase(Ease::InOutSine);
        break;
      default:
        tweens.To(
            object, [&sink] { return sink; }, [&sink](float v) { sink = v; }, 1.0f, kForever);
        break;
    }
  }
  for (auto _ : state) {
    tweens.Advance(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Advance200RunningTweens);

}  // namespace
}  // namespace gemshaft
