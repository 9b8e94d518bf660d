// A sign kept facing the way the camera looks: it follows the camera's and its carrier's turns and anything else
// that turned it, and is not written at all while none of them turns.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "player/UILookCamera.h"

namespace gemshaft {
namespace {

TEST(UILookCameraTest, FacesTheCameraThroughEveryTurnAndWritesNothingWhileNoneTurns) {
  Runtime runtime;
  GameObject& camera = runtime.CreateGameObject("Camera");
  camera.transform().SetRotation(math::Euler(Vector3(50, 0, 0)));
  GameObject& carrier = runtime.CreateGameObject("Carrier");
  GameObject& sign = runtime.CreateGameObject("Sign", &carrier.transform());
  sign.AddComponent<UILookCamera>().camera = camera;
  auto facesTheCamera = [&] { return math::Angle(sign.transform().rotation(), camera.transform().rotation()) < 0.01f; };

  struct Step {
    const char* what;
    void (*turn)(Transform& camera, Transform& carrier, Transform& sign);
  };
  const Step steps[] = {
      {"first frame", [](Transform&, Transform&, Transform&) {}},
      {"camera turned", [](Transform& c, Transform&, Transform&) { c.Rotate(Vector3(0, 30, 0)); }},
      {"carrier turned", [](Transform&, Transform& p, Transform&) { p.Rotate(Vector3(0, -70, 10)); }},
      {"sign turned by something else", [](Transform&, Transform&, Transform& s) { s.Rotate(Vector3(5, 0, 0)); }},
  };
  for (const Step& step : steps) {
    step.turn(camera.transform(), carrier.transform(), sign.transform());
    runtime.Tick(1.0 / 60.0);
    EXPECT_TRUE(facesTheCamera()) << step.what;
  }

  // Sliding the camera or the carrier along turns nothing, so the sign keeps its rotation and its change stamp.
  const Quaternion held = sign.transform().localRotation();
  camera.transform().Translate(Vector3(3, 0, 1));
  carrier.transform().Translate(Vector3(-2, 0, 4));
  runtime.Tick(1.0 / 60.0);
  const uint64_t stamp = sign.transform().ChangeStamp();
  for (int i = 0; i < 3; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(sign.transform().ChangeStamp(), stamp);
  EXPECT_TRUE(math::SameBits(sign.transform().localRotation(), held));
  EXPECT_TRUE(facesTheCamera());
}

}  // namespace
}  // namespace gemshaft
