// The animator: events once per pass however the frames fall, the state machine's conditions and triggers, a
// frozen playback speed, curves on named descendants, and what a controller's description gets wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter/AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

// Answers the operations "Step" and "Swing" and notes each call with its frame.
class Footsteps : public Component {
 public:
  struct Call {
    std::string name;
    uint64_t frame;
    int intParameter;
    float floatParameter;
    std::string stringParameter;
  };
  std::vector<Call> calls;

  int Count(std::string_view name) const {
    int n = 0;
    for (const Call& c : calls) n += c.name == name ? 1 : 0;
    return n;
  }

  bool OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override {
    if (name != "Step" && name != "Swing") return false;
    calls.push_back(
        {std::string(name), runtime().time().frameCount, arg.intParameter, arg.floatParameter, arg.stringParameter});
    return true;
  }
};

AnimationEvent Event(float time, std::string name) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(name);
  return e;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimationClip& AddClip(const std::string& name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    return runtime.assets().Add(name, clip);
  }

  AnimatorController& AddController() {
    auto c = std::make_shared<AnimatorController>();
    return runtime.assets().Add("controller", c);
  }

  // One state playing `clip`.
  Animator& PlayOne(const std::string& clip) {
    AnimatorController& c = AddController();
    c.states.push_back({"Only", {clip, nullptr}, 1});
    return Make(c);
  }

  Animator& Make(AnimatorController& c) {
    Animator& a = walker.AddComponent<Animator>();
    a.controller = {"controller", &c};
    return a;
  }

  void Frames(int n, double delta = testing::kFrame) { testing::Frames(runtime, n, delta); }

  Runtime runtime;
  GameObject& walker = runtime.CreateGameObject("Walker");
  Footsteps& footsteps = walker.AddComponent<Footsteps>();
};

TEST_F(AnimatorTest, LoopingEventFiresOncePerPassWhateverTheFrameStep) {
  struct Case {
    float length;
    double delta;
    int frames;
    float eventTime;
    int expected;
  };
  // 0.07 does not divide 1; 0.3 steps over a whole 0.25 clip, so one frame must meet the event once or twice.
  const Case cases[] = {
      {1.0f, 0.07, 110, 0.0f, 8},   // 7.7 s played: passes start at 0, 1, ..., 7
      {1.0f, 0.07, 110, 0.5f, 8},   //
      {1.0f, 0.07, 110, 1.0f, 7},   // the end of a pass is met as the next begins, not at the start
      {0.25f, 0.3, 9, 0.1f, 11},    // 2.7 s: 0.1, 0.35, ..., 2.6
      {0.25f, 0.3, 9, 0.25f, 10},   // 0.25, 0.5, ..., 2.5
      {0.25f, 0.3, 9, 0.0f, 11},    // 0, 0.25, ..., 2.5
      {0.25f, 0.125, 8, 0.25f, 3},  // frames end exactly on pass ends: 0.25, 0.5, 0.75 (1.0 is the next frame's)
      {0.25f, 0.125, 8, 0.0f, 4},   // 0, 0.25, 0.5, 0.75
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length) + ", delta " + std::to_string(c.delta) + ", event at " +
                 std::to_string(c.eventTime));
    Runtime local;
    GameObject& o = local.CreateGameObject("O");
    Footsteps& log = o.AddComponent<Footsteps>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = c.length;
    clip->loop = true;
    clip->events = {Event(c.eventTime, "Step")};
    local.assets().Add("walk", clip);
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Walk", {"walk", nullptr}, 1});
    o.AddComponent<Animator>().controller = {"c", controller.get()};
    for (int i = 0; i < c.frames; ++i) local.Tick(c.delta);

    EXPECT_EQ(log.Count("Step"), c.expected);
    if (c.delta > c.length) {
      // Every frame spans a whole pass, so none may miss the event.
      for (uint64_t frame = 1; frame <= static_cast<uint64_t>(c.frames); ++frame) {
        int inFrame = 0;
        for (const auto& call : log.calls) inFrame += call.frame == frame ? 1 : 0;
        EXPECT_GE(inFrame, 1) << "frame " << frame;
        EXPECT_LE(inFrame, 2) << "frame " << frame;
      }
    }
  }
}

TEST_F(AnimatorTest, EventsOfAOneShotClipFireOnceIncludingOneAtTheVeryEnd) {
  AnimationEvent last = Event(0.5f, "Swing");
  last.intParameter = 3;
  last.floatParameter = 1.5f;
  last.stringParameter = "left";
  AddClip("swing", 0.5f, false, {Event(0.2f, "Step"), last, Event(0.3f, "Misspelt")});
  Animator& animator = PlayOne("swing");
  Frames(120);

  EXPECT_EQ(footsteps.Count("Step"), 1);
  ASSERT_EQ(footsteps.Count("Swing"), 1);
  const Footsteps::Call& swing = footsteps.calls.back();
  EXPECT_EQ(swing.intParameter, 3);
  EXPECT_FLOAT_EQ(swing.floatParameter, 1.5f);
  EXPECT_EQ(swing.stringParameter, "left");
  EXPECT_EQ(swing.frame, 30u);  // 0.5 s at 60 frames per second
  EXPECT_EQ(animator.unhandledEventCount(), 1);
}

