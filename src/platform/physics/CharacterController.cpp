#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

constexpr float kMinMove = 0.001f;
constexpr float kContactGap = 1e-4f;  // left between the capsule and what it was pushed out of
constexpr int kResolveIterations = 4;

}  // namespace

LocalShape CharacterController::Describe() const {
  LocalShape s;
  s.kind = Shape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.upright = true;
  return s;
}

bool CharacterController::Walkable(Vector3 normal) const {
  return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

uint8_t CharacterController::Slide(Vector3& centre, Vector3 delta, Pass pass) const {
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
        Vector3 normal;
        float depth;
        if (!Penetration(moving, solid, normal, depth)) continue;
        pushed = true;
        Vector3 push = normal * (depth + kContactGap);
        if (Walkable(normal)) {
          hits |= kBelow;
        } else if (normal.y < -0.1f) {
          hits |= kAbove;
        } else {
          hits |= kSides;
          // Too steep to climb: walking into it must not lift the capsule, so push out sideways only.
          Vector3 flat(normal.x, 0, normal.z);
          float flatLength = glm::length(flat);
          if (pass == Pass::Side && normal.y > 0 && flatLength > 1e-4f) {
            push = flat / flatLength * ((depth + kContactGap) / flatLength);
          }
        }
        moving.Translate(push);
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
  float reach = stepOffset * std::abs(transform().lossyScale().y) + skinWidth;
  Aabb around = capsule_.Bounds();
  around.min = glm::min(around.min, around.min + motion) - Vector3(reach);
  around.max = glm::max(around.max, around.max + motion) + Vector3(reach);
  solids_.clear();
  runtime().physics().SolidsAround(around, gameObject(), solids_);

  Vector3 start = capsule_.centre;
  Vector3 across(motion.x, 0, motion.z);
  Vector3 centre = start;
  uint8_t hits = Slide(centre, across, Pass::Side);
  bool grounded = false;

  // Blocked sideways while standing: try lifting by the step offset, moving across, then settling back down.
  // The step counts only if it got further and ends standing on walkable ground.
  float lift = stepOffset * std::abs(transform().lossyScale().y);
  if ((hits & kSides) != 0 && isGrounded_ && lift > 0) {
    Vector3 stepped = start;
    Slide(stepped, Vector3(0, lift, 0), Pass::Vertical);
    float raised = stepped.y - start.y;
    Vector3 before = stepped;
    Slide(stepped, across, Pass::Side);
    Vector3 gained = stepped - before, plain = centre - start;
    uint8_t landing = Slide(stepped, Vector3(0, -(raised + kContactGap * 2), 0), Pass::Vertical);
    bool further = glm::dot(gained, gained) > glm::dot(plain, plain) + 1e-8f;
    if (further && (landing & kBelow) != 0) {
      centre = stepped;
      hits &= static_cast<uint8_t>(~kSides);
      grounded = true;
    }
  }

  hits |= Slide(centre, Vector3(0, motion.y, 0), Pass::Vertical);
  grounded = grounded || (hits & kBelow) != 0;
  if (!grounded && motion.y <= 0) {
    // Ground within the skin counts as under the feet (walking flat with no downward motion).
    Shape probe = capsule_;
    probe.Translate(centre - start - Vector3(0, skinWidth, 0));
    for (const Shape& solid : solids_) {
      Vector3 normal;
      float depth;
      if (Penetration(probe, solid, normal, depth) && Walkable(normal)) grounded = true;
    }
  }

  Vector3 moved = centre - start;
  transform().SetPosition(transform().position() + moved);
  isGrounded_ = grounded;
  float dt = runtime().time().deltaTime;
  velocity_ = dt > 0 ? moved / dt : Vector3(0.0f);
}

}  // namespace gemshaft
