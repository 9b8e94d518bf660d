// Steady frames allocate nothing: once routines have warmed up their frame pool and the lists have grown, a frame
// of updates, waiting and restarting routines, tweens that chain into new tweens, and delayed calls touches no heap.
// With room taken ahead, as the game takes it before its level starts, not even the first frames of play do.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <thread>
#include <vector>

#include "alloc_counter/AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/FramePool.h"
#include "platform/routine/Scheduler.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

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

// A first minute of play in a few frames: routines and tweens by the dozen, a first fade of a renderer, money and
// price texts, and save keys the save has never held.
class FirstPlay : public Component {
 public:
  static constexpr std::array<std::string_view, 4> kNewKeys = {
      "IsBoughtNecklaceMakerAreaNecklaceMaker", "IsShowedWaitForMeltedDiamond2", "NeedMoneyCountOxygenUpgradeArea",
      "EastFloorAreaTutorialFinished"};
  int frames = 0;
  Text* money = nullptr;

 protected:
  Routine Wait(float seconds) {
    co_await WaitForSeconds{seconds};
    co_await NextFrame{};
  }
  void Update() override {
    if (++frames > 4) return;
    for (int i = 0; i < 30; ++i) StartCoroutine(Wait(0.1f * static_cast<float>(i)));
    for (int i = 0; i < 30; ++i) runtime().tweens().LocalMove(transform(), Vector3(0, static_cast<float>(i), 0), 1);
    if (frames == 1) runtime().tweens().Fade(*GetComponent<MeshRenderer>(), 0.5f, 0.3f);
    money->SetText(text::FixedDouble(12344.999 * frames, 2));
    money->SetText(text::General(1.0f / 3.0f + static_cast<float>(frames)));
    runtime().prefs().SetInt(kNewKeys[static_cast<size_t>(frames - 1)], frames);
    runtime().prefs().Commit();
  }
};

TEST(SteadyFrameAllocationTest, WithRoomTakenAheadTheFirstFramesOfPlayAllocateNothing) {
  Runtime runtime;
  runtime.tweens().Reserve(160);
  runtime.scheduler().Reserve(160, 4);
  runtime.prefs().ReserveKeys(8);
  frame_pool::Reserve(2048, 160);
  GameObject& player = runtime.CreateGameObject("Player");
  player.AddComponent<MeshRenderer>();
  FirstPlay& play = player.AddComponent<FirstPlay>();
  play.money = &runtime.CreateGameObject("Money").AddComponent<Text>();

  alloc::CountAllocations counter;
  for (int i = 0; i < 10; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(runtime.scheduler().RunningCount(), 0u);
  EXPECT_EQ(runtime.tweens().ActiveCount(), 121u);
  EXPECT_TRUE(player.GetComponent<MeshRenderer>()->HasOwnMaterial());
  EXPECT_EQ(play.money->text(), "4.333333");
  EXPECT_EQ(runtime.prefs().GetInt(FirstPlay::kNewKeys[3]), 4);
}

// The count is the calling thread's: the save keeper and the sound maker allocate on threads of their own, and a
// frame that allocates nothing must read as nothing however busy they are meanwhile.
TEST(SteadyFrameAllocationTest, AnotherThreadsAllocationsAreNotCounted) {
  alloc::CountAllocations counter;
  std::thread([] {
    alloc::CountAllocations own;
    std::vector<std::vector<int>> lists(100, std::vector<int>(10));
    EXPECT_GE(own.count(), 101u);
  }).join();
  // Starting and joining the thread is this thread's own work; the hundred lists are not.
  EXPECT_LT(counter.count(), 100u);
}

}  // namespace
}  // namespace gemshaft
