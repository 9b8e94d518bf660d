// The tween facility as the game relies on it: when start values are read, exact end values, the jump arc, the
// three ways of turning, shakes that settle, callback order, targets that die or sleep, callbacks that kill and
// start tweens, and a steady pool that never touches the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "alloc_counter/AllocationCounter.h"
#include "platform/core/ColorTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

// Colour target that only stores what it is given, so a test can compare the written colour
// exactly. The four starting channels leave red, green and blue at values a fade must not disturb.
class Swatch : public ColorTarget {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color color{1.0f, 0.5f, 0.25f, 1.0f};
};

// Angles read back wrap into [0, 360); compare them as turns.
void ExpectAngles(Vector3 actual, Vector3 expected) {
  // The difference is taken as a turn, so 359.9999 against 0 counts as 0.0001 degrees off and not
  // as nearly 360. Each axis is compared by itself, so two different Euler triples for the same
  // rotation would still fail.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(math::DeltaAngle(expected[i], actual[i]), 0.0f, 1e-3f) << "axis " << i << ": " << actual[i];
  }
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

// Every test gets its own Runtime, so no tween or object carries over. Frame() is the only thing
// that moves time; the steps of 0.25 and 0.125 used below are exact in binary, which lets many
// tests compare positions for equality.
class TweensTest : public ::testing::Test {
 protected:
  void Frame(double seconds = 1.0 / 60.0) { runtime.Tick(seconds); }
  Tweens& tweens() { return runtime.tweens(); }
  // Tests hold the returned reference while they create more objects, so a Transform has to stay
  // at its address as the scene grows.
  Transform& Make(Vector3 position = Vector3(0.0f)) {
    Transform& t = runtime.CreateGameObject("T").transform();
    t.SetPosition(position);
    return t;
  }

  Runtime runtime;
};

