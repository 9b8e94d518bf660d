/*
 * Gives out a renderer's material: GetMaterial() copies the shared one before handing it out for
 * writing, while DrawnMaterial() reads without copying.
 */
#include "platform/render/MeshRenderer.h"

namespace gemshaft {
namespace {
const Material kDefaultMaterial{};
}  // namespace

Material& MeshRenderer::GetMaterial() {
  if (!HasOwnMaterial()) {
    own_ = material ? *material.get() : kDefaultMaterial;
    ownFrom_ = material.get();
    hasOwn_ = true;
  }
  return own_;
}

const Material& MeshRenderer::DrawnMaterial() const {
  if (HasOwnMaterial()) return own_;
  return material ? *material.get() : kDefaultMaterial;
}

}  // namespace gemshaft
