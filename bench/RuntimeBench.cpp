// One frame of the runtime on a scene the size of a busy workshop: 2,000 objects (half with an Update),
// 500 routines waiting on timers and frames, 200 tweens running (each chains into the next when it ends).
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += runtime().time().deltaTime; }
};

class Idle : public Component {};

class Bobber : public Component {
 public:
  void Bob() {
    float y = transform().localPosition().y > 0.5f ? 0.0f : 1.0f;
    runtime().tweens().LocalMove(transform(), Vector3(0, y, 0), 0.5f).OnComplete([this] { Bob(); });
  }
};

class Waiter : public Component {
 public:
  Routine Wait(float seconds) {
    for (;;) {
      co_await WaitForSeconds{seconds};
      co_await NextFrame{};
    }
  }
};

void BM_RuntimeTick(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = runtime.CreateGameObject("O");
    if (i % 2 == 0) {
      o.AddComponent<Spinner>();
    } else {
      o.AddComponent<Idle>();
    }
    if (i < 200) o.AddComponent<Bobber>().Bob();
    if (i < 500) {
      Waiter& w = o.AddComponent<Waiter>();
      w.StartCoroutine(w.Wait(0.5f + 0.001f * static_cast<float>(i)));
    }
  }
  for (int i = 0; i < 120; ++i) runtime.Tick(1.0 / 60.0);
  for (auto _ : state) runtime.Tick(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RuntimeTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
