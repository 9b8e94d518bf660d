// A camera that follows the player at a fixed offset, keeping the angle the level gives it: the top floor's and
// the mine's views. It eases after the player (critically damped) and jumps straight to its place whenever it is
// switched on, so changing cameras at the stair never sweeps across the level. A rig may be kept inside a box
// (the mine's camera inside the shaft's column, so it never looks through a floor slab or a wall).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace gemshaft {

class CameraRig : public Component {
 public:
  Ref<GameObject> target;      // usually the player
  Vector3 offset{0, 14, -11};  // from the target to the camera, in world units
  float smoothTime = 0.12f;    // seconds to close most of a gap
  bool keepInBounds = false;   // the camera's place is clamped into boundsMin..boundsMax
  Vector3 boundsMin{0.0f};
  Vector3 boundsMax{0.0f};

  static void Fields(auto& f) {
    FIELD(target);
    FIELD(offset);
    FIELD(smoothTime, kNonNegative);
    FIELD(keepInBounds);
    FIELD(boundsMin);
    FIELD(boundsMax);
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Vector3 Goal() const;
  Vector3 velocity_{0.0f};
};

}  // namespace gemshaft
