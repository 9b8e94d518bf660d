#include "player/CameraRig.h"

#include "platform/core/Runtime.h"

namespace gemshaft {

void CameraRig::OnEnable() {
  velocity_ = Vector3(0.0f);
  if (target) transform().SetPosition(target->transform().position() + offset);
}

void CameraRig::LateUpdate() {
  if (!target) return;
  Vector3 goal = target->transform().position() + offset;
  transform().SetPosition(
      math::SmoothDamp(transform().position(), goal, velocity_, smoothTime, runtime().time().deltaTime));
}

}  // namespace gemshaft
