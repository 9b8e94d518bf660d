// A box volume: centre and size in the object's local space, turned with the object on every axis.
#pragma once

#include "platform/physics/Collider.h"

namespace gemshaft {

class BoxCollider final : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size) {
    size_ = size;
    Reshaped();
  }

  static void Fields(auto& f) {
    Collider::Fields(f);
    FIELD(size_, kNonNegative);
  }

  LocalShape Describe() const override;

 private:
  Vector3 size_{1.0f};
};

}  // namespace gemshaft
