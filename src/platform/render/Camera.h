// A perspective camera looking along its object's +Z (+X right, +Y up). Of several cameras the main one is the
// active, enabled camera tagged "MainCamera" with the highest depth, or the highest-depth camera when none is
// tagged; equal depths go to the first in scene order. Screen points are pixels with (0, 0) at the bottom left.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace gemshaft {

class Runtime;

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // the priority among cameras

  static Camera* main(Runtime& runtime);

  float aspect() const;  // the screen's width over its height
  // x, y in pixels; z is the distance in front of the camera along its forward (negative behind it). A point in
  // the camera's own plane (z = 0) has no screen point.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The line of sight under a pixel, starting on the near plane.
  Ray ScreenPointToRay(Vector3 pixel) const;

  static void Fields(auto& f) {
    FIELD(fieldOfView, Between(1, 179));
    FIELD(nearClipPlane, kPositive);
    FIELD(farClipPlane, kPositive);
    FIELD(depth);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gemshaft