TEST_F(AnimatorTest, EventsReachOnlyTheAnimatorsOwnObject) {
  GameObject& child = runtime.CreateGameObject("Child", &walker.transform());
  Footsteps& childLog = child.AddComponent<Footsteps>();
  AddClip("walk", 0.5f, true, {Event(0.25f, "Step")});
  PlayOne("walk");
  Frames(60);
  EXPECT_EQ(footsteps.Count("Step"), 2);
  EXPECT_TRUE(childLog.calls.empty());
}

// Idle <-> Walk on the bool "Walking"; Idle -> Jump on the trigger "Jump"; Jump -> Idle after one pass.
class StateMachineTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AddClip("idle", 1.0f, true);
    AddClip("walk", 1.0f, true);
    AddClip("jump", 0.5f, false);
    AnimatorController& c = AddController();
    c.parameters = {{"Walking", AnimatorParameterType::Bool, 0, 0, false},
                    {"Jump", AnimatorParameterType::Trigger, 0, 0, false}};
    c.states = {{"Idle", {"idle", nullptr}, 1}, {"Walk", {"walk", nullptr}, 1}, {"Jump", {"jump", nullptr}, 1}};
    c.transitions = {
        {"Idle", "Walk", {{AnimatorConditionMode::If, "Walking", 0}}, false, 1, 0},
        {"Walk", "Idle", {{AnimatorConditionMode::IfNot, "Walking", 0}}, false, 1, 0},
        {"Idle", "Jump", {{AnimatorConditionMode::If, "Jump", 0}}, false, 1, 0},
        {"Jump", "Idle", {}, true, 1, 0},
    };
    animator = &Make(c);
  }
  Animator* animator = nullptr;
};

