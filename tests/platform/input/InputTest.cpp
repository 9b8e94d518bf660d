// Taps reaching the topmost interactable button, clicks on release over the same button, state tints, the
// per-frame pointer edges, keyboard axes and the floating joystick.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "alloc_counter/AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/level/ComponentTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFixture.h"

namespace gemshaft {
namespace {

// Drives the input system as a host would: pointer and key events are fed in, the runtime is
// ticked, and clicks, tints, pointer edges and axes are read back. The base fixture supplies a
// screen, a canvas and makers for images and buttons, and the joystick fixture adds a floating
// stick on that same canvas. Events sent between two ticks show up in the polled state at the next
// one, so the order of sending, ticking and checking matters throughout. Positions are in screen
// pixels, which equal canvas units at the size set up here.
class InputTest : public ::testing::Test {
 public:  // the case table's set-ups build on the fixture
  void SetUp() override {
    runtime.screen().width = 1080;
    runtime.screen().height = 1920;  // the canvases' reference: one canvas unit is one pixel
    canvas = &MakeCanvas("Canvas", 0);
  }

  Canvas& MakeCanvas(const char* name, int sortingOrder) {
    Canvas& c = runtime.CreateGameObject(name).AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }
  // The default centre is the middle of the 1080 by 1920 screen, so widgets made without a
  // position lie on top of one another.
  GameObject& MakeImage(const char* name, Transform& parent, Vector2 centre = Vector2(540, 960)) {
    return testing::MakeImage(runtime, name, parent, centre);
  }
  // The listener holds a reference to the counter, so the counter must outlive every click the
  // button can still receive.
  Button& MakeButton(const char* name, Transform& parent, int& clicks, Vector2 centre = Vector2(540, 960)) {
    Button& b = MakeImage(name, parent, centre).AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  void Frame() { runtime.Tick(1.0 / 60.0); }
  // A finger lands on what the last frame laid out and drew, so a frame passes before each tap.
  void Tap(Vector2 p) {
    // Press and release fall in separate frames, so the button goes through its pressed state; the
    // last frame lets the release be handled before the caller checks.
    Frame();
    runtime.input().PointerDown(p);
    Frame();
    runtime.input().PointerUp(p);
    Frame();
  }

  Runtime runtime;
  Canvas* canvas = nullptr;
};

TEST_F(InputTest, TapReachesOnlyTheTopmostInteractableButton) {
  struct Case {
    const char* name;
    // The fixture is passed in so that a case can add covers or canvases of its own.
    std::function<void(InputTest&, Button& lower, Button& upper)> setup;
    int lowerClicks, upperClicks;
  };
  const Case cases[] = {
      {"later sibling on top", [](InputTest&, Button&, Button&) {}, 0, 1},
      {"upper not interactable", [](InputTest&, Button&, Button& up) { up.interactable = false; }, 1, 0},
      {"upper's group not interactable",
       [](InputTest&, Button&, Button& up) { up.gameObject().AddComponent<CanvasGroup>().interactable = false; }, 1, 0},
      {"upper's group lets taps through",
       [](InputTest&, Button&, Button& up) { up.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 1,
       0},
      {"upper moved below by sibling order",
       [](InputTest&, Button&, Button& up) { up.transform().SetAsFirstSibling(); }, 1, 0},
      {"upper inactive", [](InputTest&, Button&, Button& up) { up.gameObject().SetActive(false); }, 1, 0},
      {"image on top blocks",
       [](InputTest& t, Button&, Button& up) {
         // With Upper gone Lower would take the tap, so zero clicks on both shows that a plain
         // image blocks it although it has no button.
         up.gameObject().SetActive(false);
         t.MakeImage("Cover", t.canvas->transform());
       },
       0, 0},
      {"image on top that catches no taps",
       [](InputTest& t, Button&, Button& up) {
         up.gameObject().SetActive(false);
         t.MakeImage("Cover", t.canvas->transform()).GetComponent<Image>()->raycastTarget = false;
       },
       1, 0},
      {"higher canvas sort order on top",
       [](InputTest& t, Button& low, Button&) {
         // Lower is the earlier sibling, but its new canvas sorts at 5 against 0, and canvas order
         // outranks sibling order. Passing false keeps its local values, so it still lies under
         // the tap.
         low.transform().SetParent(&t.MakeCanvas("Popup", 5).transform(), false);
       },
       1, 0},
  };
  for (const Case& c : cases) {
    Runtime& rt = runtime;
    // Walks a copy of the root list, so that destroying objects cannot disturb the loop.
    for (Transform* root : std::vector<Transform*>(rt.activeScene().roots)) rt.Destroy(root->gameObject());
    Frame();
    // The canvas from the last round was among the destroyed roots, so the member must point at a
    // new one before the set-ups use it.
    canvas = &MakeCanvas("Canvas", 0);
    int lowerClicks = 0, upperClicks = 0;
    Button& lower = MakeButton("Lower", canvas->transform(), lowerClicks);
    Button& upper = MakeButton("Upper", canvas->transform(), upperClicks, Vector2(560, 980));  // overlapping
    c.setup(*this, lower, upper);
    // Halfway between the two centres, 10 units from each on both axes, so both buttons lie under
    // the finger.
    Tap(Vector2(550, 970));
    EXPECT_EQ(lowerClicks, c.lowerClicks) << c.name;
    EXPECT_EQ(upperClicks, c.upperClicks) << c.name;
  }
}

TEST_F(InputTest, ClickNeedsTheReleaseOverTheButtonThatGotThePress) {
  int aClicks = 0, bClicks = 0;
  MakeButton("A", canvas->transform(), aClicks, Vector2(200, 200));
  MakeButton("B", canvas->transform(), bClicks, Vector2(800, 200));
  Input& input = runtime.input();

  input.PointerDown(Vector2(200, 200));
  input.PointerMove(Vector2(800, 200));
  input.PointerUp(Vector2(800, 200));  // slid from A onto B
  Frame();
  input.PointerDown(Vector2(200, 200));
  input.PointerUp(Vector2(200, 600));  // slid off A
  Frame();
  // Neither the button that got the press nor the one under the release may count a click.
  EXPECT_EQ(aClicks + bClicks, 0);

  // Only where the press and the release land decides the click; the path between them does not.
  input.PointerDown(Vector2(200, 200));
  input.PointerMove(Vector2(400, 400));
  input.PointerUp(Vector2(250, 150));  // wandered off and came back
  Frame();
  EXPECT_EQ(aClicks, 1);
  EXPECT_EQ(bClicks, 0);
}

TEST_F(InputTest, ButtonTintsItsGraphicForItsState) {
  int clicks = 0;
  Button& b = MakeButton("B", canvas->transform(), clicks);
  Image& image = *b.GetComponent<Image>();
  image.color = Color(1, 0, 0, 1);
  Frame();
  EXPECT_EQ(image.tint, b.normalColor);

  runtime.input().PointerDown(Vector2(540, 960));
  Frame();
  EXPECT_EQ(image.tint, b.pressedColor);
  // The drawn colour is the image's own colour times the tint: red 1 times 0.78 gives 0.78.
  EXPECT_EQ(image.drawColor(), Color(0.78f, 0, 0, 1));
  EXPECT_EQ(image.color, Color(1, 0, 0, 1));  // the designer's colour stays, fades keep working on it
  runtime.input().PointerUp(Vector2(540, 960));
  Frame();
  EXPECT_EQ(image.tint, b.normalColor);

  b.interactable = false;
  Frame();
  EXPECT_EQ(image.tint, b.disabledColor);
  // The button's own flag is on again, so the disabled tint that follows can only come from the
  // group on the canvas above it.
  b.interactable = true;
  auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Frame();
  EXPECT_EQ(image.tint, b.disabledColor);
  group.alpha = 0.5f;
  // The disabled tint's alpha of 0.5 times the group's 0.5 gives 0.25. No frame runs in between,
  // so the group's alpha is looked up when the colour is asked for.
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.5f * 0.5f);
}

TEST_F(InputTest, ListenersMayRemoveAllAndAddWhileAClickIsDelivered) {
  int clicks = 0;
  Button& b = MakeButton("Start", canvas->transform(), clicks);
  int later = 0;
  // This listener removes itself and then goes on using what it captured, so the event must keep
  // it alive until it returns.
  b.onClick.AddListener([&b, &later] {
    b.onClick.RemoveAllListeners();  // a start button that unbinds itself on its first tap
    b.onClick.AddListener([&later] { ++later; });
  });
  b.onClick.AddListener([&clicks] { clicks += 10; });
  Tap(Vector2(540, 960));
  // The counter from MakeButton adds 1 and the listener after the removal adds 10, which makes 11.
  // The listener added during the click waits for the next one.
  EXPECT_EQ(clicks, 11);  // every listener the click started with ran
  EXPECT_EQ(later, 0);
  Tap(Vector2(540, 960));
  EXPECT_EQ(clicks, 11);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(b.onClick.listenerCount(), 1u);
}

TEST_F(InputTest, PointerEdgesHoldForTheWholeFrameAfterTheEventAndOnlyThatFrame) {
  Input& input = runtime.input();
  input.PointerDown(Vector2(10, 20));
  EXPECT_FALSE(input.GetMouseButtonDown(0));  // not before the frame begins
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_EQ(input.mousePosition(), Vector2(10, 20));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));

