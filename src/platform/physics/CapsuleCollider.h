// A capsule volume: radius and total height along one local axis (0 = X, 1 = Y, 2 = Z). The radius scales with
// the larger of the other two axes' scales; a height under twice the radius makes a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace gemshaft {

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    Reshaped();
  }
  float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    Reshaped();
  }
  int direction() const { return direction_; }
  void SetDirection(int direction) {
    direction_ = direction;
    Reshaped();
  }

  static void Fields(auto& f) {
    Collider::Fields(f);
    FIELD(radius_, kNonNegative);
    FIELD(height_, kNonNegative);
    FIELD(direction_, Between(0, 2));
  }

  LocalShape Describe() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace gemshaft