TEST_F(TweensTest, StartValueIsReadAtTheFirstUpdateWhichAlreadyAppliesThatFramesDelta) {
  Transform& t = Make();
  // With the start read late, the tween runs from 4 to 10: a quarter of the way is 4 + 6 * 0.25 =
  // 5.5, and half is 7. A start read at creation would give 2.5 on the first frame.
  Tween tween = tweens().Move(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
  t.SetPosition(Vector3(4, 0, 0));  // moved between creation and the first frame
  Frame(0.25);
  EXPECT_FLOAT_EQ(t.position().x, 5.5f);
  Frame(0.25);
  EXPECT_FLOAT_EQ(t.position().x, 7.0f);
  EXPECT_TRUE(tween.IsActive());
}

// Frame deltas arrive as floats, a little over or under the true frame time; a tween of 35 fixed steps must still
// end on the frame its duration says, whatever the frame rate.
TEST_F(TweensTest, TweenEndsOnTheFrameItsDurationSaysAtCommonFrameRates) {
  for (int rate : {60, 50, 30}) {
    SCOPED_TRACE(rate);
    Transform& t = Make();
    bool done = false;
    tweens().MoveY(t, 1.0f, 35 * Time::kFixedDeltaTime).OnComplete([&] { done = true; });
    // 35 steps of 1/50 s last 0.7 s, which is 42 frames at 60, 35 at 50 and 21 at 30. The integer
    // division leaves no remainder for these three rates; another rate needs the same check before
    // it joins the list.
    const int frames = 35 * rate / 50;
    for (int frame = 1; frame < frames; ++frame) Frame(1.0 / rate);
    // Checked one frame early as well, so an accumulated time slightly above the true one may not
    // end the tween too soon, nor one slightly below it make it a frame late.
    EXPECT_FALSE(done);
    Frame(1.0 / rate);
    EXPECT_TRUE(done);
  }
}

// The ends have no exact binary form, and start + (end - start) can miss them by a rounding step.
// The checks use equality, so the last update has to write the end itself, whatever the ease and
// the kind of tween.
TEST_F(TweensTest, LastUpdateWritesExactlyTheEndValue) {
  const Vector3 end(1.3f, -2.9f, 7.7f);
  Transform& moved = Make(Vector3(0.1f, 0.7f, 0.3f));
  Transform& parent = Make(Vector3(3, 1, 2));
  Transform& local = Make();
  // Under a parent away from the origin, local and world positions differ, so a LocalMove that
  // wrote the world position would not pass.
  local.SetParent(&parent, false);
  Transform& scaled = Make();
  Transform& jumped = Make(Vector3(0.3f, 0.1f, 0.9f));
  Transform& axis = Make(Vector3(0.3f, 0.1f, 0.9f));
  Swatch& faded = runtime.CreateGameObject("F").AddComponent<Swatch>();
  Swatch& tinted = runtime.CreateGameObject("C").AddComponent<Swatch>();
  float number = 0.1f;
  const float d = 0.37f;
  tweens().Move(moved, end, d);
  tweens().LocalMove(local, end, d).SetEase(Ease::InOutSine);
  tweens().Scale(scaled, end, d).SetEase(Ease::Linear);
  tweens().Jump(jumped, end, 2.3f, 3, d);
  tweens().MoveZ(axis, 7.7f, d);
  tweens().Fade(faded, 0.3f, d);
  tweens().ToColor(tinted, Color(0.1f, 0.2f, 0.3f, 0.7f), d);
  tweens().To(
      faded, [&] { return number; }, [&](float v) { number = v; }, 0.7f, d);
  // 0.37 s is 22.2 frames of 1/60 s, so all the tweens end on the 23rd; the remaining frames show
  // that nothing changes the values afterwards.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(tweens().ActiveCount(), 0u);
  EXPECT_EQ(moved.position(), end);
  EXPECT_EQ(local.localPosition(), end);
  EXPECT_EQ(scaled.localScale(), end);
  EXPECT_EQ(jumped.position(), end);
  // Only z may change here: x and y must keep their exact starting values.
  EXPECT_EQ(axis.position(), Vector3(0.3f, 0.1f, 7.7f));
  EXPECT_EQ(faded.color, Color(1.0f, 0.5f, 0.25f, 0.3f));
  EXPECT_EQ(tinted.color, Color(0.1f, 0.2f, 0.3f, 0.7f));
  EXPECT_EQ(number, 0.7f);
}

TEST_F(TweensTest, MoveAlongOneAxisLeavesTheOtherAxesToWhateverElseMovesTheObject) {
  Transform& t = Make(Vector3(1, 2, 3));
  tweens().MoveX(t, 9.0f, 1.0f).SetEase(Ease::Linear);
  Frame(0.25);
  // Something else moves y and z in mid-tween. The next update may write x alone, 1 + 8 * 0.5 = 5,
  // and has to take the other two from the current position instead of the ones it started with.
  t.SetPosition(Vector3(t.position().x, 20, 30));
  Frame(0.25);
  EXPECT_EQ(t.position(), Vector3(5, 20, 30));
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStartValue) {
  Transform& t = Make(Vector3(1, 2, 3));
  // The offset is added to the start read at the first update, (5, 5, 5), which gives (6, 6, 6).
  // Resolving it at creation would end at (2, 3, 4).
  tweens().Move(t, Vector3(1, 1, 1), 0.5f).SetRelative();
  t.SetPosition(Vector3(5, 5, 5));
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(t.position(), Vector3(6, 6, 6));
}

// From (0, 1, 0) to (4, 3, -2), power 2, two hops, one second, default ease; frames of 1/8 s.
TEST_F(TweensTest, JumpFollowsHopsOnTopOfAnEasedClimbInWorldAndLocalSpace) {
  struct Point {
    int frame;
    Vector3 position;
  };
  // T is the eased progress 1 - (1 - u)^2, and x and z follow it directly. The height is the
  // start, plus the climb eased a second time by the same curve, plus a parabola per hop. At u
  // 0.5, T is 0.75: the climb is 2 * 0.9375 = 1.875, and 2 * 0.75 = 1.5 hops puts the second at
  // its top of 2, so y is 1 + 1.875 + 2 = 4.875.
  const Point points[] = {
      {2, Vector3(1.75f, 3.2421875f, -0.875f)},  // u 0.25: T 0.4375, first hop near its end
      {4, Vector3(3.0f, 4.875f, -1.5f)},         // u 0.5: T 0.75, top of the second hop
      {6, Vector3(3.75f, 3.8671875f, -1.875f)},  // u 0.75: T 0.9375
      {8, Vector3(4.0f, 3.0f, -2.0f)},
  };
  Transform& world = Make(Vector3(0, 1, 0));
  Transform& parent = Make(Vector3(100, 50, 0));
  Transform& local = Make();
  local.SetParent(&parent, false);
  local.SetLocalPosition(Vector3(0, 1, 0));
  tweens().Jump(world, Vector3(4, 3, -2), 2.0f, 2, 1.0f);
  tweens().LocalJump(local, Vector3(4, 3, -2), 2.0f, 2, 1.0f);
  int frame = 0;
  // The frame counter lives outside this loop, so each point advances only the frames since the
  // one before it, and the points must stay in ascending order.
  for (const Point& p : points) {
    while (frame < p.frame) {
      Frame(0.125);
      ++frame;
    }
    SCOPED_TRACE(p.frame);
    ExpectNear(world.position(), p.position);
    ExpectNear(local.localPosition(), p.position);
  }
}

TEST_F(TweensTest, RotateModesTurnTheShortWayTheRawWayOrAboutTheObjectsOwnAxes) {
  struct Case {
    const char* name;
    RotateMode mode;
    Vector3 end;
    Vector3 atHalf;
    Vector3 atEnd;
  };
  // All cases start at yaw 350. Shortest turns +20 degrees through 0, and 730 counts as 10.
  // Beyond360 interpolates the raw numbers, so halfway between 350 and 10 is 180. LocalAxisAdd
  // adds the end to the start: half of a full turn gives 350 + 180 = 530, read as 170, and the
  // whole turn comes back to 350.
  const Case cases[] = {
      {"shortest", RotateMode::Shortest, Vector3(0, 10, 0), Vector3(0, 0, 0), Vector3(0, 10, 0)},
      {"shortest, end past a full turn", RotateMode::Shortest, Vector3(0, 730, 0), Vector3(0, 0, 0), Vector3(0, 10, 0)},
      {"beyond 360", RotateMode::Beyond360, Vector3(0, 10, 0), Vector3(0, 180, 0), Vector3(0, 10, 0)},
      {"local axis add, a full turn", RotateMode::LocalAxisAdd, Vector3(0, 360, 0), Vector3(0, 170, 0),
       Vector3(0, 350, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    t.SetLocalEulerAngles(Vector3(0, 350, 0));
    tweens().LocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    Frame(0.25);
    Frame(0.25);
    ExpectAngles(t.localEulerAngles(), c.atHalf);
    Frame(0.25);
    Frame(0.25);
    ExpectAngles(t.localEulerAngles(), c.atEnd);
  }
}

TEST_F(TweensTest, LocalAxisAddTurnsAboutTheObjectsOwnAxisNotTheWorlds) {
  Transform& t = Make();
  t.SetRotation(math::Euler(Vector3(90, 0, 0)));  // looking straight down
  // The result is checked by the forward direction, because at a pitch of 90 degrees many pairs of
  // yaw and roll describe the same rotation.
  tweens().Rotate(t, Vector3(0, 90, 0), 0.5f, RotateMode::LocalAxisAdd);
  Frame(0.25);
  Frame(0.25);
  // Yawing about its own up (world +Z now) swings the view from down to +X; a world yaw would leave it down.
  ExpectNear(t.forward(), Vector3(1, 0, 0));
}

TEST_F(TweensTest, ShakeRotationWandersWithinItsStrengthFadesAndSettlesOnTheStartingAngles) {
  const Vector3 start(10, 20, 30);
  Transform& t = Make();
  t.SetLocalEulerAngles(start);
  Tween shake = tweens().ShakeRotation(t, 0.7f, Vector3(50), 10, 50, true);
  std::vector<float> offsets;
  // One offset is taken after every frame, including the one that ends the shake, so 0.7 s at 60
  // frames per second gives 42 entries.
  while (shake.IsActive()) {
    Frame();
    const Vector3 angles = t.localEulerAngles();
    const Vector3 offset(math::DeltaAngle(start.x, angles.x), math::DeltaAngle(start.y, angles.y),
                         math::DeltaAngle(start.z, angles.z));
    offsets.push_back(glm::length(offset));
  }
  // This has to stop the test on a mismatch: the maxima below dereference ranges of a third of the
  // list, 14 entries, which must not be empty.
  ASSERT_EQ(offsets.size(), 42u);
  // The limit holds for the length of the whole offset. Three axes swinging by 50 independently
  // could reach about 86.6 together.
  for (size_t i = 0; i < offsets.size(); ++i) EXPECT_LE(offsets[i], 50.01f) << "frame " << i;
  // Fading out, the last third of the time holds only the end of the swing back from a waypoint of 2/7 strength.
  const size_t third = offsets.size() / 3;
  EXPECT_GT(*std::max_element(offsets.begin(), offsets.begin() + static_cast<long>(third)), 20.0f);
  EXPECT_LT(*std::max_element(offsets.end() - static_cast<long>(third), offsets.end()), 10.0f);
  ExpectAngles(t.localEulerAngles(), start);
}

TEST_F(TweensTest, FreeTweenReadsItsGetterOnceAndCallsBackInOrder) {
  GameObject& owner = runtime.CreateGameObject("Owner");
  std::vector<std::string> log;
  float source = 0;
  int reads = 0;
  tweens()
      .To(
          owner,
          [&] {
            ++reads;
            return source;
          },
          [&](float v) { log.push_back("set " + std::to_string(static_cast<int>(v))); }, 10.0f, 0.5f)
      .SetEase(Ease::Linear)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnComplete([&] { log.push_back("complete"); });
  // Running linearly from 2 to 10 in 0.5 s, the setter gets 6 and then 10. The setter comes before
  // the update callback, and completion follows the last update. The third frame finds the tween
  // over and must log nothing.
  source = 2;  // read at the first update, not at creation
  Frame(0.25);
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "set 6", "update", "set 10", "update", "complete"}));
}

