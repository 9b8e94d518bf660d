/*
 * Turns a collider's local description into a world shape and keeps the runtime's physics
 * informed: enabling adds the volume, disabling removes it, and setters report changes through
 * Reshaped.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"

namespace gemshaft {

Shape Collider::WorldShape() const {
  const Transform& t = transform();
  return Place(Describe(), t.position(), t.rotation(), t.lossyScale());
}

Shape Collider::Place(const LocalShape& local, Vector3 position, Quaternion rotation, Vector3 lossyScale) {
  Vector3 scale = glm::abs(lossyScale);
  // The signed scale mirrors the centre offset on a mirrored object; sizes use the absolute scale.
  Vector3 centre = position + rotation * (lossyScale * local.center);
  if (local.kind == Shape::Kind::Box) return Shape::Box(centre, rotation, scale * local.size * 0.5f);

  int axis = local.upright ? 1 : std::clamp(local.direction, 0, 2);
  float radius = local.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float height = local.height * scale[axis];
  // At unit scale, height 2 and radius 0.5 put the cap centres 0.5 either side of the centre.
  float reach = std::max(0.0f, height * 0.5f - radius);
  Vector3 along(0.0f);
  along[axis] = reach;
  if (!local.upright) along = rotation * along;
  return Shape::Capsule(centre - along, centre + along, radius);
}

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  Reshaped();
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Reshaped();
}

void Collider::Reshaped() {
  // A collider not yet registered has slot -1, so its setters only store the value.
  if (slot_ >= 0) runtime().physics().Moved(transform());
}

void Collider::OnEnable() {
  runtime().physics().Add(*this);
}

void Collider::OnDisable() {
  runtime().physics().Remove(*this);
}

}  // namespace gemshaft
