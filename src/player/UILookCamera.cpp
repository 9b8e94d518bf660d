#include "player/UILookCamera.h"

#include "platform/render/Camera.h"

namespace gemshaft {

void UILookCamera::Awake() {
  if (Camera* main = Camera::main(runtime())) camera = main->gameObject();
}

void UILookCamera::Update() {
  if (!camera) return;
  Transform& view = camera->transform();
  Transform& self = transform();
  const Quaternion viewRotation = view.rotation();
  const Quaternion parentRotation = self.parent() != nullptr ? self.parent()->rotation() : math::Identity();
  // A sign standing still under a camera that only slides along costs a frame nothing: writing the rotation it
  // already has would still mark it moved, for the layout and anything keyed on its change stamp.
  if (turned_ && math::SameBits(viewRotation, view_) && math::SameBits(parentRotation, parent_) &&
      math::SameBits(self.localRotation(), written_)) {
    return;
  }
  // A sign carried round by a turning player still faces the same way in the world.
  if (!turned_ || !math::SameBits(viewRotation, view_)) facing_ = math::LookRotation(view.forward(), view.up());
  self.SetRotation(facing_);
  turned_ = true;
  view_ = viewRotation;
  parent_ = parentRotation;
  written_ = self.localRotation();
}

}  // namespace gemshaft