// A destroyed object goes at the end of its frame; its tweens update in that frame and then end without completing.
TEST_F(TweensTest, DestroyedTargetEndsItsTweensSilently) {
  Transform& moved = Make();
  Swatch& swatch = runtime.CreateGameObject("S").AddComponent<Swatch>();
  Swatch& owner = runtime.CreateGameObject("O").AddComponent<Swatch>();
  int completions = 0;
  int updates = 0;
  Tween move = tweens().Move(moved, Vector3(1, 0, 0), 1.0f).OnComplete([&] { ++completions; });
  Tween fade = tweens().Fade(swatch, 0.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween number = tweens()
                     .To(
                         owner, [] { return 0.0f; }, [&](float) { ++updates; }, 1.0f, 1.0f)
                     .OnComplete([&] { ++completions; });
  Frame(0.25);
  runtime.Destroy(moved.gameObject());
  runtime.Destroy(swatch);
  runtime.Destroy(owner);
  for (int i = 0; i < 5; ++i) Frame(0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(number.IsActive());
  EXPECT_EQ(completions, 0);
  // One update comes from the frame before the destruction and one from the frame in which the
  // owner goes.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, DeactivatedTargetKeepsTweening) {
  Transform& t = Make();
  bool done = false;
  tweens().Move(t, Vector3(2, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  t.gameObject().SetActive(false);
  Frame(0.25);
  EXPECT_FLOAT_EQ(t.position().x, 1.0f);
  Frame(0.25);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.position(), Vector3(2, 0, 0));
}

TEST_F(TweensTest, CallbacksMayKillTweensIncludingTheirOwn) {
  Transform& a = Make();
  Transform& b = Make();
  Transform& c = Make();
  int bUpdates = 0;
  int aUpdates = 0;
  bool aCompleted = false;
  Tween tb = tweens().MoveX(b, 1.0f, 1.0f).OnUpdate([&] { ++bUpdates; });
  TweenId bId = tb.id();
  Tween ta = tweens().MoveX(a, 1.0f, 1.0f);
  Tween tc = tweens().MoveX(c, 1.0f, 1.0f);
  TweenId aId = ta.id();
  TweenId cId = tc.id();
  // The callback is attached once all three tweens exist, since it needs their ids. The ids are
  // copied into it, while the counters are shared by reference. It runs in the middle of the
  // update pass, after b and before c, so the pass has to cope with tweens ending before, at and
  // after its current place.
  ta.OnUpdate([&, aId, bId, cId] {
      ++aUpdates;
      tweens().Kill(aId);
      tweens().Kill(bId);
      tweens().Kill(cId, true);  // completing c from here writes its end at once
    }).OnComplete([&] { aCompleted = true; });
  Frame(0.25);
  // A second frame shows that the kills last: neither counter may rise again.
  Frame(0.25);
  EXPECT_EQ(aUpdates, 1);
  EXPECT_EQ(bUpdates, 1);  // b updated before a killed it
  EXPECT_FALSE(aCompleted);
  EXPECT_EQ(c.position().x, 1.0f);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, CompletionMayStartTheNextTweenWhichBeginsNextFrameFromWhereTheLastEnded) {
  Transform& t = Make();
  std::vector<float> xs;
  // Each tween created in a completion callback waits for the next frame. The first ends at 1; the
  // second then goes 1 to 3 in two frames, through 2; the third takes one frame to 0. Updating a
  // new tween in the frame that created it would reach 2 already in the first entry.
  tweens().MoveX(t, 1.0f, 0.25f).OnComplete([&] {
    tweens().MoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { tweens().MoveX(t, 0.0f, 0.25f); });
  });
  for (int i = 0; i < 5; ++i) {
    Frame(0.25);
    xs.push_back(t.position().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 0, 0}));
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, KillingAllOfATargetCompletesOnRequestEvenBeforeTheFirstUpdate) {
  Transform& t = Make(Vector3(1, 0, 0));
  Transform& other = Make();
  bool done = false;
  tweens().Move(t, Vector3(5, 0, 0), 1.0f).OnComplete([&] { done = true; });
  tweens().Rotate(t, Vector3(0, 90, 0), 1.0f);
  Tween untouched = tweens().Move(other, Vector3(5, 0, 0), 1.0f);
  // No frame has run, so no start value has been read. Completing must still write both ends and
  // call the callback before KillAll returns, and must leave the tween of the other object alone.
  tweens().KillAll(t, true);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.position(), Vector3(5, 0, 0));
  ExpectAngles(t.eulerAngles(), Vector3(0, 90, 0));
  EXPECT_TRUE(untouched.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 1u);
}