  input.PointerMove(Vector2(30, 40));
  // The release carries its own position, and that one wins over the last move.
  input.PointerUp(Vector2(35, 45));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), Vector2(35, 45));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));

  input.PointerDown(Vector2(1, 1));
  input.PointerUp(Vector2(1, 1));  // a quick tap between two frames
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // Both edges must show in the same frame, or a tap shorter than a frame would be lost.
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, WithMultiTouchOffFurtherFingersAreIgnored) {
  Input& input = runtime.input();
  input.multiTouchEnabled = false;
  input.PointerDown(Vector2(10, 10), 1);
  input.PointerDown(Vector2(500, 500), 2);
  // Finger 1 is already down, so finger 2's press is dropped and the touch count stays at 1.
  Frame();
  EXPECT_EQ(input.touchCount(), 1);
  input.PointerUp(Vector2(500, 500), 2);  // the ignored finger's release is no release
  Frame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_TRUE(input.GetMouseButton(0));

  input.multiTouchEnabled = true;
  // Finger 1 has been held all along, so this press makes two touches without taking over the
  // mouse position.
  input.PointerDown(Vector2(500, 500), 2);
  Frame();
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.mousePosition(), Vector2(10, 10));  // the first finger stays the primary one
}

TEST_F(InputTest, KeyboardAxesFromLettersAndArrows) {
  Input& input = runtime.input();
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  // Opposite keys cancel, whether letters or arrows: S with the up arrow gives 0. Two axes held at
  // once each keep their full value, so W with A gives -1 and 1.
  const Case cases[] = {{{}, 0, 0},
                        {{KeyCode::D}, 1, 0},
                        {{KeyCode::LeftArrow}, -1, 0},
                        {{KeyCode::W, KeyCode::A}, -1, 1},
                        {{KeyCode::DownArrow}, 0, -1},
                        {{KeyCode::A, KeyCode::D}, 0, 0},
                        {{KeyCode::S, KeyCode::UpArrow, KeyCode::RightArrow}, 1, 0}};
  for (const Case& c : cases) {
    for (KeyCode k : c.held) input.KeyDown(k);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxis("Vertical"), c.vertical);
    // Releases the keys and lets a frame pass, so that nothing held leaks into the next case.
    for (KeyCode k : c.held) input.KeyUp(k);
    Frame();
  }
  // An axis name with no keys behind it reads as zero.
  EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
}

