// Routines and delayed calls: when each wait resumes within the frame, who stops them, and nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/routine/Scheduler.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

// Drives small components whose routines write to a log or note the frame count when they resume,
// then compares that record with the exact order or frame expected. A test starts a routine with
// StartCoroutine, moves the runtime on with Frames or Tick, and reads what was written. In Steps
// the routines share one log with Update, so the position of an entry tells where in the frame a
// wait ended. The later tests build a Runtime of their own for each case, because the expected
// frame numbers count from its first Tick.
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
  void Frames(int n) { testing::Frames(runtime, n); }
  // Must stay declared before steps: members are initialised in declaration order, and the
  // constructor creates the Steps component out of this runtime.
  Runtime runtime;
  Steps& steps;
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
  // No frame is run before the check, so "begin" can only have been written inside StartCoroutine
  // itself.
  steps.StartCoroutine(steps.Timed(0.1f));
  EXPECT_EQ(steps.log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, TimedWaitResumesInTheFirstFrameWhoseTimeReachesIt) {
  Frames(1);
  steps.log.clear();
  // Begun after frame 1, so the sixth frame from there is frame 7. As a float 0.1 is slightly more
  // than 0.1, yet the wait must not slip to frame 8, which the seven frames run below would also
  // reach.
  steps.StartCoroutine(steps.Timed(0.1f));  // 6 frames of 1/60 s
  Frames(7);
  std::vector<std::string> after;
  // Update adds an entry each frame and the body adds "begin", so only entries starting with
  // "after" are kept; rfind with position 0 matches at the start of the text alone.
  for (const auto& l : steps.log)
    if (l.rfind("after", 0) == 0) after.push_back(l);
  EXPECT_EQ(after, std::vector<std::string>{"after 7"});
}

