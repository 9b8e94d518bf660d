// A UI picture: a sprite drawn whole (Simple), with unstretched borders (Sliced), repeated (Tiled) or partly
// (Filled: fillAmount 0..1 of it along the fill method, e.g. a loading bar or a purchase sign's ring).
#pragma once

#include "platform/core/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<ImageType, const char*> values[] = {{ImageType::Simple, "Simple"},
                                                                 {ImageType::Sliced, "Sliced"},
                                                                 {ImageType::Tiled, "Tiled"},
                                                                 {ImageType::Filled, "Filled"}};
};

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> values[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                  {FillMethod::Vertical, "Vertical"},
                                                                  {FillMethod::Radial90, "Radial90"},
                                                                  {FillMethod::Radial180, "Radial180"},
                                                                  {FillMethod::Radial360, "Radial360"}};
};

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
    f("sprite", &Image::sprite)("type", &Image::type)("fillMethod", &Image::fillMethod)(
        "fillAmount", &Image::fillAmount)("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  }
};

}  // namespace gemshaft
