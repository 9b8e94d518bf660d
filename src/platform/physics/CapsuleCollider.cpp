#include "platform/physics/CapsuleCollider.h"

namespace gemshaft {

LocalShape CapsuleCollider::Describe() const {
  LocalShape s;
  s.kind = Shape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace gemshaft