TEST_F(RoutineTest, NextFrameResumesAfterThatFramesUpdates) {
  Frames(1);
  steps.log.clear();
  // Begun between frames 1 and 2, so the first of its three waits ends in frame 2. Two frames are
  // run, which leaves the third wait pending when the log is compared.
  steps.StartCoroutine(steps.Frames());
  Frames(2);
  EXPECT_EQ(steps.log, (std::vector<std::string>{"update", "frame 2", "update", "frame 3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuter) {
  steps.StartCoroutine(steps.Outer());
  EXPECT_EQ(steps.log, (std::vector<std::string>{"outer begin", "inner begin"}));
  // One frame is enough for both: the inner routine resumes and ends, and the outer carries on in
  // the same frame without a further wait.
  Frames(1);
  EXPECT_EQ(steps.log.back(), "outer end");
  EXPECT_EQ(runtime.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  steps.StartCoroutine(steps.EndThenFixed());
  Frames(1);  // frame 1: no fixed step yet at t = 1/60
  EXPECT_EQ(steps.log, (std::vector<std::string>{"update", "end of frame 1"}));
  Frames(1);  // frame 2: the first fixed step comes before the updates
  // After two frames 0.033 s have passed, more than one fixed step of 0.02 s (fifty a second), so
  // the step is logged ahead of frame 2's "update".
  EXPECT_EQ(steps.log, (std::vector<std::string>{"update", "end of frame 1", "fixed step 1", "update"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingDoesNot) {
  steps.StartCoroutine(steps.Forever());
  // Disabling the component leaves its routines running, so two frames still give two ticks.
  steps.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "tick"), 2);
  steps.gameObject().SetActive(false);
  // Read before another frame runs: deactivating the object has to drop the routine at once, not
  // at the next resume.
  EXPECT_EQ(runtime.scheduler().RunningCount(), 0u);
  steps.gameObject().SetActive(true);
  steps.SetEnabled(true);
  // Drops the two earlier ticks, so that the count below covers just the frames after the object
  // is active again.
  steps.log.clear();
  Frames(2);
  EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "tick"), 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  steps.StartCoroutine(steps.Forever());
  runtime.Destroy(steps.gameObject());
  // The count is read after a frame, so the test does not ask for the routine to end inside
  // Destroy itself.
  Frames(1);
  EXPECT_EQ(runtime.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationAndRepeat) {
  // Set at time 0 and due after 0.05 s, which is the third frame of 1/60 s; the call arrives
  // although the object is inactive by then.
  steps.Invoke(&Steps::Count, 0.05f);
  steps.gameObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(steps.invoked, 1);
  // No delay and a repeat every 1/60 s gives one call in each of the three frames, taking the
  // count from 1 to 4.
  steps.Invoke(&Steps::Count, 0.0f, 1.0f / 60.0f);
  Frames(3);
  EXPECT_EQ(steps.invoked, 4);
  steps.CancelInvoke();
  Frames(3);
  EXPECT_EQ(steps.invoked, 4);
}

// A wait begun in an Update of frame 1 at 60 frames a second.
class Waiter : public Component {
 public:
  float seconds = 0;
  bool realtime = false;
  // Zero means not resumed yet, which is unambiguous because the first frame is number 1.
  uint64_t resumedIn = 0;
  // Keeps Update from starting a second wait in later frames, which would overwrite resumedIn.
  bool begun = false;
  // Two routines rather than one with a wait in each branch: clang 14 crashes splitting the latter.
  Routine WaitScaled() {
    co_await WaitForSeconds{seconds};
    resumedIn = runtime().time().frameCount;
  }
  Routine WaitRealtime() {
    co_await WaitForSecondsRealtime{seconds};
    resumedIn = runtime().time().frameCount;
  }

 protected:
  void Update() override {
    if (begun) return;
    begun = true;
    StartCoroutine(realtime ? WaitRealtime() : WaitScaled());
  }
};

TEST(TimedWaitTest, ResumesInTheFirstFrameWhoseElapsedTimeReachesTheWait) {
  struct Case {
    float seconds;
    float timeScale;
    bool realtime;
    uint64_t frame;
  } cases[] = {
      {0.0f, 1, false, 2},       // a wait of nothing still lets one frame pass
      {1.0f / 60, 1, false, 2},  // exactly one frame
      {0.02f, 1, false, 3},      // a little over one frame takes two
      {0.05f, 1, false, 4},      // three frames, reached to the last bit
      {0.1f, 0.5f, false, 13},   // game time runs at half speed
      {0.1f, 0.5f, true, 7},     // real time does not
      {0.0f, 0.0f, false, 2},    // stopped game time still passes a zero wait
  };
  // The wait begins in frame 1, so the expected frame is 1 plus the frames needed. At half speed
  // each frame adds 1/120 s, so 0.1 s takes 12 frames and ends in frame 13.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s at scale " << c.timeScale << (c.realtime ? " real" : ""));
    Runtime runtime;
    runtime.mutableTime().timeScale = c.timeScale;
    Waiter& waiter = runtime.CreateGameObject("W").AddComponent<Waiter>();
    waiter.seconds = c.seconds;
    waiter.realtime = c.realtime;
    // Twenty frames exceed the largest expected answer, 13, so a wait that does not end fails the
    // comparison instead of hanging the test.
    for (int i = 0; i < 20 && waiter.resumedIn == 0; ++i) runtime.Tick(1.0 / 60.0);
    EXPECT_EQ(waiter.resumedIn, c.frame);
  }
}

// Waits on a flag that a later component raises in its Update.
class Watcher : public Component {
 public:
  bool flag = false;
  std::vector<uint64_t> resumed;
  Routine Watch() {
    // The condition captures this, so the Watcher has to stay alive for as long as the wait is
    // checked.
    co_await WaitUntil{[this] { return flag; }};
    resumed.push_back(runtime().time().frameCount);
  }
};

class Raiser : public Component {
 public:
  Watcher* watcher = nullptr;
  uint64_t raiseIn = 0;

 protected:
  void Update() override {
    // Comes before the raise below, so with raiseIn 1 the wait begins while the flag is still
    // false.
    if (runtime().time().frameCount == 1) watcher->StartCoroutine(watcher->Watch());
    if (runtime().time().frameCount == raiseIn) watcher->flag = true;
  }
};

TEST(WaitUntilTest, HoldsAtOnceIfTrueElseChecksAfterTheUpdatesOfLaterFrames) {
  struct Case {
    uint64_t raiseIn;  // 0: true before the wait begins
    uint64_t resumedIn;
  } cases[] = {{0, 1}, {1, 2}, {3, 3}};
  // A flag already true lets the routine through in frame 1. Raised in frame 1 just after the wait
  // began, it is first noticed in frame 2. Raised in frame 3's Update, it is seen in frame 3, as
  // the check follows the updates.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raiseIn);
    Runtime runtime;
    GameObject& o = runtime.CreateGameObject("O");
    Watcher& watcher = o.AddComponent<Watcher>();
    Raiser& raiser = o.AddComponent<Raiser>();
    raiser.watcher = &watcher;
    raiser.raiseIn = c.raiseIn;
    // Frame counts start at 1, so Raiser's comparison cannot match 0 and the flag has to be set
    // here.
    watcher.flag = c.raiseIn == 0;
    for (int i = 0; i < 5; ++i) runtime.Tick(1.0 / 60.0);
    EXPECT_EQ(watcher.resumed, std::vector<uint64_t>{c.resumedIn});
  }
}

class EveryEnd : public Component {
 public:
  std::vector<uint64_t> frames;
  Routine Loop() {
    for (;;) {
      // If a wait begun at the end of a frame were satisfied by that same frame, this loop would
      // spin without ever leaving it.
      co_await EndOfFrame{};
      frames.push_back(runtime().time().frameCount);
    }
  }
};

TEST(EndOfFrameTest, AWaitBegunAtTheEndOfAFrameWaitsForTheNextFramesEnd) {
  Runtime runtime;
  EveryEnd& e = runtime.CreateGameObject("E").AddComponent<EveryEnd>();
  e.StartCoroutine(e.Loop());
  for (int i = 0; i < 3; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(e.frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(FixedStepTest, LongFrameRunsAtMostSixteenFixedSteps) {
  Runtime runtime;
  runtime.Tick(1.0);  // capped at 1/3 s
  // A third of a second holds 16.67 steps of 0.02 s, and only whole steps are run.
  EXPECT_EQ(runtime.time().fixedStepCount, 16u);
  EXPECT_NEAR(runtime.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_FLOAT_EQ(runtime.time().unscaledDeltaTime, 1.0f);
}

TEST(FixedStepTest, SixtyFramesOfASecondRunFiftySteps) {
  Runtime runtime;
  for (int i = 0; i < 60; ++i) runtime.Tick(1.0 / 60.0);
  // 60 frames of 1/60 s must add up to the full second; losing a little to rounding would leave
  // the fiftieth step unrun.
  EXPECT_EQ(runtime.time().fixedStepCount, 50u);
}

}  // namespace
}  // namespace gemshaft