class JoystickTest : public InputTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the stick is built under its canvas.
    InputTest::SetUp();
    MakeStick();
    Frame();  // the stick and its canvas laid out before the first finger lands
  }
  void MakeStick() {
    // The batch lasts until this function returns, so the radius, background and knob set at the
    // end are in place when the stick enables.
    Runtime::ActivationBatch batch(runtime);  // fields set before the stick enables, as a loaded scene has them
    GameObject& o = runtime.CreateGameObject("FloatingJoystick", &canvas->transform());
    o.SetTag("FloatingJoystick");
    auto& area = o.AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the touch area over the whole canvas.
    area.SetAnchorMin(Vector2(0, 0));
    area.SetAnchorMax(Vector2(1, 1));
    area.SetSizeDelta(Vector2(0));
    o.AddComponent<Image>();  // the touch area's picture catches nothing: the stick sits under every widget
    background = &MakeImage("Background", o.transform());
    knob = &MakeImage("Knob", background->transform());
    // Anchored to the middle of the background, so the knob's offset is measured from the centre
    // of the base.
    knob->GetComponent<RectTransform>()->SetAnchorMin(Vector2(0.5f));
    knob->GetComponent<RectTransform>()->SetAnchorMax(Vector2(0.5f));
    stick = &o.AddComponent<FloatingJoystick>();
    stick->radius = 100;
    stick->background = background->GetComponent<RectTransform>();
    stick->knob = knob->GetComponent<RectTransform>();
  }
  // The axes are read after a tick, so each move is followed by one.
  void Move(Vector2 p) {
    runtime.input().PointerMove(p);
    Frame();
  }
  void ExpectAxes(float h, float v) {
    EXPECT_NEAR(stick->Horizontal(), h, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), v, 1e-5f);
  }

  GameObject* background = nullptr;
  GameObject* knob = nullptr;
  FloatingJoystick* stick = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerGivesOffsetOverRadiusAndFollowsPastTheRim) {
  EXPECT_FALSE(background->activeSelf());
  runtime.input().PointerDown(Vector2(300, 300));
  Frame();
  EXPECT_TRUE(background->activeSelf());
  EXPECT_EQ(Vector2(background->transform().position()), Vector2(300, 300));
  ExpectAxes(0, 0);

  Move(Vector2(400, 300));
  ExpectAxes(1, 0);  // full deflection to the right
  Move(Vector2(350, 250));
  ExpectAxes(0.5f, -0.5f);
  // The offset from the base is 300 and 400, whose length is 500, so the direction is 0.6 and 0.8.
  // The base follows until it is one radius, 100, behind the finger, which puts it at 540, 620.
  Move(Vector2(300 + 300, 300 + 400));  // 500 away: clamped onto the rim, the base dragged along
  ExpectAxes(0.6f, 0.8f);
  EXPECT_NEAR(background->transform().position().x, 600 - 60, 1e-3f);
  EXPECT_NEAR(background->transform().position().y, 700 - 80, 1e-3f);
  Move(Vector2(540, 620));  // back at the moved base
  ExpectAxes(0, 0);

  runtime.input().PointerUp(Vector2(540, 620));
  Frame();
  ExpectAxes(0, 0);
  EXPECT_FALSE(stick->held());
  EXPECT_FALSE(background->activeSelf());
  Move(Vector2(900, 900));  // a mouse moving with no button down
  ExpectAxes(0, 0);
}

