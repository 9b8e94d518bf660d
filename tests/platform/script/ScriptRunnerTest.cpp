// The play-script runner drives a game the way fingers would: taps through the button under the finger, the stick
// as a held pointer, walks steered against the camera's heading, and expectations over the save and any shown field.
#include <gtest/gtest.h>

#include "alloc_counter/AllocationCounter.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/level/ComponentTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFixture.h"

namespace gemshaft::script {
namespace {

// Walks on the floor plane where the stick points, as seen from a camera turned `heading` degrees.
class Walker : public Component {
 public:
  float speed = 4;
  int clicks = 0;
  static void Fields(auto& f) { FIELD(speed); }
  static void StateFields(auto& f) { FIELD(clicks); }
  bool OnAnimationEvent(std::string_view name, const AnimationEventArg&) override {
    if (name != "Wave") return false;
    ++clicks;
    return true;
  }

 protected:
  void Update() override {
    FloatingJoystick* stick = runtime().input().joystick();
    if (stick == nullptr) return;
    Vector3 f = Camera::main(runtime())->transform().forward();
    float heading = math::SignedAngle(Vector3(0, 0, 1), Vector3(f.x, 0, f.z), Vector3(0, 1, 0));
    Vector3 d = math::AngleAxis(heading, Vector3(0, 1, 0)) * Vector3(stick->Horizontal(), 0, stick->Vertical());
    transform().Translate(d * speed * runtime().time().deltaTime);
  }
};

// Taken when the walker comes within reach: switched off, or destroyed, as pick-ups are.
class PickUp : public Component {
 public:
  bool destroy = false;
  Ref<Walker> walker;

 protected:
  void Update() override {
    if (walker && glm::length(walker->transform().position() - transform().position()) < 1.0f) {
      if (destroy) {
        runtime().Destroy(gameObject());
      } else {
        gameObject().SetActive(false);
      }
    }
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    runtime.screen().width = 1080;
    runtime.screen().height = 1920;
    runtime.scenes().loader().components().Register<Walker>();
    Runtime::ActivationBatch batch(runtime);
    GameObject& canvas = runtime.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    start = &MakeImage("Start", canvas.transform(), Vector2(540, 1700)).AddComponent<Button>();
    locked = &MakeImage("Locked", canvas.transform(), Vector2(200, 1700)).AddComponent<Button>();
    locked->interactable = false;
    GameObject& stickObject = runtime.CreateGameObject("FloatingJoystick", &canvas.transform());
    stickObject.SetTag("FloatingJoystick");
    auto& area = stickObject.AddComponent<RectTransform>();
    area.SetAnchorMin(Vector2(0, 0));
    area.SetAnchorMax(Vector2(1, 1));
    GameObject& background = MakeImage("Background", stickObject.transform());
    GameObject& knob = MakeImage("Knob", background.transform());
    auto& stick = stickObject.AddComponent<FloatingJoystick>();
    stick.background = background.GetComponent<RectTransform>();
    stick.knob = knob.GetComponent<RectTransform>();

    GameObject& camera = runtime.CreateGameObject("Camera");
    camera.AddComponent<Camera>();
    camera.transform().SetEulerAngles(Vector3(45, 90, 0));  // looking along +X: the stick's up walks +X
    walker = &runtime.CreateGameObject("Player").AddComponent<Walker>();
    start->onClick.AddListener([this] { ++walker->clicks; });
    runtime.CreateGameObject("Goal").transform().SetPosition(Vector3(3, 0, -2));
  }

  GameObject& MakeImage(const char* name, Transform& parent, Vector2 centre = Vector2(540, 960)) {
    return testing::MakeImage(runtime, name, parent, centre);
  }

  // Runs the script to its end (or failure), at most `seconds` of game time.
  std::string Play(const std::string& text, double seconds = 120) {
    std::vector<std::string> errors;
    auto commands = Parse(text, "t.txt", errors);
    EXPECT_TRUE(errors.empty());
    ScriptRunner runner(runtime, std::move(commands), "t.txt", [this] { return &walker->gameObject(); });
    for (int frame = 0; frame < seconds * 60 && !runner.finished(); ++frame) {
      if (!runner.BeforeFrame()) break;
      runtime.Tick(1.0 / 60.0);
    }
    return runner.error();
  }

