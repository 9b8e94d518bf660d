// A picture cut from an atlas texture: which atlas, where in it, the borders a sliced image keeps unstretched and
// how many pixels make one world or canvas unit. Shared through the runtime's assets by name.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace gemshaft {

struct Sprite {
  static constexpr const char* kAssetKind = "sprite";

  std::string atlas;
  Rect rect;             // in atlas pixels
  Vector4 border{0.0f};  // left, bottom, right, top, in sprite pixels
  float pixelsPerUnit = 100.0f;
};

}  // namespace gemshaft
