/*
 * Reports the box in local units; Collider::Place later scales and halves its size.
 */
#include "platform/physics/BoxCollider.h"

namespace gemshaft {

LocalShape BoxCollider::Describe() const {
  LocalShape s;
  s.kind = Shape::Kind::Box;
  s.center = center();
  s.trigger = isTrigger();
  s.size = size_;
  return s;
}

}  // namespace gemshaft
