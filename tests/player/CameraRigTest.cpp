// The camera rigs: in place the moment they are switched on, then easing after the player without overshooting.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "player/CameraRig.h"

namespace gemshaft {
namespace {

TEST(CameraRigTest, JumpsToItsPlaceWhenSwitchedOnThenEasesAfterTheTarget) {
  Runtime runtime;
  GameObject& player = runtime.CreateGameObject("Player");
  player.transform().SetPosition(Vector3(1, 2, 3));
  GameObject& camera = runtime.CreateGameObject("Camera");
  camera.SetActive(false);
  auto& rig = camera.AddComponent<CameraRig>();
  rig.target = player;
  rig.offset = Vector3(0, 10, -5);
  camera.SetActive(true);
  EXPECT_EQ(camera.transform().position(), Vector3(1, 12, -2));

  player.transform().SetPosition(Vector3(5, 2, 3));
  float last = 1;
  for (int i = 0; i < 60; ++i) {
    runtime.Tick(1.0 / 60.0);
    float x = camera.transform().position().x;
    EXPECT_GE(x, last);  // closes the gap steadily
    EXPECT_LE(x, 5.0f);  // and never passes the place it aims for
    last = x;
  }
  EXPECT_NEAR(last, 5.0f, 0.01f);
  EXPECT_FLOAT_EQ(camera.transform().position().y, 12.0f);
}

}  // namespace
}  // namespace gemshaft
