// Rectangles from anchors, pivots and sizes; canvases scaled from their reference resolution; moves of the
// Transform kept by the next layout.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

void ExpectRect(Rect r, Vector2 min, Vector2 size) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.size.x, size.x, 1e-3f);
  EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas = &runtime.CreateGameObject("Canvas").AddComponent<Canvas>();
    // A panel inset 50 left and right, 100 top and bottom; a badge in its top-right corner.
    panel = &Add("Panel", canvas->transform());
    panel->SetAnchorMin(Vector2(0, 0));
    panel->SetAnchorMax(Vector2(1, 1));
    panel->SetSizeDelta(Vector2(-100, -200));
    badge = &Add("Badge", panel->transform());
    badge->SetAnchorMin(Vector2(1, 1));
    badge->SetAnchorMax(Vector2(1, 1));
    badge->SetPivot(Vector2(1, 1));
    badge->SetSizeDelta(Vector2(200, 100));
    badge->SetAnchoredPosition(Vector2(-10, -20));
  }
  RectTransform& Add(const char* name, Transform& parent) {
    return runtime.CreateGameObject(name, &parent).AddComponent<RectTransform>();
  }
  void SetScreen(int w, int h) {
    runtime.screen().width = w;
    runtime.screen().height = h;
  }

  Runtime runtime;
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* badge = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRectangleAndItScalesWithTheScreen) {
  canvas->Layout(runtime.screen());
  ExpectRect(panel->screenRect(), Vector2(50, 100), Vector2(980, 1720));
  // Pivot at the panel's top-right corner (1030, 1820) moved by (-10, -20); the badge hangs below-left of it.
  ExpectRect(badge->screenRect(), Vector2(820, 1700), Vector2(200, 100));
  ExpectRect(badge->rect(), Vector2(-200, -100), Vector2(200, 100));
  EXPECT_EQ(Vector2(badge->transform().position()), Vector2(1020, 1800));

  SetScreen(540, 960);  // half the reference: everything halves
  canvas->Layout(runtime.screen());
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(badge->screenRect(), Vector2(410, 850), Vector2(100, 50));
  ExpectRect(badge->rect(), Vector2(-200, -100), Vector2(200, 100));  // canvas units do not change
}

TEST_F(LayoutTest, ScaleFactorFollowsWidthHeightOrABlendOfBoth) {
  struct Case {
    int width, height;
    float match;
    Vector2 reference;
    float expected;
  };
  // Each case changes one input of the one before it, the last only the reference resolution.
  const Vector2 phone(1080, 1920);
  const Case cases[] = {{1080, 960, 0.0f, phone, 1.0f},
                        {1080, 960, 1.0f, phone, 0.5f},
                        {2160, 960, 0.5f, phone, 1.0f},
                        {2160, 3840, 0.5f, phone, 2.0f},
                        {2160, 3840, 0.5f, Vector2(2160, 3840), 1.0f}};
  for (const Case& c : cases) {
    SetScreen(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    canvas->referenceResolution = c.reference;
    canvas->Layout(runtime.screen());
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f)
        << c.width << "x" << c.height << " match " << c.match << " reference " << c.reference.x;
  }
}

TEST_F(LayoutTest, AStillLayoutMovesNothingAndEachChangedInputLaysOutWhatItReaches) {
  canvas->Layout(runtime.screen());
  const uint64_t canvasStamp = canvas->transform().ChangeStamp(), badgeStamp = badge->transform().ChangeStamp();
  canvas->Layout(runtime.screen());
  EXPECT_EQ(canvas->transform().ChangeStamp(), canvasStamp);
  EXPECT_EQ(badge->transform().ChangeStamp(), badgeStamp);
  ExpectRect(badge->screenRect(), Vector2(820, 1700), Vector2(200, 100));

  panel->SetSizeDelta(Vector2(-300, -200));  // the panel's right edge 100 further in
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(720, 1700), Vector2(200, 100));
  badge->SetPivot(Vector2(0, 1));  // the badge now hangs right of its point
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(920, 1700), Vector2(200, 100));
  panel->transform().Translate(Vector3(0, -300, 0));  // the parent moved, the badge's own inputs did not
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(920, 1400), Vector2(200, 100));
  canvas->transform().SetPosition(Vector3(0.0f));  // the canvas is put back over the screen
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(920, 1400), Vector2(200, 100));
  SetScreen(2160, 3840);
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(1840, 2800), Vector2(400, 200));
  canvas->renderMode = RenderMode::WorldSpace;  // nothing changed under it, but its UI is off the screen now
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(0, 0), Vector2(0, 0));
}

