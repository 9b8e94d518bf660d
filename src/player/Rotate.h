// A constant spin about the vertical axis (100 degrees a second), for pick-ups and markers that should catch the eye.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class Rotate final : public Component {
 public:
  Vector3 angle{0.0f};  // the Euler angles being spun

 protected:
  void Start() override { angle = transform().eulerAngles(); }
  void Update() override {
    angle.y += 100.0f * runtime().time().deltaTime;
    transform().SetEulerAngles(angle);
  }
};

}  // namespace gemshaft
