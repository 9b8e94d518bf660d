#include "platform/physics/BoxCollider.h"

namespace gemshaft {

LocalShape BoxCollider::Describe() const {
  LocalShape s;
  s.kind = Shape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace gemshaft
