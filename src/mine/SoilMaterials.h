// The looks of one depth band of the mine: what a light set and what a dark set wear in it. Saved by name.
#pragma once

#include "platform/core/Assets.h"
#include "platform/render/Material.h"

namespace gemshaft {

struct SoilMaterials {
  Asset<Material> lightMaterial;
  Asset<Material> darkMaterial;
  static void Fields(auto& f) {
    FIELD(lightMaterial);
    FIELD(darkMaterial);
  }
};

}  // namespace gemshaft
