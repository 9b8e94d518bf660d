// A half line from an origin along a direction, e.g. the line of sight under a screen point.
#pragma once

#include "platform/math/Math.h"

namespace gemshaft {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace gemshaft
