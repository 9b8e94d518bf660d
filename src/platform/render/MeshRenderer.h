// What a host draws for an object: a primitive mesh with a shared material. Run-time code that changes the look
// (a fade, a tint) works on the renderer's own copy of the material, made on first write, so other renderers
// sharing the asset keep theirs. The copy lives inside the renderer: a first fade during play allocates nothing.
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/ColorTarget.h"
#include "platform/render/Material.h"

namespace gemshaft {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Cone, Torus, Gem, Coin, Note, Plane };

ENUM_NAMES(PrimitiveMesh, Box, Sphere, Cylinder, Capsule, Cone, Torus, Gem, Coin, Note, Plane);

class MeshRenderer : public ColorTarget {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Asset<Material> material;  // the shared material

  static void Fields(auto& f) {
    FIELD(mesh);
    FIELD(material);
  }

  // This renderer's own material, copied from the shared one on first call (and again after `material` is
  // pointed at another asset). Writes through it change this renderer only.
  Material& GetMaterial();
  // What the host draws: the own copy if there is a current one, else the shared material, else the default look.
  const Material& DrawnMaterial() const;
  bool HasOwnMaterial() const { return hasOwn_ && ownFrom_ == material.get(); }

  Color GetColor() const override { return DrawnMaterial().color; }
  void SetColor(Color c) override { GetMaterial().color = c; }

 private:
  Material own_;
  const Material* ownFrom_ = nullptr;  // the shared material `own_` was copied from
  bool hasOwn_ = false;
};

}  // namespace gemshaft