TEST_F(StateMachineTest, BoolSwitchesStatesBothWaysAndRestartsTheirTime) {
  Frames(10);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("Walking", true);
  EXPECT_TRUE(animator->GetBool("Walking"));
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_NEAR(animator->normalizedTime(), 1.0 / 60.0, 1e-5);
  Frames(10);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  animator->SetBool(Animator::StringToHash("Walking"), false);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(StateMachineTest, TriggerIsConsumedByTheTransitionItFiresAndWaitsUntilOneCan) {
  animator->SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Jump");
  // Consumed: after the jump plays out (0.5 s) the animator rests in Idle instead of jumping again.
  Frames(40);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  Frames(5);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  // Set while walking, where nothing uses it: it stays set and fires once back in Idle.
  animator->SetBool("Walking", true);
  Frames(1);
  animator->SetTrigger("Jump");
  Frames(5);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  animator->SetBool("Walking", false);
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Jump");

  // A reset trigger never fires.
  Frames(40);
  ASSERT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  Frames(5);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionsCompareParametersOfEachType) {
  struct Case {
    const char* label;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;  // written with the setter of the type
    bool fires;
  };
  const Case cases[] = {
      {"float above", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.6f, true},
      {"float at threshold is not greater", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.5f,
       false},
      {"float below", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.4f, true},
      {"float not below", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.7f, false},
      {"int equal", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
      {"int unequal", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 2, false},
      {"int above", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 3, 4, true},
      {"bool false", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
      {"bool true fails IfNot", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Runtime local;
    GameObject& o = local.CreateGameObject("O");
    auto controller = std::make_shared<AnimatorController>();
    // The default is the opposite of IfNot's wish, so only the written value can make it fire.
    controller->parameters = {{"P", c.type, 0, 0, c.mode == AnimatorConditionMode::IfNot}};
    controller->states = {{"A", {}, 1}, {"B", {}, 1}};
    controller->transitions = {{"A", "B", {{c.mode, "P", c.threshold}}, false, 1, 0}};
    Animator& a = o.AddComponent<Animator>();
    a.controller = {"c", controller.get()};
    const int id = Animator::StringToHash("P");
    switch (c.type) {
      case AnimatorParameterType::Float:
        a.SetFloat(id, c.value);
        break;
      case AnimatorParameterType::Int:
        a.SetInteger("P", static_cast<int>(c.value));
        break;
      default:
        a.SetBool("P", c.value != 0);
    }
    local.Tick(1.0 / 60);
    EXPECT_EQ(a.currentStateName(), c.fires ? "B" : "A");
  }
}

TEST_F(AnimatorTest, WrongTypesAndUnknownNamesAreIgnored) {
  AnimatorController& c = AddController();
  c.parameters = {{"Speed", AnimatorParameterType::Float, 2.5f, 0, false}};
  c.states = {{"A", {}, 1}};
  Animator& a = Make(c);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);  // the default, before anything ran
  a.SetBool("Speed", true);
  a.SetFloat("Sped", 9);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
  EXPECT_FALSE(a.GetBool("Speed"));
}

// A clip that swings the leg "Body/LeftLeg" about X (0 -> 30 -> 0 over one second) and lifts the body.
class CurveTest : public AnimatorTest {
 protected:
  void SetUp() override {
    GameObject& body = runtime.CreateGameObject("Body", &walker.transform());
    leg = &runtime.CreateGameObject("LeftLeg", &body.transform()).transform();
    bodyTransform = &body.transform();
    AnimationClip& clip = AddClip("walk", 1.0f, true, {Event(0.5f, "Step")});
    clip.curves = {
        {"Body/LeftLeg",
         CurveProperty::LocalEulerAngles,
         {{0, Vector3(0)}, {0.5f, Vector3(30, 0, 0)}, {1, Vector3(0)}}},
        {"Body", CurveProperty::LocalPosition, {{0, Vector3(0, 1, 0)}, {1, Vector3(0, 2, 0)}}},
    };
    animator = &PlayOne("walk");
  }
  float LegAngle() const { return leg->localEulerAngles().x; }

  Transform* leg = nullptr;
  Transform* bodyTransform = nullptr;
  Animator* animator = nullptr;
};

TEST_F(CurveTest, CurvesMoveNamedDescendantsLinearlyBetweenKeysAndWrapWithTheLoop) {
  Frames(2, 0.125);  // t = 0.25
  EXPECT_NEAR(LegAngle(), 15, 1e-3);
  EXPECT_NEAR(bodyTransform->localPosition().y, 1.25f, 1e-5);
  Frames(2, 0.125);  // t = 0.5
  EXPECT_NEAR(LegAngle(), 30, 1e-3);
  Frames(4, 0.125);  // t = 1.0: wrapped to the start
  EXPECT_NEAR(LegAngle(), 0, 1e-3);
  EXPECT_NEAR(bodyTransform->localPosition().y, 1.0f, 1e-5);
  Frames(1, 0.2);  // t = 1.2
  EXPECT_NEAR(LegAngle(), 12, 1e-3);
}

TEST_F(CurveTest, SpeedZeroFreezesPoseTimeAndEvents) {
  Frames(10);
  const float angle = LegAngle();
  const float time = animator->normalizedTime();
  ASSERT_GT(angle, 0);
  animator->speed = 0;
  leg->SetLocalEulerAngles(Vector3(5, 0, 0));  // a pose set by hand stays too: nothing is re-applied
  Frames(120);
  EXPECT_NEAR(LegAngle(), 5, 1e-3);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), time);
  EXPECT_TRUE(footsteps.calls.empty());

  animator->speed = 2;
  Frames(5);  // 20 frames of clip time in all
  EXPECT_NEAR(animator->normalizedTime(), 20.0 / 60.0, 1e-5);
  EXPECT_NEAR(LegAngle(), 20, 1e-3);
}

TEST_F(CurveTest, ThePoseIsAppliedAfterLateUpdate) {
  struct Poser : Component {
    Transform* target = nullptr;
    void LateUpdate() override { target->SetLocalPosition(Vector3(0, 9, 0)); }
  };
  walker.AddComponent<Poser>().target = bodyTransform;
  Frames(3, 0.25);
  EXPECT_NEAR(bodyTransform->localPosition().y, 1.75f, 1e-5);
}

TEST_F(CurveTest, ACurveTargetThatGoesStopsBeingPosedAndTheOthersCarryOn) {
  Frames(2, 0.125);
  runtime.Destroy(leg->gameObject());
  Frames(2, 0.125);  // the leg goes at the end of the first of these frames
  EXPECT_NEAR(bodyTransform->localPosition().y, 1.5f, 1e-5);
}

// A pooled object is switched off and on again in play: binding its animator again and finding its curves'
// targets anew takes the room they had.
TEST_F(CurveTest, AnAnimatorEnabledAgainPosesWithoutAllocating) {
  Frames(3);
  walker.SetActive(false);
  Frames(1);
  alloc::CountAllocations counter;
  walker.SetActive(true);
  Frames(3, 0.125);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_NEAR(bodyTransform->localPosition().y, 1.375f, 1e-5);
}

// A customer out of the stock or a machine just bought wakes first in play: its animator, bound as its level or
// copy was made, poses its first frames in the room it took then.
TEST_F(CurveTest, AnAnimatorMadeWithItsLevelPosesItsFirstFramesWithoutAllocating) {
  walker.SetActive(false);
  runtime.TakeRoomIn(walker);  // as the loader does for every object of a level, active or not
  alloc::CountAllocations counter;
  walker.SetActive(true);
  Frames(3, 0.125);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_NEAR(bodyTransform->localPosition().y, 1.375f, 1e-5);
}

TEST_F(StateMachineTest, ReactivatingStartsOverFromTheDefaultState) {
  animator->SetBool("Walking", true);
  Frames(3);
  ASSERT_EQ(animator->currentStateName(), "Walk");
  walker.SetActive(false);
  Frames(3);
  walker.SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("Walking"));
}

