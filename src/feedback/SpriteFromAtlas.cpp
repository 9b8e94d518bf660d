/*
 * Looks a sprite up by name in the atlas and writes it, with the stored draw settings, to the
 * Image beside it.
 */
#include "feedback/SpriteFromAtlas.h"

#include "platform/core/Assets.h"
#include "platform/core/Runtime.h"
#include "platform/ui/SpriteAtlas.h"

namespace gemshaft {

void SpriteFromAtlas::SetSprite(std::string_view name) {
  // Start passes a view of spriteName itself, so the text is copied to a temporary before the
  // field is overwritten.
  spriteName = std::string(name);
  Image* image = GetComponent<Image>();
  if (image == nullptr) return;
  image->sprite = {spriteName, SpriteAtlas(runtime().assets(), atlas).GetSprite(spriteName)};
  image->type = imageType;
  image->pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
}

}  // namespace gemshaft
