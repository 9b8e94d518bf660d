// A picture cut from an atlas texture: which atlas, where in it, the borders a sliced image keeps unstretched and
// how many pixels make one world or canvas unit. Shared through the runtime's assets by name. A sprite may also
// be one of the shapes the host draws itself (an arrow, a pin), for pictures that are marks rather than art.
#pragma once

#include <string>

#include "platform/core/Declare.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace gemshaft {

// Panel: the tinted panel every picture is drawn as. Arrow: points along the image's x, turning with the image.
// Pin: a marker standing upright on the point the image is centred on, whatever the image's turn, so its point
// touches the place it marks and its head rises the image's height above it.
enum class SpriteShape { Panel, Arrow, Pin };

ENUM_NAMES(SpriteShape, Panel, Arrow, Pin);

struct Sprite {
  static constexpr const char* kAssetKind = "sprite";

  std::string atlas;
  Rect rect;             // in atlas pixels
  Vector4 border{0.0f};  // left, bottom, right, top, in sprite pixels
  float pixelsPerUnit = 100.0f;
  SpriteShape shape = SpriteShape::Panel;

  static void Fields(auto& f) {
    FIELD(atlas);
    FIELD(border);
    FIELD(pixelsPerUnit);
    FIELD(shape);
  }
};

}  // namespace gemshaft
