#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"

namespace gemshaft {
namespace {

constexpr float kMinMove = 0.001f;
constexpr float kContactGap = 1e-4f;  // left between the capsule and what it was pushed out of
constexpr int kResolveIterations = 4;

}  // namespace

LocalShape CharacterController::Describe() const {
  LocalShape s;
  s.kind = Shape::Kind::Capsule;
  s.center = center();
  s.trigger = isTrigger();
  s.radius = radius_;
  s.height = height_;
  s.upright = true;
  return s;
}

bool CharacterController::Walkable(Vector3 normal) const {
  return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

uint8_t CharacterController::Slide(Vector3& centre, Vector3 delta) const {
  uint8_t hits = 0;
  float length = glm::length(delta);
  if (length <= 0) return hits;
  // Steps of at most half the radius, so a thin wall can't be skipped over.
  int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(capsule_.radius * 0.5f, 0.01f))));
  Shape moving = capsule_;
  moving.Translate(centre - capsule_.centre);
  for (int step = 0; step < steps; ++step) {
    moving.Translate(delta / static_cast<float>(steps));
    for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
      bool pushed = false;
      for (const Shape& solid : solids_) {
        Contact contact;
        if (!Penetration(moving, solid, contact)) continue;
        pushed = true;
        Vector3 n = contact.normal;
        float out = contact.depth + kContactGap;
        float feet = std::min(moving.a.y, moving.b.y) - moving.radius;
        // Ground: a walkable slope, or the edge of a walkable top no higher than a step. Pushed straight up, so
        // walking keeps its pace on slopes and climbs small steps.
        bool step = Walkable(contact.surface) && contact.point.y <= feet + stepHeight_;
        Vector3 flat(n.x, 0, n.z);
        float flatLength = glm::length(flat);
        if ((Walkable(n) || step) && n.y > 0.05f) {
          hits |= kBelow;
          moving.Translate(Vector3(0, out / n.y, 0));
        } else if (n.y < -0.1f || flatLength < 1e-4f) {
          hits |= kAbove;
          moving.Translate(n * out);
        } else {
          // A wall or a slope too steep to climb: pushed out sideways only, so walking into it can't lift.
          hits |= kSides;
          moving.Translate(flat / flatLength * (out / flatLength));
        }
      }
      if (!pushed) break;
    }
  }
  centre = moving.centre;
  return hits;
}

void CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled() || glm::length(motion) < kMinMove) return;
  capsule_ = WorldShape();
  float scaleY = std::abs(transform().lossyScale().y);
  stepHeight_ = stepOffset * scaleY;
  float skin = skinWidth * scaleY;
  Aabb around = capsule_.Bounds();
  Vector3 reach(stepHeight_ + skin);
  around.min = glm::min(around.min, around.min + motion) - reach;
  around.max = glm::max(around.max, around.max + motion) + reach;
  solids_.clear();
  runtime().physics().SolidsAround(around, gameObject(), solids_);

  // Across first, then up or down, so gravity in the motion doesn't drag the capsule along the floor.
  Vector3 start = capsule_.centre;
  Vector3 centre = start;
  uint8_t hits = Slide(centre, Vector3(motion.x, 0, motion.z));
  hits |= Slide(centre, Vector3(0, motion.y, 0));
  bool grounded = (hits & kBelow) != 0;
  if (!grounded && motion.y <= 0) {
    // Ground within the skin still counts as under the feet (walking flat with no downward motion).
    Shape probe = capsule_;
    probe.Translate(centre - start - Vector3(0, skin, 0));
    for (const Shape& solid : solids_) {
      Contact contact;
      if (Penetration(probe, solid, contact) && Walkable(contact.normal)) grounded = true;
    }
  }

  Vector3 moved = centre - start;
  transform().SetPosition(transform().position() + moved);
  isGrounded_ = grounded;
  float dt = runtime().time().deltaTime;
  velocity_ = dt > 0 ? moved / dt : Vector3(0.0f);
}

}  // namespace gemshaft
