// A capsule volume: radius and total height along one local axis (0 = X, 1 = Y, 2 = Z). The radius scales with
// the larger of the other two axes' scales; a height under twice the radius makes a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace gemshaft {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  static void Fields(auto& f) {
    Collider::Fields(f);
    FIELD(radius, kNonNegative);
    FIELD(height, kNonNegative);
    FIELD(direction, Between(0, 2));
  }

  LocalShape Describe() const override;
};

}  // namespace gemshaft
