// An axis-aligned rectangle: UI rectangles in canvas units and screen rectangles in pixels.
#pragma once

#include "platform/math/Math.h"

namespace gemshaft {

struct Rect {
  Vector2 min{0.0f};
  Vector2 size{0.0f};

  bool operator==(const Rect&) const = default;

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  // Edges count as inside, so a tap on the seam of two widgets always finds one.
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

}  // namespace gemshaft
