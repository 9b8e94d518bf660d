// A product picture for the speech bubbles and the truck's order board. The renderer draws primitive meshes, so a
// picture is a small model: a mesh with a material, shown on a picture slot (a mesh renderer in the bubble or on
// the board) by copying both onto it.
#pragma once

#include "platform/render/MeshRenderer.h"

namespace gemshaft {

struct Picture {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Asset<Material> material;
  static void Fields(auto& f) {
    FIELD(mesh);
    FIELD(material);
  }

  void ShowOn(MeshRenderer& slot) const {
    slot.mesh = mesh;
    slot.material = material;
  }
};

}  // namespace gemshaft
