// A UI picture: a sprite drawn whole (Simple), with unstretched borders (Sliced), repeated (Tiled) or partly
// (Filled: fillAmount 0..1 of it along the fill method, e.g. a loading bar or a purchase sign's ring).
#pragma once

#include "platform/core/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled);

ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

class Image : public Graphic {
 public:
  Asset<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;  // drawn clamped to 0..1
  // Scales the sprite's pixels per unit for sliced and tiled images (thinner or thicker borders).
  float pixelsPerUnitMultiplier = 1.0f;

  static void Fields(auto& f) {
    Graphic::Fields(f);
    FIELD(sprite);
    FIELD(type);
    FIELD(fillMethod);
    FIELD(fillAmount, kUnit);
    FIELD(pixelsPerUnitMultiplier, kPositive);
  }
};

}  // namespace gemshaft