TEST_F(AnimatorTest, PrepareReportsWhatTheDescriptionGetsWrongAndDropsBrokenTransitions) {
  AddClip("idle", 1.0f, true);
  AnimatorController& c = AddController();
  c.parameters = {{"Walking", AnimatorParameterType::Bool, 0, 0, false},
                  {"Speed", AnimatorParameterType::Float, 0, 0, false}};
  c.states = {{"Idle", {"idle", nullptr}, 1}, {"Walk", {"wlak", nullptr}, 1}};
  c.transitions = {
      {"Idle", "Run", {{AnimatorConditionMode::If, "Walking", 0}}, false, 1, 0},
      {"Idle", "Walk", {{AnimatorConditionMode::Equals, "Speed", 1}}, false, 1, 0},
      {"Idle", "Walk", {{AnimatorConditionMode::If, "Running", 0}}, false, 1, 0},
      {"Idle", "Walk", {}, false, 1, 0},
      {std::string(AnimatorTransition::kAnyState), "Walk", {{AnimatorConditionMode::If, "Walking", 0}}, false, 1, 0},
  };
  const std::vector<std::string> problems = c.Prepare(runtime.assets());
  ASSERT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("states/1.clip"), std::string::npos);
  EXPECT_NE(problems[1].find("transitions/0.to"), std::string::npos);
  EXPECT_NE(problems[2].find("transitions/1.conditions/0.mode"), std::string::npos);
  EXPECT_NE(problems[3].find("transitions/2.conditions/0.parameter"), std::string::npos);
  EXPECT_NE(problems[4].find("transitions/3"), std::string::npos);
  EXPECT_EQ(c.states[0].clip.get(), runtime.assets().Get<AnimationClip>("idle"));

  // Only the sound transition is left.
  Animator& a = Make(c);
  Frames(2);
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetBool("Walking", true);
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Walk");
}

// Strides on every pass and jumps on every other one, so events, curves, parameters and transitions all run.
class Jumper : public Component {
 public:
  int steps = 0;
  bool OnAnimationEvent(std::string_view name, const AnimationEventArg&) override {
    if (name != "Stride") return false;
    if (++steps % 2 == 0) GetComponent<Animator>()->SetTrigger(jumpId);
    GetComponent<Animator>()->SetFloat("Lean", static_cast<float>(steps));
    return true;
  }
  static constexpr int jumpId = Animator::StringToHash("Jump");
};

TEST_F(StateMachineTest, SteadyPlaybackAllocatesNothing) {
  AnimationClip& idle = *runtime.assets().Get<AnimationClip>("idle");
  idle.length = 0.25f;
  idle.events = {Event(0.1f, "Stride")};
  GameObject& leg = runtime.CreateGameObject("Leg", &walker.transform());
  idle.curves = {{"Leg", CurveProperty::LocalEulerAngles, {{0, Vector3(0)}, {0.25f, Vector3(40, 0, 0)}}}};
  AnimatorController& c = *animator->controller.get();
  c.parameters.push_back({"Lean", AnimatorParameterType::Float, 0, 0, false});
  c.Prepare(runtime.assets());
  Jumper& jumper = walker.AddComponent<Jumper>();
  Frames(120);

  alloc::CountAllocations counter;
  Frames(600);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(jumper.steps, 20);
  EXPECT_NE(leg.transform().localEulerAngles().x, 0);
}

TEST(AnimationClipTest, ProblemsNameTheBadPart) {
  AnimationClip clip;
  clip.length = 0.4f;  // the first event lies beyond it
  clip.events = {Event(0.5f, "Step"), Event(0.2f, "")};
  clip.curves = {{"Leg", CurveProperty::LocalScale, {}}, {"Arm", CurveProperty::LocalScale, {{0.5f, {}}, {0.5f, {}}}}};
  const std::vector<std::string> problems = clip.Problems();
  const std::vector<std::string> expectedStarts = {"events/0.time", "events/1.time", "events/1.functionName",
                                                   "curves/0.keys", "curves/1.keys/1.time"};
  ASSERT_EQ(problems.size(), expectedStarts.size()) << ::testing::PrintToString(problems);
  for (size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].rfind(expectedStarts[i], 0), 0u) << problems[i];
}

}  // namespace
}  // namespace gemshaft
