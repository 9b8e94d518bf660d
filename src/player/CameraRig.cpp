/*
 * Eases the camera toward the target's position plus the offset, carrying the easing velocity from
 * frame to frame.
 */
#include "player/CameraRig.h"

#include "platform/core/Runtime.h"

namespace gemshaft {

Vector3 CameraRig::Goal() const {
  Vector3 goal = target->transform().position() + offset;
  return keepInBounds ? glm::clamp(goal, boundsMin, boundsMax) : goal;
}

void CameraRig::OnEnable() {
  // A velocity left from before the rig was switched off would pull the camera away from its
  // place.
  velocity_ = Vector3(0.0f);
  if (target) transform().SetPosition(Goal());
}

void CameraRig::LateUpdate() {
  if (!target) return;
  Vector3 goal = Goal();
  transform().SetPosition(
      math::SmoothDamp(transform().position(), goal, velocity_, smoothTime, runtime().time().deltaTime));
}

}  // namespace gemshaft
