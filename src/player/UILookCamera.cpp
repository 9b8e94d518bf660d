#include "player/UILookCamera.h"

#include "platform/render/Camera.h"

namespace gemshaft {

void UILookCamera::Awake() {
  if (Camera* main = Camera::main(runtime())) camera = main->gameObject();
}

void UILookCamera::Update() {
  if (!camera) return;
  Transform& view = camera->transform();
  transform().SetRotation(math::LookRotation(view.forward(), view.up()));
}

}  // namespace gemshaft
