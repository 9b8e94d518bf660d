// The two small guides: the timed gesture hints (opened through the hook the player's controls call) and the
// screen pointer, over its target or held at the border on the target's side.
#include <gtest/gtest.h>

#include "frame/GameComponents.h"
#include "frame/OnboardingPoint.h"
#include "onboarding/ItemPointer.h"
#include "onboarding/Register.h"
#include "onboarding/TutorialManager.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

class GuidesTest : public ::testing::Test {
 protected:
  GuidesTest() {
    runtime.MakeCurrent();
    RegisterOnboarding(runtime);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.Tick(1.0 / 60);
  }
  Runtime runtime;
};

TEST_F(GuidesTest, AHintShowsForItsTimeAndTheLatestOneWins) {
  GameObject& hints = runtime.CreateGameObject("Hints");
  hints.AddComponent<TutorialManager>();
  GameObject& drag = runtime.CreateGameObject("DragAndMove", &hints.transform());
  GameObject& tap = runtime.CreateGameObject("TapTap", &hints.transform());
  drag.SetActive(false);
  tap.SetActive(false);
  auto open = runtime.Extension<OnboardingHooks>().openTutorial;
  ASSERT_NE(open, nullptr);

  open(runtime, TutorialTypes::DragAndMove, 4, 0.5f);
  Seconds(0.4);
  EXPECT_FALSE(drag.activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(drag.activeSelf());
  Seconds(0.5);
  open(runtime, TutorialTypes::TapTap, 10, 0);  // the first goes at once, the second follows
  EXPECT_FALSE(drag.activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(tap.activeSelf());
  Seconds(3.5);  // the first hint's time is up: it closes whatever hint shows then
  EXPECT_FALSE(tap.activeSelf());

  open(runtime, "Nowhere", 4, 0);  // a name no hint has shows nothing
  Seconds(0.5);
  EXPECT_FALSE(hints.GetComponent<TutorialManager>()->tutorial);
}

class ItemPointerTest : public GuidesTest {
 protected:
  ItemPointerTest() {
    GameObject& managers = runtime.CreateGameObject("Managers");
    managers.SetActive(false);
    registry = &managers.AddComponent<GameComponents>();
    GameObject& eye = runtime.CreateGameObject("Camera");
    registry->mainCamera = eye.AddComponent<Camera>();  // at the origin, looking along +z
    player = &runtime.CreateGameObject("Player");
    registry->player = *player;
    managers.SetActive(true);
    GameObject& canvas = runtime.CreateGameObject("ShovelPointer");
    GameObject& marker = runtime.CreateGameObject("Pointer", &canvas.transform());
    rect = &marker.AddComponent<RectTransform>();
    image = &marker.AddComponent<Image>();
    marker.SetActive(false);
    pointer = &canvas.AddComponent<ItemPointer>();
    pointer->arrow.name = "Arrow";
    pointer->sign.name = "Sign";
    target = &runtime.CreateGameObject("Shop");
    Seconds(0.1);
  }
  Vector3 At() { return rect->transform().position(); }

  GameComponents* registry = nullptr;
  GameObject* player = nullptr;
  GameObject* target = nullptr;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  ItemPointer* pointer = nullptr;
};

TEST_F(ItemPointerTest, WithoutATargetThePointerStaysWhereItIs) {
  rect->transform().SetPosition(Vector3(7, 8, 0));
  Seconds(0.1);
  EXPECT_EQ(At(), Vector3(7, 8, 0));
  EXPECT_FALSE(rect->gameObject().activeSelf());
}

TEST_F(ItemPointerTest, OnScreenItSitsOverTheTargetWithTheSign) {
  target->transform().SetPosition(Vector3(0, 0, 10));
  pointer->SetItemTransformForTutorials(*target);
  Seconds(0.1);
  EXPECT_TRUE(rect->gameObject().activeSelf());
  EXPECT_FALSE(pointer->outside);
  EXPECT_EQ(image->sprite.name, "Sign");
  EXPECT_NEAR(At().x, 540, 0.01f);
  EXPECT_NEAR(At().y, 1170, 0.01f);
  EXPECT_EQ(At().z, 0);
}

TEST_F(ItemPointerTest, OnTheMarginLineItIsAnArrowAtTheBorder) {
  // A screen two margins wide: straight ahead projects onto the margin line itself.
  runtime.screen().width = 200;
  runtime.screen().height = 400;
  target->transform().SetPosition(Vector3(0, 0, 10));
  pointer->SetItemTransformForTutorials(*target);
  Seconds(0.1);
  EXPECT_TRUE(pointer->outside);
  EXPECT_EQ(image->sprite.name, "Arrow");
  EXPECT_EQ(At(), Vector3(100, 200, 0));
}

TEST_F(ItemPointerTest, BehindTheCameraTheArrowTakesTheSideTheTargetLiesOn) {
  // Behind the camera the projection is mirrored onto the left; the target lies to the player's right.
  target->transform().SetPosition(Vector3(5, 0, -10));
  pointer->SetItemTransformForTutorials(*target);
  Seconds(0.1);
  EXPECT_TRUE(pointer->outside);
  EXPECT_NEAR(At().x, 1080 - 100, 0.01f);
  EXPECT_NEAR(At().y, 1170, 0.01f);
  // Turned towards the target as seen from above: atan2(-10, 5).
  EXPECT_NEAR(rect->transform().localEulerAngles().z, 360 - 63.4349f, 0.01f);

  // Straight behind and a little above, the mirror image falls inside the screen, below its middle: still out of
  // sight, an arrow at the border on the side the target lies on.
  target->transform().SetPosition(Vector3(0, 2, -10));
  Seconds(0.1);
  EXPECT_TRUE(pointer->outside);
  EXPECT_EQ(image->sprite.name, "Arrow");
  EXPECT_NEAR(At().x, 540, 0.01f);
  EXPECT_NEAR(At().y, 100, 0.01f);
}

TEST_F(ItemPointerTest, ItMarksTheTargetOnTheViewThatIsShown) {
  // The camera found at start is switched off and another one shows, turned to look along +x: the target ahead
  // of it, a little to its left, is on screen for that view, though far off the first camera's right side.
  GameObject& below = runtime.CreateGameObject("MineCamera");
  below.transform().SetLocalEulerAngles(Vector3(0, 90, 0));
  below.AddComponent<Camera>();
  registry->mainCamera->gameObject().SetActive(false);
  target->transform().SetPosition(Vector3(10, 0, 1));
  pointer->SetItemTransformForTutorials(*target);
  Seconds(0.1);
  EXPECT_FALSE(pointer->outside);
  EXPECT_GT(At().x, 100);
  EXPECT_LT(At().x, 540);
  EXPECT_NEAR(At().y, 1170, 0.01f);

  // Back on the first view the same place lies at its right, out of sight: an arrow at the border.
  below.SetActive(false);
  registry->mainCamera->gameObject().SetActive(true);
  Seconds(0.1);
  EXPECT_TRUE(pointer->outside);
  EXPECT_NEAR(At().x, 1080 - 100, 0.01f);
}

}  // namespace
}  // namespace gemshaft
