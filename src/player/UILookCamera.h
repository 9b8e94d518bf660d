// Keeps a world-space canvas (a price sign, a label) facing the same way as the main camera, so it reads flat.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class UILookCamera final : public Component {
 public:
  Ref<GameObject> camera;  // the main camera, taken when the canvas initialises

 protected:
  void Awake() override;
  void Update() override;

 private:
  // What the sign was last turned from: the camera's and the parent's world rotations, the world rotation facing
  // the camera and the local rotation that gave. While all hold, turning again would write the same rotation.
  bool turned_ = false;
  Quaternion view_{1.0f, 0.0f, 0.0f, 0.0f};
  Quaternion facing_{1.0f, 0.0f, 0.0f, 0.0f};
  Quaternion parent_{1.0f, 0.0f, 0.0f, 0.0f};
  Quaternion written_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gemshaft
