// A product picture for the speech bubbles and the truck's order board. The renderer draws primitive meshes, so a
// picture is a small model: a mesh with a material, shown on a picture slot (a mesh renderer in the bubble or on
// the board) by copying both onto it, and for a thing of two pieces (a find's gem on its rock) a second one,
// shown by the slot's child "Base".
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace gemshaft {

struct Picture {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Asset<Material> material;
  // The piece under the first; none when no material is named.
  PrimitiveMesh baseMesh = PrimitiveMesh::Sphere;
  Asset<Material> baseMaterial;
  static void Fields(auto& f) {
    FIELD(mesh);
    FIELD(material);
    FIELD(baseMesh);
    FIELD(baseMaterial);
  }

  void ShowOn(MeshRenderer& slot) const {
    slot.mesh = mesh;
    slot.material = material;
    Transform* base = slot.transform().Find("Base");
    if (base == nullptr) return;
    auto* piece = base->gameObject().GetComponent<MeshRenderer>();
    if (piece != nullptr) {
      piece->mesh = baseMesh;
      piece->material = baseMaterial;
    }
    base->gameObject().SetActive(piece != nullptr && baseMaterial);
  }
};

}  // namespace gemshaft
