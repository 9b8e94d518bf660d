/*
 * Reports the capsule in local units; Collider::Place scales it and derives the ends of its
 * segment.
 */
#include "platform/physics/CapsuleCollider.h"

namespace gemshaft {

LocalShape CapsuleCollider::Describe() const {
  LocalShape s;
  s.kind = Shape::Kind::Capsule;
  s.center = center();
  s.trigger = isTrigger();
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace gemshaft
