#include "platform/render/MeshRenderer.h"

namespace gemshaft {
namespace {
const Material kDefaultMaterial{};
}  // namespace

Material& MeshRenderer::GetMaterial() {
  if (!HasOwnMaterial()) {
    // Keep the allocation when only the source changed: a renderer swapped between materials in play stays cheap.
    if (own_ == nullptr) own_ = std::make_unique<Material>();
    *own_ = material ? *material.get() : kDefaultMaterial;
    ownFrom_ = material.get();
  }
  return *own_;
}

const Material& MeshRenderer::DrawnMaterial() const {
  if (HasOwnMaterial()) return *own_;
  return material ? *material.get() : kDefaultMaterial;
}

}  // namespace gemshaft
