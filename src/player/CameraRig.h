// A camera that follows the player at a fixed offset, keeping the angle the level gives it: the top floor's and
// the mine's views. It eases after the player (critically damped) and jumps straight to its place whenever it is
// switched on, so changing cameras at the stair never sweeps across the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace gemshaft {

class CameraRig : public Component {
 public:
  Ref<GameObject> target;      // usually the player
  Vector3 offset{0, 14, -11};  // from the target to the camera, in world units
  float smoothTime = 0.12f;    // seconds to close most of a gap

  static void Fields(auto& f) {
    f("target", &CameraRig::target)("offset", &CameraRig::offset)("smoothTime", &CameraRig::smoothTime);
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Vector3 velocity_{0.0f};
};

}  // namespace gemshaft