TEST_F(LayoutTest, AMoveOfTheTransformBecomesTheNewAnchoredPositionAndSurvivesAResize) {
  canvas->Layout(runtime.screen());
  badge->transform().SetPosition(Vector3(500, 500, 0));  // what a tween in screen pixels does
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(300, 400), Vector2(200, 100));
  EXPECT_EQ(badge->anchoredPosition(), Vector2(-530, -1320));  // from the corner at (1030, 1820)

  SetScreen(540, 960);
  canvas->Layout(runtime.screen());
  ExpectRect(badge->screenRect(), Vector2(150, 200), Vector2(100, 50));
}

// What decides whether an element is on the screen changes without any of its own inputs changing: it moves to
// another canvas, or the canvas around its own is switched.
TEST_F(LayoutTest, AnElementLandsOnTheScreenWhenItsTreeMovesOntoACanvasOrTheCanvasAroundItsOwnIsSwitched) {
  GameObject& sign = runtime.CreateGameObject("Sign");
  sign.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
  RectTransform& label = Add("Label", sign.transform());
  RectTransform& icon = Add("Icon", label.transform());
  icon.SetSizeDelta(Vector2(20, 20));
  Canvas::LayoutAll(runtime);
  EXPECT_EQ(icon.screenRect(), Rect{});
  label.transform().SetParent(&panel->transform(), false);
  Canvas::LayoutAll(runtime);
  ExpectRect(label.screenRect(), Vector2(490, 910), Vector2(100, 100));  // at the panel's centre
  ExpectRect(icon.screenRect(), Vector2(530, 950), Vector2(20, 20));

  // A world-space canvas inside the screen canvas is part of its UI; alone, it is in the world.
  label.transform().SetParent(&sign.transform(), false);
  sign.transform().SetParent(&panel->transform(), false);
  Canvas::LayoutAll(runtime);
  ExpectRect(icon.screenRect(), Vector2(530, 950), Vector2(20, 20));
  canvas->SetEnabled(false);
  Canvas::LayoutAll(runtime);
  EXPECT_EQ(icon.screenRect(), Rect{});
  canvas->SetEnabled(true);
  Canvas::LayoutAll(runtime);
  ExpectRect(icon.screenRect(), Vector2(530, 950), Vector2(20, 20));
}

TEST_F(LayoutTest, CanvasesDrawBySortingOrderThenSceneOrderAndOnlyTheOutermost) {
  auto make = [this](const char* name, int sortingOrder, Transform* parent = nullptr) {
    Canvas& c = runtime.CreateGameObject(name, parent).AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return &c;
  };
  // The fixture's canvas has sorting order 0.
  Canvas* hud = make("Hud", 1);
  Canvas* floor = make("Floor", -1);
  Canvas* popup = make("Popup", 1);
  make("Inner", -5, &hud->transform());  // part of the hud's UI, not drawn on its own
  auto names = [this] {
    std::vector<Canvas*> canvases;
    Canvas::CollectCanvases(runtime, canvases);
    std::string s;
    for (Canvas* c : canvases) s += c->gameObject().name() + " ";
    return s;
  };
  EXPECT_EQ(names(), "Floor Canvas Hud Popup ");
  popup->transform().SetAsFirstSibling();
  EXPECT_EQ(names(), "Floor Canvas Popup Hud ");
  hud->SetEnabled(false);  // its inner canvas now stands alone
  EXPECT_EQ(names(), "Inner Floor Canvas Popup ");
  hud->SetEnabled(true);
  runtime.Destroy(floor->gameObject());
  popup->gameObject().SetActive(false);
  EXPECT_EQ(names(), "Canvas Hud ");
  // A canvas moved into an enabled one becomes its UI; one whose holder is marked to go is no longer drawn.
  GameObject& stand = runtime.CreateGameObject("Stand");
  make("Sign", 2, &stand.transform());
  popup->gameObject().SetActive(true);
  EXPECT_EQ(names(), "Canvas Popup Hud Sign ");
  popup->transform().SetParent(&hud->transform());
  EXPECT_EQ(names(), "Canvas Hud Sign ");
  runtime.Destroy(stand);
  EXPECT_EQ(names(), "Canvas Hud ");
}

}  // namespace
}  // namespace gemshaft
