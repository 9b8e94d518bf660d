// Fills the image on its object with a sprite of an atlas picked by name, and how the image draws it, so a
// level names pictures instead of holding them.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace gemshaft {

class SpriteFromAtlas : public Component {
 public:
  std::string atlas;  // the atlas's name
  std::string spriteName;
  ImageType imageType = ImageType::Sliced;
  float pixelsPerUnitMultiplier = 1.0f;

  static void Fields(auto& f) {
    FIELD(atlas);
    FIELD(spriteName);
    FIELD(imageType);
    FIELD(pixelsPerUnitMultiplier, kPositive);
  }

  // A name the atlas lacks leaves the image without a sprite.
  void SetSprite(std::string_view name);

 protected:
  void Start() override { SetSprite(spriteName); }
};

}  // namespace gemshaft
