// The scene's directional light, shining along its object's forward axis. The host lights and shadows the mesh
// renderers with it.
#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gemshaft {

enum class LightShadows { None, Hard, Soft };

ENUM_NAMES(LightShadows, None, Hard, Soft);

class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;

  static void Fields(auto& f) {
    FIELD(color, kUnit);
    FIELD(intensity, kNonNegative);
    FIELD(shadows);
  }
};

}  // namespace gemshaft