TEST_F(TweensTest, StaleIdNeverReachesTheTweenThatReusesItsSlot) {
  Transform& t = Make();
  Tween old = tweens().Move(t, Vector3(5, 0, 0), 0.25f);
  Frame(0.25);  // ends, and its slot is freed
  Tween fresh = tweens().Move(t, Vector3(9, 0, 0), 1.0f);
  // Both ids must share the slot index, otherwise the stale calls below would prove nothing. With
  // equal indices, only the rest of the id can tell the two tweens apart.
  ASSERT_EQ(fresh.id().index, old.id().index);
  // Calls through an ended handle must do nothing, chained ones included. The fresh tween has to
  // stay active, keep its own callbacks and still reach 9 after its full second.
  old.Kill();
  old.SetEase(Ease::Linear).OnComplete([] { FAIL() << "a stale id reached a new tween"; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  for (int i = 0; i < 4; ++i) Frame(0.25);
  EXPECT_EQ(t.position(), Vector3(9, 0, 0));
}

TEST_F(TweensTest, DelayHoldsTheStartAndCarriesTheRestOfTheFrameIntoTheTween) {
  Transform& t = Make();
  bool started = false;
  tweens().MoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
  Frame(0.25);
  t.SetPosition(Vector3(2, 0, 0));
  EXPECT_FALSE(started);
  // The time is now 0.55 s, 0.05 s past the delay. The start is read only when the delay ends, so
  // it is 2, and x becomes 2 + 2 * 0.05 = 2.1.
  Frame(0.3f);
  EXPECT_TRUE(started);
  EXPECT_NEAR(t.position().x, 2.1f, 1e-5f);
}

TEST_F(TweensTest, SteadyPoolOfRunningTweensAllocatesNothingAfterWarmUp) {
  std::vector<Transform*> objects;
  std::vector<Swatch*> swatches;
  // Objects and lists are built before any counting, so their own allocations stay out of the
  // result.
  for (int i = 0; i < 50; ++i) {
    objects.push_back(&Make(Vector3(static_cast<float>(i), 0, 0)));
    swatches.push_back(&runtime.CreateGameObject("S").AddComponent<Swatch>());
  }
  int calls = 0;
  float sink = 0;
  auto startRound = [&] {
    for (size_t i = 0; i < objects.size(); ++i) {
      Transform* t = objects[i];
      // This closure has the largest capture of the round, and its tween is started in the middle
      // of an update. If storing either needed the heap, the count below would show it.
      tweens().Jump(*t, Vector3(1, 0, 1), 1.0f, 1, 0.5f).OnComplete([this, t, &calls] {
        ++calls;
        tweens().LocalMove(*t, Vector3(0.0f), 0.25f);
      });
      tweens().ShakeRotation(*t, 0.7f, Vector3(50), 10, 50, true);
      tweens().Rotate(*t, Vector3(0, 180, 0), 0.4f).OnUpdate([&calls] { ++calls; });
      tweens().Fade(*swatches[i], 0.0f, 0.3f);
      tweens().To(
          t->gameObject(), [&sink] { return sink; }, [&sink](float v) { sink = v; }, 1.0f, 0.6f);
    }
    // 60 frames are one second. The longest chain, a 0.5 s jump followed by a 0.25 s move, fits in
    // it, so every round ends with an empty pool.
    for (int frame = 0; frame < 60; ++frame) Frame();
  };
  // The first round lets the storage grow to the peak the work needs. The counter is created after
  // it, and the identical second round has to manage with that storage.
  startRound();
  ASSERT_EQ(tweens().ActiveCount(), 0u);
  alloc::CountAllocations counter;
  startRound();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace gemshaft
