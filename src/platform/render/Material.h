// A surface look shared by mesh renderers: a shared asset of kind "material". The host draws the colour over a
// procedural texture pattern placed by offset and tiling, plus an emitted colour that ignores the light.
#pragma once

#include <utility>

#include "platform/core/Declare.h"
#include "platform/level/Fields.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace gemshaft {

// Chevrons point along the texture's v towards its origin: with a growing v offset they run that way too.
enum class TexturePattern { None, Stripes, Checker, Noise, Dots, Chevrons };

ENUM_NAMES(TexturePattern, None, Stripes, Checker, Noise, Dots, Chevrons);

struct Material {
  static constexpr const char* kAssetKind = "material";

  Color color{1, 1, 1, 1};
  TexturePattern pattern = TexturePattern::None;
  Vector2 textureOffset{0, 0};
  Vector2 textureTiling{1, 1};
  Color emission{0, 0, 0, 1};

  static void Fields(auto& f) {
    FIELD(color, kUnit);
    FIELD(pattern);
    FIELD(textureOffset);
    FIELD(textureTiling);
    FIELD(emission, kUnit);
  }
};

}  // namespace gemshaft