  Runtime runtime;
  Button* start = nullptr;
  Button* locked = nullptr;
  Walker* walker = nullptr;
};

TEST_F(ScriptRunnerTest, TapReachesTheButtonAndExpectationsReadFieldsAndState) {
  EXPECT_EQ(Play("tap Canvas/Start\n"
                 "expect Player.Walker.clicks == 1\n"
                 "expect name:Player.Walker.speed == 4\n"
                 "expect Goal.GameObject.active == true\n"
                 "set-save Level int 3\n"
                 "expect-save Level == 3\n"
                 "expect-save Money == absent\n"
                 "send Player Wave\n"
                 "expect Player.Walker.clicks == 2\n"),
            "");
  EXPECT_EQ(walker->clicks, 2);
}

TEST_F(ScriptRunnerTest, StickIsHeldUntilReleasedAndTurnedByTheCamera) {
  EXPECT_EQ(Play("wait 0.1\nstick 0 1\nwait 0.5\nrelease\nwait 0.5\n"), "");
  Vector3 p = walker->transform().position();
  EXPECT_NEAR(p.x, 2.0f, 0.1f);  // about 0.5 s at 4 units a second, along the camera's heading
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

// The simulator's figures of the game's allocations leave the runner out, and its long scripts press and let go
// of the stick thousands of times: once the first press has shown the joystick, pressing, turning, letting go and
// waiting allocate nothing.
TEST_F(ScriptRunnerTest, PressingAndReleasingTheStickAllocatesNothingAfterTheFirstPress) {
  std::string text = "stick 0 1\nwait 0.2\nrelease\nwait 0.2\n";
  for (int i = 0; i < 20; ++i) text += "stick 0.7 -0.7\nwait 0.1\nstick -1 0\nwait 0.1\nrelease\nwait 0.1\n";
  std::vector<std::string> errors;
  ScriptRunner runner(runtime, Parse(text, "t.txt", errors), "t.txt", [this] { return &walker->gameObject(); });
  ASSERT_TRUE(errors.empty());
  const auto frame = [&] { return runner.BeforeFrame() && (runtime.Tick(1.0 / 60.0), true); };
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(frame()) << runner.error();
  alloc::CountAllocations counter;
  int frames = 0;
  while (!runner.finished() && frame()) ++frames;
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(runner.error(), "");
  EXPECT_GT(frames, 20 * 15);
}

TEST_F(ScriptRunnerTest, WalkToSteersUntilWithinTheRadius) {
  EXPECT_EQ(Play("walk-to Goal 0.2\n"), "");
  Vector3 p = walker->transform().position();
  EXPECT_LE(glm::length(Vector2(p.x - 3, p.z + 2)), 0.2f);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhatWasFound) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 0.1\ntap Canvas/Locked\n", "t.txt:2: tap Canvas/Locked: the button on Locked is not interactable"},
      {"tap Canvas/Nothing\n", "t.txt:1: tap Canvas/Nothing: no active object Canvas/Nothing"},
      {"tap Goal\n", "t.txt:1: tap Goal: Goal has no button"},
      {"set-save Money float 40\nexpect-save Money >= 100\n", "t.txt:2: expect-save Money >= 100: Money is 40"},
      {"expect Player.Walker.clicks > 0\n", "t.txt:1: expect Player.Walker.clicks > 0: Walker.clicks is 0"},
      {"expect Player.Walker.nope == 1\n", "t.txt:1: expect Player.Walker.nope == 1: Walker shows no field nope"},
      {"send Goal Wave\n", "t.txt:1: send Goal Wave: no component of Goal has the operation Wave"},
      {"expect Goal.GameObject.active == false\n",
       "t.txt:1: expect Goal.GameObject.active == false: GameObject.active is true"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.script), c.error);
}

TEST_F(ScriptRunnerTest, AWalkKeepsTheTargetItChoseAndArrivesWhenItIsTaken) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off");
    walker->transform().SetPosition(Vector3(0.0f));
    // The nearer coin is chosen; once it is taken the walk is over, though another coin is still there to walk to.
    for (auto [name, x] : {std::pair{"Near", 3.0f}, std::pair{"Far", 6.0f}}) {
      GameObject& coin = runtime.CreateGameObject(name);
      coin.SetTag("Coin");
      coin.transform().SetPosition(Vector3(x, 0, 0));
      auto& pickUp = coin.AddComponent<PickUp>();
      pickUp.walker = walker;
      pickUp.destroy = destroy;
    }
    EXPECT_EQ(Play("walk-to tag:Coin 0.05\n"), "");
    EXPECT_TRUE(runtime.Find("Far")->activeSelf());
    EXPECT_NEAR(walker->transform().position().x, 2.0f, 0.2f);  // stopped on taking the near coin, short of its centre
    runtime.Destroy(*runtime.Find("Far"));
    if (GameObject* near = runtime.Find("Near")) runtime.Destroy(*near);
    runtime.Tick(1.0 / 60.0);
  }
}

TEST_F(ScriptRunnerTest, WalkToGivesUpAfterAMinuteOfGameTime) {
  walker->speed = 0;
  EXPECT_EQ(Play("walk-to Goal\n"), "t.txt:1: walk-to Goal: not reached within 60 s of game time (still 3.61 away)");
  EXPECT_NEAR(runtime.time().time, 60.0, 0.1);
}

}  // namespace
}  // namespace gemshaft::script
