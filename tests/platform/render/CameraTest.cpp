// The camera's projection (hand-computed pixels), its line of sight and which camera counts as the main one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.screen().width = 1000;
    runtime.screen().height = 500;  // aspect 2
  }
  Camera& MakeCamera(Vector3 position, Vector3 euler) {
    GameObject& o = runtime.CreateGameObject("Camera");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    Camera& c = o.AddComponent<Camera>();
    c.fieldOfView = 90.0f;  // tan(45°) = 1 keeps the arithmetic by hand simple
    return c;
  }
  Runtime runtime;
};

TEST_F(CameraTest, WorldPointsProjectToHandComputedPixelsFromTheBottomLeft) {
  Camera& straight = MakeCamera(Vector3(0.0f), Vector3(0.0f));
  // (2, 1, 4): x 2 / (4 · 1 · 2) = 0.25 of the half width right of centre, y 1 / 4 = 0.25 of the half height up.
  ExpectNear(straight.WorldToScreenPoint(Vector3(2, 1, 4)), Vector3(625.0f, 312.5f, 4.0f));
  ExpectNear(straight.WorldToScreenPoint(Vector3(-8, -4, 4)), Vector3(0.0f, 0.0f, 4.0f));

  // Turned to look along +X: its right is -Z, so a point at z -12 lies 2 to its right.
  Camera& turned = MakeCamera(Vector3(0, 0, -10), Vector3(0, 90, 0));
  ExpectNear(turned.WorldToScreenPoint(Vector3(5, 0, -10)), Vector3(500.0f, 250.0f, 5.0f));
  ExpectNear(turned.WorldToScreenPoint(Vector3(5, 2, -12)), Vector3(600.0f, 350.0f, 5.0f));
  EXPECT_LT(turned.WorldToScreenPoint(Vector3(-5, 0, -10)).z, 0.0f);  // behind it
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughTheProjectedPoint) {
  Camera& c = MakeCamera(Vector3(1, 2, 3), Vector3(20, 30, 0));
  Vector3 world(4, -1, 12);
  Vector3 pixel = c.WorldToScreenPoint(world);
  Ray ray = c.ScreenPointToRay(pixel);
  Vector3 toPoint = world - ray.origin;
  EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)), 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
  EXPECT_NEAR(glm::dot(ray.origin - c.transform().position(), c.transform().forward()), c.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOrElseTheDeepestActiveEnabledCamera) {
  struct Cam {
    float depth;
    bool tagged;
    bool active;
    bool enabled;
  };
  struct Case {
    const char* name;
    std::vector<Cam> cameras;
    int expected;  // index, -1 for none
  };
  const Case cases[] = {
      {"highest depth", {{0, false, true, true}, {5, false, true, true}, {2, false, true, true}}, 1},
      {"tag wins over depth", {{0, true, true, true}, {5, false, true, true}}, 0},
      {"deepest of the tagged", {{3, true, true, true}, {1, true, true, true}, {9, false, true, true}}, 0},
      {"inactive skipped", {{0, false, true, true}, {5, true, false, true}}, 0},
      {"disabled skipped", {{0, false, true, true}, {5, false, true, false}}, 0},
      {"equal depth: first", {{1, false, true, true}, {1, false, true, true}}, 0},
      {"none usable", {{1, false, false, true}}, -1},
  };
  for (const Case& c : cases) {
    Runtime rt;
    std::vector<Camera*> made;
    for (const Cam& spec : c.cameras) {
      GameObject& o = rt.CreateGameObject("Camera");
      if (spec.tagged) o.SetTag("MainCamera");
      Camera& cam = o.AddComponent<Camera>();
      cam.depth = spec.depth;
      cam.SetEnabled(spec.enabled);
      o.SetActive(spec.active);
      made.push_back(&cam);
    }
    EXPECT_EQ(Camera::main(rt), c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)]) << c.name;
  }
}

TEST_F(CameraTest, OfEqualCamerasTheFirstInSceneOrderIsMainWhateverOrderTheyCameOnIn) {
  Runtime rt;
  GameObject& early = rt.CreateGameObject("Early");
  GameObject& late = rt.CreateGameObject("Late");
  Camera& first = rt.CreateGameObject("Camera", &early.transform()).AddComponent<Camera>();
  Camera& second = late.AddComponent<Camera>();
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(rt), &second);
  first.SetEnabled(true);  // on after the other, but before it in the scene
  EXPECT_EQ(Camera::main(rt), &first);
  late.transform().SetAsFirstSibling();
  EXPECT_EQ(Camera::main(rt), &second);
  rt.Destroy(late);  // goes at the frame's end, and counts as gone at once
  EXPECT_EQ(Camera::main(rt), &first);
  rt.Destroy(early);  // the camera's parent
  EXPECT_EQ(Camera::main(rt), nullptr);
}

}  // namespace
}  // namespace gemshaft
