// A box volume: centre and size in the object's local space, turned with the object on every axis.
#pragma once

#include "platform/physics/Collider.h"

namespace gemshaft {

class BoxCollider final : public Collider {
 public:
  Vector3 size{1.0f};

  static void Fields(auto& f) {
    Collider::Fields(f);
    FIELD(size, kNonNegative);
  }

  LocalShape Describe() const override;
};

}  // namespace gemshaft
