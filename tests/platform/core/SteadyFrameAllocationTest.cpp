// Steady frames allocate nothing: once routines have warmed up their frame pool and the lists have grown, a frame
// of updates, waiting and restarting routines, tweens that chain into new tweens, and delayed calls touches no heap.
#include <gtest/gtest.h>

#include "alloc_counter/AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

class Busy : public Component {
 public:
  int updates = 0;
  int calls = 0;
  Routine Pulse(float period) {
    for (;;) {
      co_await WaitForSeconds{period};
      StartCoroutine(Blink());
    }
  }
  Routine Blink() {
    co_await NextFrame{};
    co_await WaitUntil{[this] { return updates % 2 == 0; }};
  }
  void Call() { ++calls; }
  // A tween that starts the next one when it completes, as the game's hand-overs do.
  void Bob() {
    float y = transform().localPosition().y > 0.5f ? 0.0f : 1.0f;
    runtime().tweens().LocalMove(transform(), Vector3(0, y, 0), 0.2f).OnComplete([this] { Bob(); });
  }

 protected:
  void Update() override { ++updates; }
};

TEST(SteadyFrameAllocationTest, RunningRoutinesTweensAndDelayedCallsAllocateNothingAfterWarmUp) {
  Runtime runtime;
  std::vector<Busy*> busy;
  for (int i = 0; i < 200; ++i) {
    Busy& b = runtime.CreateGameObject("B").AddComponent<Busy>();
    b.StartCoroutine(b.Pulse(0.05f + 0.01f * static_cast<float>(i % 7)));
    b.Invoke(&Busy::Call, 0.1f, 0.25f);
    b.Bob();
    busy.push_back(&b);
  }
  for (int i = 0; i < 120; ++i) runtime.Tick(1.0 / 60.0);

  alloc::CountAllocations counter;
  for (int i = 0; i < 300; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(busy.front()->calls, 10);
  EXPECT_EQ(runtime.tweens().ActiveCount(), 200u);
}

}  // namespace
}  // namespace gemshaft
