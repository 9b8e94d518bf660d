// Routines and delayed calls: when each wait resumes within the frame, who stops them, and nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

class Steps : public Component {
 public:
  std::vector<std::string> log;
  int invoked = 0;

  Routine Timed(float seconds) {
    log.push_back("begin");
    co_await WaitForSeconds{seconds};
    log.push_back("after " + std::to_string(runtime().time().frameCount));
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      log.push_back("frame " + std::to_string(runtime().time().frameCount));
    }
  }
  Routine Inner() {
    log.push_back("inner begin");
    co_await NextFrame{};
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer begin");
    co_await Inner();
    log.push_back("outer end");
  }
  Routine EndThenFixed() {
    co_await EndOfFrame{};
    log.push_back("end of frame " + std::to_string(runtime().time().frameCount));
    co_await NextFixedStep{};
    log.push_back("fixed step " + std::to_string(runtime().time().fixedStepCount));
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
  void Count() { ++invoked; }

 protected:
  void Update() override { log.push_back("update"); }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : steps(runtime.CreateGameObject("S").AddComponent<Steps>()) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Tick(1.0 / 60.0);
  }
  Runtime runtime;
  Steps& steps;
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
  steps.StartCoroutine(steps.Timed(0.1f));
  EXPECT_EQ(steps.log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, TimedWaitResumesInTheFirstFrameWhoseTimeReachesIt) {
  Frames(1);
  steps.log.clear();
  steps.StartCoroutine(steps.Timed(0.1f));  // 6 frames of 1/60 s
  Frames(7);
  std::vector<std::string> after;
  for (const auto& l : steps.log)
    if (l.rfind("after", 0) == 0) after.push_back(l);
  EXPECT_EQ(after, std::vector<std::string>{"after 7"});
}

TEST_F(RoutineTest, NextFrameResumesAfterThatFramesUpdates) {
  Frames(1);
  steps.log.clear();
  steps.StartCoroutine(steps.Frames());
  Frames(2);
  EXPECT_EQ(steps.log, (std::vector<std::string>{"update", "frame 2", "update", "frame 3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuter) {
  steps.StartCoroutine(steps.Outer());
  EXPECT_EQ(steps.log, (std::vector<std::string>{"outer begin", "inner begin"}));
  Frames(1);
  EXPECT_EQ(steps.log.back(), "outer end");
  EXPECT_EQ(runtime.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  steps.StartCoroutine(steps.EndThenFixed());
  Frames(1);  // frame 1: no fixed step yet at t = 1/60
  EXPECT_EQ(steps.log, (std::vector<std::string>{"update", "end of frame 1"}));
  Frames(1);  // frame 2: the first fixed step comes before the updates
  EXPECT_EQ(steps.log, (std::vector<std::string>{"update", "end of frame 1", "fixed step 1", "update"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingDoesNot) {
  steps.StartCoroutine(steps.Forever());
  steps.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "tick"), 2);
  steps.gameObject().SetActive(false);
  EXPECT_EQ(runtime.scheduler().RunningCount(), 0u);
  steps.gameObject().SetActive(true);
  steps.SetEnabled(true);
  steps.log.clear();
  Frames(2);
  EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "tick"), 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  steps.StartCoroutine(steps.Forever());
  runtime.Destroy(steps.gameObject());
  Frames(1);
  EXPECT_EQ(runtime.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationAndRepeat) {
  steps.Invoke(&Steps::Count, 0.05f);
  steps.gameObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(steps.invoked, 1);
  steps.Invoke(&Steps::Count, 0.0f, 1.0f / 60.0f);
  Frames(3);
  EXPECT_EQ(steps.invoked, 4);
  steps.CancelInvoke();
  Frames(3);
  EXPECT_EQ(steps.invoked, 4);
}

TEST(FixedStepTest, LongFrameRunsAtMostSixteenFixedSteps) {
  Runtime runtime;
  runtime.Tick(1.0);  // capped at 1/3 s
  EXPECT_EQ(runtime.time().fixedStepCount, 16u);
  EXPECT_NEAR(runtime.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_FLOAT_EQ(runtime.time().unscaledDeltaTime, 1.0f);
}

TEST(FixedStepTest, SixtyFramesOfASecondRunFiftySteps) {
  Runtime runtime;
  for (int i = 0; i < 60; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(runtime.time().fixedStepCount, 50u);
}

}  // namespace
}  // namespace gemshaft
