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
};

}  // namespace gemshaft