TEST_F(JoystickTest, KnobTravelScalesWithTheCanvas) {
  runtime.screen().width = 540;
  // Half the reference size halves the canvas scale, so a move of 25 pixels is half of the 50
  // pixel radius.
  runtime.screen().height = 960;  // canvas scale 0.5: the radius is 50 pixels
  Frame();
  runtime.input().PointerDown(Vector2(100, 100));
  Move(Vector2(125, 100));
  ExpectAxes(0.5f, 0);
  EXPECT_NEAR(knob->transform().position().x, 125, 1e-3f);  // the knob sits under the finger
}

TEST_F(JoystickTest, PressesOnButtonsNeverReachTheStick) {
  int clicks = 0;
  MakeButton("Settings", canvas->transform(), clicks, Vector2(900, 1800));
  // Lays out the new button, so that the press finds it above the stick's full-screen area.
  Frame();
  runtime.input().PointerDown(Vector2(900, 1800));
  Move(Vector2(1000, 1800));
  EXPECT_FALSE(stick->held());
  ExpectAxes(0, 0);
}

TEST_F(JoystickTest, ZeroInputAndHide) {
  runtime.input().PointerDown(Vector2(300, 300));
  Move(Vector2(300, 400));
  ExpectAxes(0, 1);
  // Clears the axes without letting go of the finger: the next move measures from the same base,
  // 50 over 100.
  stick->ZeroInput();
  ExpectAxes(0, 0);
  Move(Vector2(300, 350));
  ExpectAxes(0, 0.5f);  // the finger still steers

  stick->Hide();
  ExpectAxes(0, 0);
  EXPECT_FALSE(background->activeSelf());
  Move(Vector2(300, 400));
  ExpectAxes(0, 0);
  // Lifts the finger that was down when the stick was hidden, so that the next press is a new one
  // and tests that a hidden stick ignores it.
  runtime.input().PointerUp(Vector2(300, 400));
  runtime.input().PointerDown(Vector2(300, 300));
  Move(Vector2(400, 300));
  ExpectAxes(0, 0);  // hidden: presses are ignored

  stick->Show();
  // Showing the stick is followed by a release and a new press, so the deflection checked comes
  // from a touch that began while it was visible.
  runtime.input().PointerUp(Vector2(400, 300));
  runtime.input().PointerDown(Vector2(300, 300));
  Move(Vector2(400, 300));
  ExpectAxes(1, 0);
}

TEST_F(JoystickTest, DraggingAndTappingAllocateNothingAfterWarmUp) {
  int clicks = 0;
  MakeButton("Settings", canvas->transform(), clicks, Vector2(900, 1800));
  auto play = [this] {
    runtime.input().PointerDown(Vector2(300, 300));
    // Moves from 300 to 870 in steps of 30. From the fifth step the finger is more than 100 from
    // the start, so dragging the base along is measured too.
    for (int i = 0; i < 20; ++i) Move(Vector2(300.0f + 30.0f * static_cast<float>(i), 300));
    runtime.input().PointerUp(Vector2(900, 300));
    Frame();
    Tap(Vector2(900, 1800));
  };
  // The first round lets buffers grow; the counter starts only after it, and the second round
  // repeats the same gestures.
  play();
  alloc::CountAllocations counter;
  play();
  EXPECT_EQ(counter.count(), 0u);
  // One tap on the button in each round, which shows that the measured round really delivered its
  // click.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace gemshaft
